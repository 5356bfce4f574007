#pragma once
// The ends of the program; every one of them exits with code 0.

// Stops the wallpaper (the desktop repaints) and ends the process.
[[noreturn]] void ExitApplication();
// Registered at start, runs once as the process ends: releases the program's
// global state; the tray icon takes itself out of the notification area.
void ExitCleanup();
