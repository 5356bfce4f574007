#pragma once
// System-wide hotkeys: a table of handlers and one window procedure, installed in
// front of the window's own, that routes WM_HOTKEY to the handler of its id.
#include <windows.h>

#include <vector>

struct HotkeyEntry {
    HWND window;
    int id;
    WNDPROC handler;
};

// The program's two hotkeys.
enum HotkeyId { kHotkeyStopAndExit = 1, kHotkeyPlayPause = 2 };
constexpr UINT kHotkeyModifiers = MOD_ALT | MOD_CONTROL;

extern std::vector<HotkeyEntry> g_hotkeys;
extern WNDPROC g_hotkeyPrevProc;

// Registers `key` with `modifiers` for `window` under `id`; false when the id is 0
// or the combination is taken. Without a window, the process's first visible
// top-level window is used.
bool RegisterGlobalHotkey(HWND window, UINT modifiers, UINT key, WNDPROC handler, int id);
// Empties the table and forgets the procedure the router chains to (the program's end,
// and tests between their windows). The registrations go with their windows.
void ClearHotkeys();
LRESULT CALLBACK HotkeyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The handler of both program hotkeys: 1 stops the wallpaper and ends, 2 toggles.
LRESULT CALLBACK OnHotkey(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The first visible top-level window of the process, waiting up to `timeoutMs`
// (-1: 31,536,000 ms, under nine hours) while pumping the thread's messages;
// NULL on time-out.
HWND FindOwnProcessWindow(DWORD processId, int timeoutMs = -1);
