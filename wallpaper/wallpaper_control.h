#pragma once
// Putting the wallpaper's engine behind the desktop icons and taking it down again.
// Which file plays is not decided here: the engine's events go to the callback given.
#include "wallpaper/video_engine.h"
#include "wallpaper/wallpaper_parent.h"

// Creates the engine full-screen in `parent` with `callback` for its events, watches
// for the desktop being covered, and lets the desktop repaint or lifts the program's
// windows above its own layer.
void CreateWallpaperEngine(const WallpaperParent& parent, PlayerEventCallback callback);
// Destroys the engine and makes the desktop repaint its static wallpaper.
void StopWallpaper();
// Destroys the engine, its cover watch and the program's own layer without asking the
// desktop to repaint; harmless after StopWallpaper. Nothing of the engine outlives it.
void ReleaseWallpaper();
