#pragma once
// What the panel's and the library's controls do beyond their own windows, handed to
// them once at start-up (before either window exists): the flow of the wallpaper,
// the settings file, the library window, the end of the program.

void GiveActions();

// The panel's display box: shows the library window in front; a second use leaves it
// shown.
void ShowLibraryWindow();
// The settings area stores what the user set; it takes effect at the next start.
void OnVolumeChanged(int position);
void OnHideOptionChosen();  // hidden from the next start on
void OnShowOptionChosen();  // shown again from the next start on
