#pragma once
// The library in memory: three parallel 1-based arrays mirroring the library file
// as of its last load, the number of entries, and the entry now playing. Written
// only by the operations below; everything runs on the user-interface thread.
#include <functional>

#include "library/library_file.h"
#include "library/text_array.h"
#include "platform/text_types.h"

extern TextArray g_videoPaths;
extern TextArray g_thumbnailPaths;
extern TextArray g_displayNames;
extern int g_entryCount;    // positions 1 .. g_entryCount are entries
extern int g_currentIndex;  // 1-based; not clamped after a delete (NextIndex wraps it)

bool FileExists(const Text& path);

// Appends the entries of the library file whose video file exists; returns how
// many were appended.
int LoadEntries(TextArray& paths, TextArray& thumbs, TextArray& names);

// Adds one record at the end of the library file (the store is not touched).
// False when the file could not be written or a field holds a line break.
bool AppendEntry(const Text& path, const Text& thumb, const Text& name);

void ClearStore();   // empties the arrays; count and current index stay
void ReloadStore();  // the store mirrors the file again

// Removes the entry at the 0-based list position: advances g_currentIndex as the
// next button does, rewrites the file from the store without that entry and
// reloads. Returns the video path that followed the playing one (empty when the
// library held one entry or none).
Text RemoveEntry(int listPosition);

// What the program does after a removal (refill the icon list, open the next
// video); set once at start-up by the code that owns the window and the player.
extern std::function<void(const Text& nextPath)> g_afterDelete;

// RemoveEntry, then g_afterDelete with the path that follows.
void DeleteEntry(int listPosition);

// Positions 1 .. g_entryCount of the store as entries.
std::vector<LibraryEntry> StoreEntries();
