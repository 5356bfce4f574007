#pragma once
// The library in memory: three parallel 1-based arrays mirroring the library file
// as of its last load, the number of entries, and the entry now playing, with the
// rules that step through it in play order. Written only by the operations below;
// everything runs on the user-interface thread.
#include "library/library_file.h"
#include "library/text_array.h"
#include "platform/text_types.h"

extern TextArray g_videoPaths;
extern TextArray g_thumbnailPaths;
extern TextArray g_displayNames;
extern int g_entryCount;    // positions 1 .. g_entryCount are entries
extern int g_currentIndex;  // 1-based; not clamped after a delete (NextIndex wraps it)

// The play order's steps over plain numbers. Forward: the next position, from the last
// (or from any position past `count`) back to 1. Backward: the previous one, from the
// first (or below) to `count`; a position past `count` is stepped down, not clamped.
int NextPosition(int current, int count);
int PreviousPosition(int current, int count);
// The same steps applied to g_currentIndex over g_entryCount; each returns the index.
int NextIndex();
int PreviousIndex();
// The entry now playing, as start-up and a list choice set it.
void SetCurrentIndex(int index);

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

// Positions 1 .. g_entryCount of the store as entries.
std::vector<LibraryEntry> StoreEntries();
