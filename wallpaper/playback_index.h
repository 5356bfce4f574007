#pragma once
// Steps through the library in play order.

// Moves g_currentIndex to the next entry, from the last (or from any position past
// g_entryCount) back to 1, and returns it.
int NextIndex();
