#include "tools/desktop-shell/shell_windows.h"

#include "platform/handles.h"
#include "tools/desktop-shell/icon_view.h"

namespace {

constexpr char kProgmanClass[] = "Progman";
constexpr char kWorkerWClass[] = "WorkerW";
constexpr UINT kSpawnWorkerWMessage = 0x052C;
constexpr DWORD kHungReplyDelayMs = 3000;
// How often Progman puts the desktop's windows back beneath the programs' windows.
constexpr UINT_PTR kRestackTimer = 1;
constexpr UINT kRestackIntervalMs = 100;

WorkerWMode g_mode = WorkerWMode::Windows10;
HWND g_iconView = nullptr;
// Windows 10 layout: the unowned WorkerW that takes over the icon view. The
// wallpaper WorkerW is owned by Progman and goes with it.
UniqueWindow g_iconWorkerW;

void SendToBottom(HWND window) {
    SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

HWND CreateWorkerW(DWORD style, HWND parentOrOwner) {
    const DWORD exStyle = (style & WS_CHILD) ? 0 : WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    return CreateWindowExA(exStyle, kWorkerWClass, "", style | WS_CLIPCHILDREN, 0, 0,
                           GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                           parentOrOwner, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// The Windows 10 wallpaper WorkerW: top-level and owned by Progman.
HWND OwnedWorkerW(HWND progman) {
    for (HWND w = FindWindowExA(nullptr, nullptr, kWorkerWClass, nullptr); w;
         w = FindWindowExA(nullptr, w, kWorkerWClass, nullptr)) {
        if (GetWindow(w, GW_OWNER) == progman)
            return w;
    }
    return nullptr;
}

bool HasWorkerW(HWND progman) {
    return FindWindowExA(progman, nullptr, kWorkerWClass, nullptr) || OwnedWorkerW(progman);
}

// Bottom to top: Progman, the wallpaper WorkerW, the icons' WorkerW, then the
// programs' windows. Each step only lowers a window: one raised to the top would
// cover the windows of the programs on the screen, as Windows never lets the
// desktop do.
void PlaceLayersAtBottom(HWND progman) {
    const HWND wallpaper = OwnedWorkerW(progman);
    const HWND icons = g_iconWorkerW.get();
    const HWND last = GetWindow(progman, GW_HWNDLAST);
    if (!wallpaper || !icons) {
        if (last != progman)
            SendToBottom(progman);
        return;
    }
    if (last == progman && GetWindow(progman, GW_HWNDPREV) == wallpaper &&
        GetWindow(wallpaper, GW_HWNDPREV) == icons)
        return;
    SendToBottom(icons);
    SendToBottom(progman);
    SetWindowPos(wallpaper, icons, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void ShowInPlace(HWND window) {
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// As Windows 10: the icon view moves into a top-level WorkerW, and a second one,
// owned by Progman (so GetParent gives Progman), lies right behind it.
void SpawnWindows10WorkerW(HWND progman) {
    if (!g_iconWorkerW) {
        g_iconWorkerW.reset(CreateWorkerW(WS_POPUP, nullptr));
        SetParent(g_iconView, g_iconWorkerW.get());
        MoveWindow(g_iconView, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                   TRUE);
    }
    // Made hidden and shown once in place: shown at the top, they would cover the
    // programs' windows for a moment.
    const HWND wallpaper = CreateWorkerW(WS_POPUP, progman);
    PlaceLayersAtBottom(progman);
    ShowInPlace(g_iconWorkerW.get());
    ShowInPlace(wallpaper);
}

// As Windows 11 24H2: the WorkerW is Progman's child, below the icon view.
void SpawnChildWorkerW(HWND progman) {
    SendToBottom(CreateWorkerW(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, progman));
}

void OnSpawnWorkerW(HWND progman) {
    if (g_mode == WorkerWMode::Hung)
        Sleep(kHungReplyDelayMs);
    if (HasWorkerW(progman))
        return;
    if (g_mode == WorkerWMode::Windows10)
        SpawnWindows10WorkerW(progman);
    else if (g_mode == WorkerWMode::Windows11H24)
        SpawnChildWorkerW(progman);
}

LRESULT CALLBACK ProgmanProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kSpawnWorkerWMessage:
            OnSpawnWorkerW(window);
            return 0;
        case WM_TIMER:
            // Under Wine the desktop's windows rise without a message of their own
            // when X hands one the focus (no window manager runs): look often.
            if (wParam == kRestackTimer)
                PlaceLayersAtBottom(window);
            return 0;
        case WM_WINDOWPOSCHANGING: {
            auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
            if (!(position->flags & SWP_NOZORDER))
                position->hwndInsertAfter = HWND_BOTTOM;
            return 0;
        }
        case WM_DESTROY:
            g_iconWorkerW.reset();
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Every WorkerW keeps the history of its hiding (1) and showing (2) as the decimal
// digits of a window property, so that a test in another process can see that it
// was hidden and shown again. WM_CLOSE destroys it, as the Windows 7 path expects.
LRESULT CALLBACK WorkerWProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEACTIVATE)
        return MA_NOACTIVATE;
    if (message == WM_SHOWWINDOW) {
        const auto history = reinterpret_cast<ULONG_PTR>(GetPropA(window, kShowHistoryProperty));
        const ULONG_PTR step = wParam ? 2 : 1;
        SetPropA(window, kShowHistoryProperty, reinterpret_cast<HANDLE>(history * 10 + step));
    } else if (message == WM_NCDESTROY) {
        RemovePropA(window, kShowHistoryProperty);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterClasses(HINSTANCE instance) {
    static UniqueBrush wallpaperBrush(CreateSolidBrush(kWallpaperColour));
    WNDCLASSEXA progman = {};
    progman.cbSize = sizeof(progman);
    progman.lpfnWndProc = ProgmanProc;
    progman.hInstance = instance;
    progman.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    progman.hbrBackground = wallpaperBrush.get();
    progman.lpszClassName = kProgmanClass;
    WNDCLASSEXA worker = progman;
    worker.lpfnWndProc = WorkerWProc;
    worker.lpszClassName = kWorkerWClass;
    return RegisterClassExA(&progman) && RegisterClassExA(&worker);
}

}  // namespace

HWND CreateProgman(HINSTANCE instance, WorkerWMode mode) {
    g_mode = mode;
    if (!RegisterClasses(instance))
        return nullptr;
    const HWND progman =
        CreateWindowExA(WS_EX_TOOLWINDOW, kProgmanClass, "Program Manager",
                        WS_POPUP | WS_CLIPCHILDREN, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                        GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, instance, nullptr);
    if (!progman)
        return nullptr;
    g_iconView = CreateIconView(instance, progman);
    ShowWindow(progman, SW_SHOWNOACTIVATE);
    SendToBottom(progman);
    SetTimer(progman, kRestackTimer, kRestackIntervalMs, nullptr);
    return progman;
}
