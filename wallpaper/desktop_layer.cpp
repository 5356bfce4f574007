#include "wallpaper/desktop_layer.h"

#include "platform/handles.h"

namespace {

constexpr char kLayerClass[] = "OrvaDesktopLayer";
constexpr UINT kNoMoveNoSize = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;

// A hidden window that owns the layer: owned windows get no taskbar button, while
// Wine's taskbar lists unowned tool windows too. Declared first so that the layer
// goes before its owner.
UniqueWindow g_layerOwner;
UniqueWindow g_desktopLayer;

bool HasVisibleWindowBelow(HWND window) {
    for (HWND w = GetWindow(window, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (IsWindowVisible(w))
            return true;
    }
    return false;
}

void ReturnToBottom(HWND window) {
    static bool lowering = false;  // the move below reports its own change
    if (lowering || !HasVisibleWindowBelow(window))
        return;
    lowering = true;
    SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, kNoMoveNoSize);
    lowering = false;
}

LRESULT CALLBACK DesktopLayerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCHITTEST:
            return HTTRANSPARENT;  // clicks fall through to whatever lies below
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_WINDOWPOSCHANGING: {
            // Every attempt to move the layer in the z-order sends it to the bottom.
            auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
            if (!(position->flags & SWP_NOZORDER))
                position->hwndInsertAfter = HWND_BOTTOM;
            return 0;
        }
        case WM_WINDOWPOSCHANGED:
            // Wine ignores the insert-after changed above, so a move that raised
            // the layer anyway is undone once it is over.
            if (!(reinterpret_cast<WINDOWPOS*>(lParam)->flags & SWP_NOZORDER))
                ReturnToBottom(window);
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterLayerClass(HINSTANCE instance) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DesktopLayerProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kLayerClass;
    return RegisterClassExA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND CreateLayerWindow(HINSTANCE instance, HWND owner) {
    // Disabled and non-activating: it never takes the keyboard or the mouse.
    return CreateWindowExA(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kLayerClass, "",
                           WS_POPUP | WS_DISABLED | WS_CLIPCHILDREN, 0, 0,
                           GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), owner,
                           nullptr, instance, nullptr);
}

bool CreateLayer() {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!RegisterLayerClass(instance))
        return false;
    g_layerOwner.reset(CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_DISABLED, 0, 0,
                                       0, 0, nullptr, nullptr, instance, nullptr));
    if (!g_layerOwner)
        return false;
    SetWindowPos(g_layerOwner.get(), HWND_BOTTOM, 0, 0, 0, 0, kNoMoveNoSize);
    g_desktopLayer.reset(CreateLayerWindow(instance, g_layerOwner.get()));
    return static_cast<bool>(g_desktopLayer);
}

}  // namespace

HWND EnsureDesktopLayer() {
    if (g_desktopLayer && IsWindow(g_desktopLayer.get()))
        return g_desktopLayer.get();
    DestroyDesktopLayer();
    if (!CreateLayer()) {
        DestroyDesktopLayer();
        return nullptr;
    }
    // Shown first, before anything meant to lie above it, then the taskbar that
    // was already visible is lifted back over it.
    ShowWindow(g_desktopLayer.get(), SW_SHOWNOACTIVATE);
    SetWindowPos(g_desktopLayer.get(), HWND_BOTTOM, 0, 0, 0, 0, kNoMoveNoSize);
    RaiseShellTray();
    return g_desktopLayer.get();
}

HWND DesktopLayerWindow() {
    return g_desktopLayer.get();
}

void DestroyDesktopLayer() {
    g_desktopLayer.reset();
    g_layerOwner.reset();
}

void RaiseShellTray() {
    const HWND tray = FindWindowA("Shell_TrayWnd", nullptr);
    if (tray && IsWindowVisible(tray))
        SetWindowPos(tray, HWND_TOP, 0, 0, 0, 0, kNoMoveNoSize);
}

void RaiseWindowsAboveLayer() {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            if (window != DesktopLayerWindow() && IsWindowVisible(window))
                SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, kNoMoveNoSize);
            return TRUE;
        },
        0);
    RaiseShellTray();
}
