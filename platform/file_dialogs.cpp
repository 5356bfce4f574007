/*
 * Wraps the ANSI common dialogs for opening files, saving files and choosing fonts. Each file
 * dialog turns its '|'-separated filter into a double-null list and fills a zeroed buffer with an
 * initial name cut on character boundaries. It then builds the OPENFILENAMEA record and returns
 * the chosen path, or empty text on cancel or failure. A multi-selection is joined into one path
 * per line. The font picker converts between point sizes and LOGFONT heights at the screen's DPI.
 */
#include "platform/file_dialogs.h"

#include <commdlg.h>
#include <vfw.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/handles.h"

FileDialogs g_fileDialogs;

namespace {

// Sizes in bytes, terminator included: a single path gets at most 254 bytes of text.
constexpr std::size_t kOneFileBuffer = 255;
constexpr std::size_t kManyFilesBuffer = 4096;

const char* OrNull(const Text& text) {
    return text.empty() ? nullptr : text.c_str();
}

bool IsLeadByte(char byte) {
    return IsDBCSLeadByte(static_cast<BYTE>(byte)) != 0;
}

// Whether the last character is "\": in GBK a trail byte can be 0x5C too.
bool EndsWithBackslash(const Text& path) {
    std::size_t last = 0;
    // Steps through character starts, a lead byte taking two bytes, so `last` ends on the first
    // byte of the final character.
    for (std::size_t at = 0; at < path.size(); at += IsLeadByte(path[at]) ? 2 : 1)
        last = at;
    // For "C:\", last is 2 and the path ends in a backslash. When the final character is two
    // bytes, last is size - 2 and the answer is false whatever its trail byte is.
    return !path.empty() && last == path.size() - 1 && path[last] == '\\';
}

std::vector<char> FileBuffer(std::size_t size, const Text& initialName = "") {
    // Zero-filled, so the copied name stays null-terminated; CutToFit keeps one byte free for
    // that.
    std::vector<char> buffer(size, '\0');
    const Text fitted = CutToFit(initialName, size);
    std::memcpy(buffer.data(), fitted.data(), fitted.size());
    return buffer;
}

// `filterList` and `file` must outlive the dialog call.
OPENFILENAMEA FileRecord(const Text& title, const Text& filterList, const Text& initialDirectory,
                         const Text& defaultExtension, std::vector<char>& file, DWORD flags) {
    OPENFILENAMEA record = {};
    // The record without the Windows 2000 tail, at this build's own size: the
    // 32-bit size makes a 64-bit GetOpenFileNameA fail at once.
    record.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    record.hwndOwner = GetActiveWindow();
    // FilterText of an empty filter gives just the two nulls (size 2), which is passed as no
    // filter at all.
    record.lpstrFilter = filterList.size() > 2 ? filterList.c_str() : nullptr;
    record.lpstrFile = file.data();
    record.nMaxFile = static_cast<DWORD>(file.size());
    record.lpstrInitialDir = OrNull(initialDirectory);
    record.lpstrTitle = OrNull(title);
    record.lpstrDefExt = OrNull(defaultExtension);
    record.Flags = flags;
    return record;
}

Text FirstText(const std::vector<char>& buffer) {
    return Text(buffer.data(), strnlen(buffer.data(), buffer.size()));
}

// Lets the caller's windows repaint around a dialog, as the message loop would;
// a WM_QUIT met here is put back for the loop that owns it.
void ProcessPendingMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

DWORD Flag(bool on, DWORD flag) {
    return on ? flag : 0;
}

}  // namespace

Text FilterText(const Text& filter) {
    Text list = filter;
    // "Video|*.mp4" becomes "Video", null, "*.mp4", null, null: the double null the dialog needs
    // to end its list.
    std::replace(list.begin(), list.end(), '|', '\0');
    list.append(2, '\0');
    return list;
}

Text JoinSelectedPaths(const char* buffer, std::size_t size) {
    std::vector<Text> parts;
    // The dialog lists the folder, then each file name, each null-terminated, with an empty string
    // at the end; the loop stops there or at the buffer's end.
    for (std::size_t at = 0; at < size && buffer[at] != '\0';) {
        const std::size_t length = strnlen(buffer + at, size - at);
        parts.emplace_back(buffer + at, length);
        at += length + 1;
    }
    if (parts.size() <= 1)  // one file: the buffer already holds its full path
        return parts.empty() ? Text() : parts.front();
    Text folder = parts.front();
    if (!EndsWithBackslash(folder))  // a drive root already ends with one
        folder += '\\';
    Text joined;
    for (std::size_t i = 1; i < parts.size(); ++i)
        joined += (i > 1 ? "\r\n" : "") + folder + parts[i];
    return joined;
}

LONG FontHeightForPoints(int points, int dpi) {
    // A negative height asks for that character height; 12 points at 96 DPI gives -MulDiv(12, 96,
    // 72) = -16.
    return -MulDiv(points, dpi, 72);
}

FontChoice FontChoiceOf(const LOGFONTA& font, int pointSizeTenths) {
    FontChoice choice;
    choice.faceName = Text(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
    // The dialog reports tenths of a point, and integer division drops the rest, so 125 gives 12.
    choice.size = pointSizeTenths / 10;
    choice.italic = font.lfItalic == 1;
    choice.strikeout = font.lfStrikeOut == 1;
    choice.underline = font.lfUnderline == 1;
    choice.bold = font.lfWeight == FW_BOLD;  // exactly bold: heavier weights do not count
    choice.angle = font.lfEscapement;
    return choice;
}

Text CutToFit(const Text& text, std::size_t capacity) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + (IsLeadByte(text[end]) ? 2 : 1);
        // Stops before a character that would leave no room for the terminator or would run past
        // the text. With capacity 255, a two-byte character at 253 would end at 255, so only 253
        // bytes are kept. A lone lead byte at the end is dropped.
        if (next + 1 > capacity || next > text.size())
            break;
        end = next;
    }
    return text.substr(0, end);
}

Text FileDialogs::OpenFile(bool showPreview, const Text& title, const Text& initialFileName,
                           const Text& filter, const Text& initialDirectory,
                           const Text& defaultExtension, bool promptToCreate, bool fileMustExist,
                           bool pathMustExist, bool keepCurrentDirectory) const {
    const Text filterList = FilterText(filter);
    std::vector<char> file = FileBuffer(kOneFileBuffer, initialFileName);
    const DWORD flags = OFN_EXPLORER | Flag(promptToCreate, OFN_CREATEPROMPT) |
                        Flag(fileMustExist, OFN_FILEMUSTEXIST) |
                        Flag(pathMustExist, OFN_PATHMUSTEXIST) |
                        Flag(keepCurrentDirectory, OFN_NOCHANGEDIR);
    OPENFILENAMEA record =
        FileRecord(title, filterList, initialDirectory, defaultExtension, file, flags);
    const BOOL chosen = showPreview ? GetOpenFileNamePreviewA(&record) : GetOpenFileNameA(&record);
    // A cancel and a dialog error both give empty text.
    return chosen ? FirstText(file) : Text();
}

Text FileDialogs::SaveFile(bool showPreview, const Text& title, const Text& initialFileName,
                           const Text& filter, const Text& initialDirectory,
                           const Text& defaultExtension, bool promptToOverwrite, bool pathMustExist,
                           bool keepCurrentDirectory) const {
    const Text filterList = FilterText(filter);
    std::vector<char> file = FileBuffer(kOneFileBuffer, initialFileName);
    const DWORD flags = OFN_EXPLORER | Flag(promptToOverwrite, OFN_OVERWRITEPROMPT) |
                        Flag(pathMustExist, OFN_PATHMUSTEXIST) |
                        Flag(keepCurrentDirectory, OFN_NOCHANGEDIR);
    OPENFILENAMEA record =
        FileRecord(title, filterList, initialDirectory, defaultExtension, file, flags);
    const BOOL chosen = showPreview ? GetSaveFileNamePreviewA(&record) : GetSaveFileNameA(&record);
    return chosen ? FirstText(file) : Text();
}

Text FileDialogs::OpenFiles(bool showPreview, const Text& title, const Text& filter,
                            const Text& initialDirectory) const {
    // Messages are pumped before the dialog and again after a successful choice, so the caller's
    // windows repaint around it.
    ProcessPendingMessages();
    const Text filterList = FilterText(filter);
    std::vector<char> file = FileBuffer(kManyFilesBuffer);
    // No initial name or default extension, and the current directory is always kept.
    OPENFILENAMEA record = FileRecord(title, filterList, initialDirectory, "", file,
                                      OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_NOCHANGEDIR);
    const BOOL chosen = showPreview ? GetOpenFileNamePreviewA(&record) : GetOpenFileNameA(&record);
    if (!chosen)
        return Text();
    Text joined = JoinSelectedPaths(file.data(), file.size());
    ProcessPendingMessages();
    return joined;
}

FontChoice FileDialogs::PickFont(const Text& faceName, std::int32_t pointSize, COLORREF color,
                                 bool bold, bool italic, bool strikeout, bool underline) const {
    LOGFONTA font = {};
    {
        // The screen DC lives only for this block, which ends before the dialog opens.
        WindowDc screen(nullptr);
        font.lfHeight = FontHeightForPoints(pointSize, GetDeviceCaps(screen.get(), LOGPIXELSY));
    }
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = italic;
    font.lfStrikeOut = strikeout;
    font.lfUnderline = underline;
    font.lfCharSet = DEFAULT_CHARSET;
    // Cut to at most LF_FACESIZE - 1 bytes, so the zeroed record keeps the face name terminated.
    const Text face = CutToFit(faceName, LF_FACESIZE);
    std::memcpy(font.lfFaceName, face.data(), face.size());

    CHOOSEFONTA request = {};
    request.lStructSize = sizeof request;  // 104 in a 64-bit program, not the 32-bit 60
    request.hwndOwner = GetActiveWindow();
    request.lpLogFont = &font;
    // CF_LIMITSIZE with nSizeMin and nSizeMax confines the sizes to 8 through 72 points;
    // CF_INITTOLOGFONTSTRUCT starts the dialog from `font`.
    request.Flags =
        CF_BOTH | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_LIMITSIZE | CF_FORCEFONTEXIST;
    request.rgbColors = color;
    request.nFontType = REGULAR_FONTTYPE;
    request.nSizeMin = 8;
    request.nSizeMax = 72;
    if (!ChooseFontA(&request))
        return FontChoice{};
    return FontChoiceOf(font, request.iPointSize);
}
