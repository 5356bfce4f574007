/*
 * Gives the program's folder: the override set by OverrideProgramDirectory if it is nonempty,
 * otherwise the executable's path up to its last separator.
 */
#include "platform/program_directory.h"

#include <windows.h>

namespace {
Text g_overrideDirectory;
}

Text ProgramDirectory() {
    if (!g_overrideDirectory.empty())
        return g_overrideDirectory;
    Text path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        // A result equal to the buffer size means the name was cut; for example, a 300-character
        // path in a 260-byte buffer is retried with 520.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);  // long paths: the name was cut, ask again
    }
    const size_t slash = path.find_last_of("\\/");
    return slash == Text::npos ? Text() : path.substr(0, slash);
}

void OverrideProgramDirectory(const Text& directory) {
    g_overrideDirectory = directory;
}
