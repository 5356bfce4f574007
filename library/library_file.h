#pragma once
// The library file "spconfiguration_file.ini" beside the program: one tagged
// record per video, in code-page-936 text:
//   视频文件<path>视频图片<thumbnail>视频名称<name> CR LF
// Fields are written verbatim; reading takes every match of the entry pattern,
// so text around entries is ignored and a line may hold several.
#include <vector>

#include "platform/text_types.h"

struct LibraryEntry {
    Text videoPath;
    Text thumbnailPath;
    Text displayName;
};

inline constexpr char kLibraryEntryPattern[] = "视频文件<(.*?)>视频图片<(.*?)>视频名称<(.*?)>";

Text LibraryFilePath();

// A field holding CR or LF would break its record apart on the next read.
bool FitsOnOneLine(const LibraryEntry& entry);

// The record's bytes, CR LF included.
Text RecordLine(const LibraryEntry& entry);

// Every entry of the file text, in file order (video files not checked).
std::vector<LibraryEntry> ParseLibraryText(const Text& text);

// The file text holding `entries` in order, without the one at 1-based
// `skippedPosition` (a position outside the list skips nothing).
Text LibraryTextWithout(const std::vector<LibraryEntry>& entries, int skippedPosition);
