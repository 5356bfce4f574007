#include "library/file_name.h"

#include <windows.h>
#include <shlwapi.h>

namespace {

// Whole characters, not bytes: the trail byte of a double-byte character can be 0x5C.
bool EndsWithBackslash(const Text& text) {
    if (text.empty())
        return false;
    const char* end = text.c_str() + text.size();
    const char* last = CharPrevA(text.c_str(), end);
    return last + 1 == end && *last == '\\';
}

}  // namespace

Text FileNameOf(const Text& path, bool keepExtension) {
    const Text name = PathFindFileNameA(path.c_str());
    if (EndsWithBackslash(name))
        return {};
    if (keepExtension)
        return name;
    const Text extension = PathFindExtensionA(name.c_str());
    return name.substr(0, name.size() - extension.size());
}
