#pragma once
// The panel's previous and next buttons.

// g_currentIndex - 1, wrapping from the first entry to the last.
int PreviousIndex();
void OnPreviousClicked();
void OnNextClicked();
