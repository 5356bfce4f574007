#pragma once
// Starting, stepping and stopping the wallpaper.
#include "wallpaper/wallpaper_parent.h"

// Puts the engine behind the desktop icons, applies the saved volume, loads the
// library (leading into the add-video flow when it is empty, and ending the
// program when it stays empty), fills the library list and plays entry 1.
void StartWallpaper();
// Creates the engine full-screen in `parent`, watches for the desktop being covered,
// and lets the desktop repaint or lifts the program's windows above its own layer.
void CreateWallpaperEngine(const WallpaperParent& parent);
// Destroys the engine and makes the desktop repaint its static wallpaper.
void StopWallpaper();
// The engine's events: the end of a video (6, 0) plays the next entry.
void __stdcall OnPlayerEvent(int event, int argument);
// Plays store entry `index`; nothing when it names no entry.
void OpenEntry(int index);
