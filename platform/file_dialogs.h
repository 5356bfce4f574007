#pragma once
// The common open, save and font dialogs (the ANSI forms), owned by the thread's
// active window. Every dialog gives a result, never an error: a cancelled or failed
// dialog gives the empty text or the initial FontChoice.
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "platform/text_types.h"

struct FontChoice {
    std::int32_t angle = 0;  // lfEscapement, tenths of a degree
    bool bold = false;       // weight exactly FW_BOLD
    bool italic = false;
    bool strikeout = false;
    bool underline = false;
    std::int32_t size = 9;  // points
    Text faceName = "宋体";
};

class FileDialogs {
  public:
    // The chosen file's full path, or the empty text.
    Text OpenFile(bool showPreview = false, const Text& title = "",
                  const Text& initialFileName = "", const Text& filter = "",
                  const Text& initialDirectory = "", const Text& defaultExtension = "",
                  bool promptToCreate = false, bool fileMustExist = false,
                  bool pathMustExist = false, bool keepCurrentDirectory = false) const;
    Text SaveFile(bool showPreview = false, const Text& title = "",
                  const Text& initialFileName = "", const Text& filter = "",
                  const Text& initialDirectory = "", const Text& defaultExtension = "",
                  bool promptToOverwrite = false, bool pathMustExist = false,
                  bool keepCurrentDirectory = false) const;
    // The chosen full paths joined by CR LF, or the empty text.
    Text OpenFiles(bool showPreview = false, const Text& title = "", const Text& filter = "",
                   const Text& initialDirectory = "") const;
    FontChoice PickFont(const Text& faceName = "", std::int32_t pointSize = 0, COLORREF color = 0,
                        bool bold = false, bool italic = false, bool strikeout = false,
                        bool underline = false) const;
};

extern FileDialogs g_fileDialogs;

// "desc|pattern|desc|pattern" as the NUL-separated, double-NUL-ended list that
// lpstrFilter takes.
Text FilterText(const Text& filter);

// The file buffer of a multi-select dialog ("path" alone, or "folder\0name\0name...",
// ended by two NULs) as full paths joined by CR LF.
Text JoinSelectedPaths(const char* buffer, std::size_t size);

// Logical font height for a point size on a screen of `dpi` pixels per inch.
LONG FontHeightForPoints(int points, int dpi);

// The record a confirmed font dialog gives: its LOGFONT and its size in tenths of a point.
FontChoice FontChoiceOf(const LOGFONTA& font, int pointSizeTenths);

// At most `capacity` - 1 bytes of `text`, cut before a double-byte character that
// would not fit whole, so that it fits a fixed buffer with its terminator.
Text CutToFit(const Text& text, std::size_t capacity);
