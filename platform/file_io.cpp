/*
 * Reads a whole file: opens it shared, sizes a buffer from its length, then fills it with repeated
 * reads.
 */
#include "platform/file_io.h"

#include <windows.h>

#include "platform/handles.h"

ByteBuffer ReadWholeFile(const Text& path) {
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return {};
    LARGE_INTEGER size = {};
    // Larger files are refused so each count fits the DWORD that ReadFile takes.
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > 0x7FFFFFFF)
        return {};
    ByteBuffer bytes(static_cast<size_t>(size.QuadPart));
    DWORD total = 0;
    while (total < bytes.size()) {
        DWORD read = 0;
        if (!ReadFile(file.get(), bytes.data() + total, static_cast<DWORD>(bytes.size() - total),
                      &read, nullptr) ||
            read == 0)
            break;
        total += read;
    }
    // A zero read, as when the file shrank, ends the loop early; only the bytes actually read are
    // kept.
    bytes.resize(total);
    return bytes;
}
