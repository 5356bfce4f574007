/*
 * Reads and replaces whole files through Win32 handles. Reading tells a missing file, which counts
 * as an empty one, apart from a file that exists but cannot be read. Replacing writes the bytes to
 * a sibling file with .new appended and flushes it. It then moves that file over the target in one
 * rename, deleting the sibling on failure.
 */
#include "platform/whole_file.h"

#include <windows.h>

#include <algorithm>

#include "platform/handles.h"

namespace {

bool WriteAll(HANDLE file, const ByteBuffer& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // Writes go in chunks of at most 1 GiB so each count fits the DWORD that WriteFile takes.
        const DWORD chunk =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1u << 30));
        DWORD done = 0;
        // A zero-byte write would loop forever, so it counts as failure.
        if (!WriteFile(file, bytes.data() + written, chunk, &done, nullptr) || done == 0)
            return false;
        written += done;
    }
    return true;
}

bool WriteNewFile(const Text& path, const ByteBuffer& bytes) {
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.valid() && WriteAll(file.get(), bytes) && FlushFileBuffers(file.get());
}

bool IsReadOnly(const Text& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

}  // namespace

ByteBuffer ReadWholeFile(const Text& path) {
    ByteBuffer bytes;
    ReadWholeFileIfPresent(path, &bytes);
    return bytes;
}

bool ReadWholeFileIfPresent(const Text& path, ByteBuffer* bytes) {
    bytes->clear();
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // Only a missing file or folder gives true with an empty buffer; any other open failure, such
    // as a sharing violation, gives false.
    if (!file.valid()) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > (1LL << 31))
        return false;
    bytes->resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t read = 0;
    while (read < bytes->size()) {
        DWORD done = 0;
        if (!ReadFile(file.get(), bytes->data() + read, static_cast<DWORD>(bytes->size() - read),
                      &done, nullptr)) {
            bytes->clear();
            return false;
        }
        // A zero read means the file ended sooner than its size said; what was read so far is
        // kept.
        if (done == 0)
            break;
        read += done;
    }
    bytes->resize(read);
    return true;
}

bool ReplaceWholeFile(const Text& path, const ByteBuffer& bytes) {
    // Windows refuses to replace a read-only file; Wine's MoveFileEx does not, so the
    // check is ours and holds on both.
    if (IsReadOnly(path))
        return false;
    // CREATE_ALWAYS in WriteNewFile overwrites a temporary file left over from an earlier attempt.
    const Text temporary = path + ".new";
    if (WriteNewFile(temporary, bytes) &&
        MoveFileExA(temporary.c_str(), path.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileA(temporary.c_str());
    return false;
}
