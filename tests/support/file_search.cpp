/*
 * Wraps the FindFirstFile and FindNextFile loop so callers see each match except the dot entries,
 * with the find handle closed by its wrapper.
 */
#include "support/file_search.h"

#include "platform/handles.h"

void ForEachFile(const Text& pattern, const std::function<void(const WIN32_FIND_DATAA&)>& visit) {
    WIN32_FIND_DATAA found;
    UniqueFindHandle search(FindFirstFileA(pattern.c_str(), &found));
    // A pattern with no matches, or a missing folder, visits nothing.
    if (!search.valid())
        return;
    do {
        const Text name = found.cFileName;
        if (name != "." && name != "..")
            visit(found);
    } while (FindNextFileA(search.get(), &found));
}

int CountFiles(const Text& pattern) {
    int count = 0;
    ForEachFile(pattern, [&](const WIN32_FIND_DATAA&) { ++count; });
    return count;
}
