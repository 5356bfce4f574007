#include "wallpaper/desktop_layer.h"

#include "platform/handles.h"

namespace {

constexpr char kLayerClass[] = "OrvaDesktopLayer";

UniqueWindow g_desktopLayer;

void SendMoveToBottom(WINDOWPOS& position) {
    if (!(position.flags & SWP_NOZORDER))
        position.hwndInsertAfter = HWND_BOTTOM;
}

void ReturnToBottom(HWND window) {
    if (GetWindow(window, GW_HWNDLAST) != window)
        SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT CALLBACK DesktopLayerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCHITTEST:
            return HTTRANSPARENT;  // clicks fall through to whatever lies below
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_WINDOWPOSCHANGING:
            // Every attempt to move the layer in the z-order sends it to the bottom.
            SendMoveToBottom(*reinterpret_cast<WINDOWPOS*>(lParam));
            return 0;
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

HWND CreateLayerWindow() {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!RegisterLayerClass(instance))
        return nullptr;
    // Disabled and non-activating: it never takes the keyboard or the mouse.
    // A tool window without an owner gets no taskbar button.
    return CreateWindowExA(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kLayerClass, "",
                           WS_POPUP | WS_DISABLED | WS_CLIPCHILDREN, 0, 0,
                           GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                           nullptr, instance, nullptr);
}

}  // namespace

HWND EnsureDesktopLayer() {
    if (g_desktopLayer && IsWindow(g_desktopLayer.get()))
        return g_desktopLayer.get();
    g_desktopLayer.reset(CreateLayerWindow());
    if (!g_desktopLayer)
        return nullptr;
    // Shown first, before anything meant to lie above it, then the taskbar that
    // was already visible is lifted back over it.
    ShowWindow(g_desktopLayer.get(), SW_SHOWNOACTIVATE);
    SetWindowPos(g_desktopLayer.get(), HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RaiseShellTray();
    return g_desktopLayer.get();
}

HWND DesktopLayerWindow() {
    return g_desktopLayer.get();
}

void DestroyDesktopLayer() {
    g_desktopLayer.reset();
}

void RaiseShellTray() {
    const HWND tray = FindWindowA("Shell_TrayWnd", nullptr);
    if (tray && IsWindowVisible(tray))
        SetWindowPos(tray, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
