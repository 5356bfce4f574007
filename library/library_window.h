#pragma once
// The library window: the videos as an icon list of thumbnails with names.

// Rebuilds the icon list from store positions 1 .. g_entryCount.
void FillIconList();
