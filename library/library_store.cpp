#include "library/library_store.h"

#include <windows.h>
#include <shlwapi.h>

#include <utility>

#include "platform/whole_file.h"

TextArray g_videoPaths;
TextArray g_thumbnailPaths;
TextArray g_displayNames;
int g_entryCount = 0;
int g_currentIndex = 0;

int NextPosition(int current, int count) {
    return current + 1 > count ? 1 : current + 1;
}

int PreviousPosition(int current, int count) {
    return current - 1 < 1 ? count : current - 1;
}

int NextIndex() {
    g_currentIndex = NextPosition(g_currentIndex, g_entryCount);
    return g_currentIndex;
}

int PreviousIndex() {
    g_currentIndex = PreviousPosition(g_currentIndex, g_entryCount);
    return g_currentIndex;
}

void SetCurrentIndex(int index) {
    g_currentIndex = index;
}

bool FileExists(const Text& path) {
    return PathFileExistsA(path.c_str()) == TRUE;
}

int LoadEntries(TextArray& paths, TextArray& thumbs, TextArray& names) {
    int appended = 0;
    for (LibraryEntry& entry : ParseLibraryText(TextOf(ReadWholeFile(LibraryFilePath())))) {
        if (!FileExists(entry.videoPath))
            continue;  // a vanished video stays in the file until the next delete
        paths.push_back(std::move(entry.videoPath));
        thumbs.push_back(std::move(entry.thumbnailPath));
        names.push_back(std::move(entry.displayName));
        ++appended;
    }
    return appended;
}

bool AppendEntry(const Text& path, const Text& thumb, const Text& name) {
    const LibraryEntry entry{path, thumb, name};
    if (!FitsOnOneLine(entry))
        return false;
    const Text file = LibraryFilePath();
    // Whatever the file holds stays byte for byte, a last line without CR LF too:
    // the new record then continues that line and is still found.
    ByteBuffer bytes;
    if (!ReadWholeFileIfPresent(file, &bytes))
        return false;
    const Text line = RecordLine(entry);
    bytes.insert(bytes.end(), line.begin(), line.end());
    return ReplaceWholeFile(file, bytes);
}

void ClearStore() {
    g_videoPaths.clear();
    g_thumbnailPaths.clear();
    g_displayNames.clear();
}

void ReloadStore() {
    ClearStore();
    g_entryCount = LoadEntries(g_videoPaths, g_thumbnailPaths, g_displayNames);
}

std::vector<LibraryEntry> StoreEntries() {
    std::vector<LibraryEntry> entries;
    for (int i = 1; i <= g_entryCount; ++i)
        entries.push_back({g_videoPaths[i], g_thumbnailPaths[i], g_displayNames[i]});
    return entries;
}

Text RemoveEntry(int listPosition) {
    Text next;
    if (g_entryCount > 1)
        next = g_videoPaths[NextIndex()];
    // A failed write leaves the old file whole; the reload then shows it again.
    ReplaceWholeFile(LibraryFilePath(),
                     BytesOf(LibraryTextWithout(StoreEntries(), listPosition + 1)));
    ReloadStore();
    return next;
}
