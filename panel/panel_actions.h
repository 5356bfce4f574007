#pragma once
// What the panel's display box, menu and settings area do; the library window's
// menus run the same actions.

// Unfolds the settings area: the panel becomes 387 high, its bottom edge 41 pixels
// above the bottom of the screen.
void OpenSettings();
void ShowLibraryWindow();
void PopupPanelMenu();
// The slider stores the volume for the next start; the playing video keeps its own.
void OnVolumeChanged(int position);
void OnHideOptionChosen();  // hidden from the next start on
void OnShowOptionChosen();  // shown again from the next start on
