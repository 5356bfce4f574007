#pragma once
// The ends of the program. Every end stops the wallpaper (the desktop repaints) and
// ends the message loop; the entry then runs ExitCleanup and returns exit code 0.
// Nothing ends the process from inside a handler: the handlers that are running when
// the end comes return first, and the globals go in the order ExitCleanup states.

// Stops the wallpaper and asks the message loop to end (WM_QUIT). The hotkey, the
// menus' "退出应用" and a library left empty at start all come here; a second call
// does nothing.
void ExitApplication();
// True once ExitApplication ran: the loop is ending, nothing more is opened or shown.
bool ProgramEnding();

// Run by the entry after the message loop, while every object still lives: the
// wallpaper's engine and cover watch first (they use the engine table and COM), then
// the library store, the hotkey table and the tray icon, which leaves the
// notification area; last the program's windows.
void ExitCleanup();

// A test seam: with the environment variable ORVA_EXIT_STEPS naming a file, each step
// of ExitCleanup appends its name to it ("wallpaper", "store", "hotkeys",
// "tray icon"). Without it nothing is written.
void RecordExitStep(const char* step);
