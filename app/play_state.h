#pragma once
// Play or pause, shared by the Ctrl+Alt+F10 hotkey and the panel's play button.

extern int g_isPlaying;  // 1 while the wallpaper plays, 0 while paused

// Flips g_isPlaying, shows the matching picture on the play button ("skin_bf.ex"
// while paused, "skin_zt.ex" while playing) and pauses or resumes the engine.
void TogglePlayPause();
