/*
 * Owns a uniquely named scratch folder under the temporary path and removes it, with all its
 * contents, when the TempDir is destroyed. It also offers whole-file read and write helpers built
 * on the ANSI file functions.
 */
#include "support/temp_dir.h"

#include <windows.h>

#include "platform/handles.h"
#include "support/file_search.h"

#include <string>

namespace {

// Depth-first: children go first, and read-only attributes are cleared so that DeleteFileA and
// RemoveDirectoryA can succeed; failures are ignored.
void RemoveTree(const Text& path) {
    ForEachFile(path + "\\*", [&](const WIN32_FIND_DATAA& found) {
        const Text child = path + "\\" + found.cFileName;
        SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            RemoveTree(child);
        else
            DeleteFileA(child.c_str());
    });
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryA(path.c_str());
}

}  // namespace

TempDir::TempDir() {
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    // The name joins the process id, the tick count and a per-process counter; the loop retries
    // with the next counter until CreateDirectoryA creates a folder that did not exist.
    static unsigned counter = 0;
    for (;;) {
        path_ = Text(base) + "orva-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(GetTickCount()) + "-" + std::to_string(++counter);
        if (CreateDirectoryA(path_.c_str(), nullptr))
            break;
    }
}

TempDir::~TempDir() {
    RemoveTree(path_);
}

// Through the A functions: the C runtime's narrow file names do not take the
// program's GBK names under Wine (a file named "视频.mp4" was never created).
ByteBuffer ReadFileBytes(const Text& path) {
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size = {};
    // A missing or unreadable file gives an empty buffer, which looks the same as an empty file.
    if (!file.valid() || !GetFileSizeEx(file.get(), &size))
        return {};
    ByteBuffer bytes(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    // One ReadFile call asks for the whole size, and the buffer is trimmed to the bytes actually
    // read.
    if (!bytes.empty() &&
        !ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
        return {};
    bytes.resize(read);
    return bytes;
}

void WriteFileBytes(const Text& path, const ByteBuffer& bytes) {
    // CREATE_ALWAYS truncates an existing file, so an empty buffer leaves an empty file; write
    // errors are not reported.
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (file.valid() && !bytes.empty())
        WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

void WriteFileText(const Text& path, const Text& text) {
    WriteFileBytes(path, BytesOf(text));
}
