#include "tools/desktop-shell/shell_windows.h"

#include "platform/handles.h"
#include "tools/desktop-shell/icon_view.h"

namespace {

constexpr char kProgmanClass[] = "Progman";
constexpr char kWorkerWClass[] = "WorkerW";
constexpr UINT kSpawnWorkerWMessage = 0x052C;
constexpr DWORD kHungReplyDelayMs = 3000;

WorkerWMode g_mode = WorkerWMode::Windows10;
HWND g_iconView = nullptr;
// Windows 10 layout: the unowned WorkerW that takes over the icon view. The
// wallpaper WorkerW is owned by Progman and goes with it.
UniqueWindow g_iconWorkerW;

void SendToBottom(HWND window) {
    SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

HWND CreateWorkerW(DWORD style, HWND parentOrOwner) {
    const DWORD exStyle = (style & WS_CHILD) ? 0 : WS_EX_TOOLWINDOW;
    return CreateWindowExA(exStyle, kWorkerWClass, "", style | WS_CLIPCHILDREN, 0, 0,
                           GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                           parentOrOwner, nullptr, GetModuleHandleA(nullptr), nullptr);
}

bool HasWorkerW(HWND progman) {
    if (FindWindowExA(progman, nullptr, kWorkerWClass, nullptr))
        return true;
    for (HWND w = FindWindowExA(nullptr, nullptr, kWorkerWClass, nullptr); w;
         w = FindWindowExA(nullptr, w, kWorkerWClass, nullptr)) {
        if (GetWindow(w, GW_OWNER) == progman)
            return true;
    }
    return false;
}

// As Windows 10: the icon view moves into a top-level WorkerW, and a second one,
// owned by Progman (so GetParent gives Progman), lies right behind it.
void SpawnWindows10WorkerW(HWND progman) {
    if (!g_iconWorkerW) {
        g_iconWorkerW.reset(CreateWorkerW(WS_POPUP | WS_VISIBLE, nullptr));
        SetParent(g_iconView, g_iconWorkerW.get());
        MoveWindow(g_iconView, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                   TRUE);
    }
    const HWND wallpaper = CreateWorkerW(WS_POPUP | WS_VISIBLE, progman);
    // Top to bottom: icons' WorkerW, wallpaper WorkerW, Progman. Moving Progman
    // takes its owned WorkerW along, so the icons' WorkerW is placed last.
    SendToBottom(progman);
    const HWND above = GetWindow(wallpaper, GW_HWNDPREV);
    if (above != g_iconWorkerW.get())
        SetWindowPos(g_iconWorkerW.get(), above ? above : HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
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
        case WM_WINDOWPOSCHANGING: {
            auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
            if (!(position->flags & SWP_NOZORDER))
                position->hwndInsertAfter = HWND_BOTTOM;
            return 0;
        }
        case WM_WINDOWPOSCHANGED:
            // Wine ignores the insert-after changed above: undo a raise afterwards.
            if (!(reinterpret_cast<WINDOWPOS*>(lParam)->flags & SWP_NOZORDER) &&
                GetWindow(window, GW_HWNDLAST) != window)
                SendToBottom(window);
            break;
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
    return progman;
}
