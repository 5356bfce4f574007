/*
 * Advances the shared current index by one, wrapping past the last entry to 1.
 */
#include "wallpaper/playback_index.h"

#include "library/library_store.h"

int NextIndex() {
    int next = g_currentIndex + 1;
    // With 3 entries, index 3 gives 4, which wraps to 1.
    if (next > g_entryCount)
        next = 1;
    g_currentIndex = next;
    return next;
}
