#include "library/library_file.h"

#include <algorithm>

#include "library/pattern_matcher.h"
#include "platform/program_directory.h"

Text LibraryFilePath() {
    return ProgramDirectory() + "\\spconfiguration_file.ini";
}

bool FitsOnOneLine(const LibraryEntry& entry) {
    for (const Text* field : {&entry.videoPath, &entry.thumbnailPath, &entry.displayName})
        if (field->find_first_of("\r\n") != Text::npos)
            return false;
    return true;
}

Text RecordLine(const LibraryEntry& entry) {
    return "视频文件<" + entry.videoPath + ">视频图片<" + entry.thumbnailPath + ">视频名称<" +
           entry.displayName + ">\r\n";
}

namespace {

// The matcher reads its subject only up to a NUL byte, and a UTF-8 byte-order mark
// that an editor put before the first tag merges with the tag's first byte into
// another GBK character: either would hide well-formed entries, which the next
// delete (it writes what the store holds) would then drop from the file. No field
// can hold a NUL, so one breaks a line as a line feed does.
Text MatchableText(const Text& text) {
    static const Text byteOrderMark = "\xEF\xBB\xBF";
    Text matchable = text.starts_with(byteOrderMark) ? text.substr(byteOrderMark.size()) : text;
    std::replace(matchable.begin(), matchable.end(), '\0', '\n');
    return matchable;
}

}  // namespace

std::vector<LibraryEntry> ParseLibraryText(const Text& text) {
    PatternMatcher matcher;
    matcher.Create(kLibraryEntryPattern, MatchableText(text));
    std::vector<LibraryEntry> entries;
    const int count = matcher.Count();
    entries.reserve(count);
    for (int i = 1; i <= count; ++i)
        entries.push_back(
            {matcher.SubMatchText(i, 1), matcher.SubMatchText(i, 2), matcher.SubMatchText(i, 3)});
    return entries;
}

Text LibraryTextWithout(const std::vector<LibraryEntry>& entries, int skippedPosition) {
    Text text;
    for (int position = 1; position <= static_cast<int>(entries.size()); ++position)
        if (position != skippedPosition)
            text += RecordLine(entries[position - 1]);
    return text;
}
