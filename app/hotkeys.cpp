/*
 * Keeps a global table of hotkey rows and routes WM_HOTKEY through one subclassing procedure.
 * RegisterGlobalHotkey registers the combination, appends a row and, on the first row, puts
 * HotkeyWindowProc in front of that window's procedure. HotkeyWindowProc hands each WM_HOTKEY to
 * the handler whose id matches wParam, and everything else to the saved procedure.
 */
#include "app/hotkeys.h"

#include "app/program_end.h"
#include "app/play_state.h"

std::vector<HotkeyEntry> g_hotkeys;
WNDPROC g_hotkeyPrevProc = nullptr;

bool RegisterGlobalHotkey(HWND window, UINT modifiers, UINT key, WNDPROC handler, int id) {
    // Re-registering an id frees the old combination; the table keeps its rows.
    for (const HotkeyEntry& entry : g_hotkeys)
        if (entry.id == id)
            UnregisterHotKey(entry.window, entry.id);
    if (!window)
        window = FindOwnProcessWindow(GetCurrentProcessId());
    if (id == 0)
        return false;
    if (!RegisterHotKey(window, id, modifiers, key))
        return false;
    g_hotkeys.push_back({window, id, handler});
    // Only the first row subclasses. The previous procedure is therefore saved once, and later
    // rows rely on the router already sitting on the window.
    if (g_hotkeys.size() == 1) {
        g_hotkeyPrevProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HotkeyWindowProc)));
    }
    return true;
}

void ClearHotkeys() {
    g_hotkeys.clear();
    g_hotkeyPrevProc = nullptr;
}

LRESULT CALLBACK HotkeyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HOTKEY) {
        for (const HotkeyEntry& entry : g_hotkeys)
            if (static_cast<WPARAM>(entry.id) == wParam)
                return CallWindowProcA(entry.handler, window, message, wParam, lParam);
    }
    return CallWindowProcA(g_hotkeyPrevProc, window, message, wParam, lParam);
}

LRESULT CALLBACK OnHotkey(HWND, UINT, WPARAM wParam, LPARAM) {
    if (wParam == kHotkeyStopAndExit)
        ExitApplication();
    if (wParam == kHotkeyPlayPause)
        TogglePlayPause();
    return 0;
}

HWND FindOwnProcessWindow(DWORD processId, int timeoutMs) {
    // Any negative value, not only -1, selects the long limit.
    const ULONGLONG limit = timeoutMs < 0 ? 31536000ULL : static_cast<ULONGLONG>(timeoutMs);
    const ULONGLONG start = GetTickCount64();
    HWND previous = nullptr;
    while (GetTickCount64() - start < limit) {
        HWND window = FindWindowExA(nullptr, previous, nullptr, nullptr);
        previous = window;  // after the last window the search starts over
        DWORD owner = 0;
        // Only visible windows are compared. An invisible one, or the end of a pass, lets the
        // queued messages run.
        if (window && IsWindowVisible(window)) {
            GetWindowThreadProcessId(window, &owner);
            if (owner == processId)
                return window;
            continue;
        }
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // A full pass found nothing: wait a little instead of spinning a core.
        if (!window)
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return nullptr;
}
