#pragma once
// Play or pause, one state for the whole program: g_isPlaying, the play button's
// picture and the engine always say the same thing. The Ctrl+Alt+F10 hotkey and the
// panel's play button toggle it; whatever opens a video that then plays sets it.

extern int g_isPlaying;  // 1 while the wallpaper plays, 0 while paused

// Flips g_isPlaying, shows the matching picture on the play button ("skin_bf.ex"
// while paused, "skin_zt.ex" while playing) and pauses or resumes the engine. With
// nothing loaded (no entry could be opened) "play" tries the library again instead.
void TogglePlayPause();

// Sets g_isPlaying and the button's picture to `playing` without asking the engine:
// for the code that has just made the engine play, or found it has nothing to play.
// The picture file is read only when the state changes.
void ShowPlayState(bool playing);
