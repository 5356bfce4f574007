#include "panel/playback_buttons.h"

#include "library/library_store.h"
#include "wallpaper/playback_index.h"
#include "wallpaper/wallpaper_control.h"

int PreviousIndex() {
    int index = g_currentIndex - 1;
    if (index < 1)
        index = g_entryCount;
    g_currentIndex = index;
    return index;
}

// Both steps play the entry they land on; with an empty store, or an index left
// beyond the count by a delete, there is no entry there and nothing plays.
void OnPreviousClicked() {
    OpenEntry(PreviousIndex());
}

void OnNextClicked() {
    OpenEntry(NextIndex());
}
