#pragma once
// The wallpaper's way through the library: the first video at start, the next at the
// end of each, the entry a user picks with the buttons or the list, what plays after
// a delete or an add, and stepping over entries the engine cannot open. Everything
// here runs on the user-interface thread.
#include "platform/text_types.h"

// Start-up: puts the engine behind the desktop icons, applies the saved volume, loads
// the library (leading into the add-video flow when it is empty), fills the library
// list and plays entry 1. False when the library stayed empty (or the user ended the
// program meanwhile): the program is ending then.
bool StartWallpaper();
// The engine's events: the end of a video (6, 0) plays the next entry.
void __stdcall OnPlayerEvent(int event, int argument);

// Plays store entry `index`. False when it names no entry or the engine cannot open
// it; then the next entry is tried once the thread's waiting messages are handled,
// until every entry of the library failed once in a row.
bool OpenEntry(int index);
// g_currentIndex when it names an entry, else the entry a step forward reaches (a
// delete can leave the index past the last entry).
int CurrentOrNextIndex();

// A user's steps; each starts a fresh round of attempts.
void OnPreviousClicked();
void OnNextClicked();
void PlayChosenEntry(int index);         // a list item; g_currentIndex is set already
void AfterDelete(const Text& nextPath);  // the video after the deleted playing one
void AfterAdd();                         // a wallpaper that had nothing it could play tries again
void RetryWallpaper();                   // "play" while nothing could be opened

// Whether the attempts go on after `failuresInRow` entries in a row could not be
// opened, in a library of `entryCount`: until each entry has failed once.
bool KeepsSkipping(int failuresInRow, int entryCount);
