/*
 * Runs the panel's start-up: places it from the screen and taskbar sizes, then starts the preview,
 * the wallpaper and the hotkeys. Afterwards a subclassed procedure and the resize action keep the
 * panel's left edge, width and minimum height. The globals remember the left edge and top that
 * start-up set, which the guards restore.
 */
#include "app/startup.h"

#include "app/desktop_preview.h"
#include "app/hotkeys.h"
#include "app/settings.h"
#include "app/wallpaper_flow.h"
#include "library/library_window.h"
#include "panel/control_panel.h"
#include "panel/panel_geometry.h"
#include "panel/taskbar.h"
#include "ui/dpi.h"

int g_panelLeft = 0;
int g_panelTop = 0;
WNDPROC g_panelPrevProc = nullptr;

namespace {

void PlacePanel() {
    const int dpi = g_controlPanel.Dpi();
    const POINT start = PanelStartPosition(GetSystemMetrics(SM_CXSCREEN),
                                           GetSystemMetrics(SM_CYSCREEN), GetTaskbarHeight(), dpi);
    g_controlPanel.SetHeight(ScaleLength(kPanelCollapsedHeight, dpi));
    g_controlPanel.SetLeft(start.x);
    g_controlPanel.SetTop(start.y);
    // Read back from the window rather than taken from start, so the guards keep whatever position
    // the window really got.
    g_panelLeft = g_controlPanel.Left();
    g_panelTop = g_controlPanel.Top();
}

void ShowPanel(HWND panel) {
    ShowWindow(panel, SW_SHOWNOACTIVATE);
    // Shown after the wallpaper's layer, the panel belongs at the top of the z-order.
    SetWindowPos(panel, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace

void OnPanelCreated() {
    HWND panel = g_controlPanel.Handle();
    // Sets the extended style to this one flag, replacing any others, so clicking the panel does
    // not make it the foreground window.
    SetWindowLongPtrA(panel, GWL_EXSTYLE, WS_EX_NOACTIVATE);
    LibraryWindow().Load(WindowMode::Modeless);
    PlacePanel();
    ShowDesktopPreview(panel, FindWindowA("Progman", nullptr));
    if (!StartWallpaper())
        return;  // the library stayed empty: the program is ending
    // Installed before the hotkeys. The router that the first RegisterGlobalHotkey puts in front
    // then chains to PanelWindowProc, which chains to the panel's own procedure.
    InstallPanelWindowProc(panel);
    RegisterGlobalHotkey(panel, kHotkeyModifiers, VK_END, &OnHotkey, kHotkeyStopAndExit);
    RegisterGlobalHotkey(panel, kHotkeyModifiers, VK_F10, &OnHotkey, kHotkeyPlayPause);
    if (ReadSetting(kPanelVisibilityKey, kPanelVisibilityDefault) == "0")
        ShowPanel(panel);
}

void OnPanelResized() {
    const int dpi = g_controlPanel.Dpi();
    if (!PanelNeedsHeightRestore(g_controlPanel.Height(), dpi))
        return;
    g_controlPanel.SetHeight(ScaleLength(kPanelCollapsedHeight, dpi));
    // Both the height and the top return to their start-up values, whichever edge was dragged.
    g_controlPanel.SetTop(g_panelTop);
}

LRESULT CALLBACK PanelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DPICHANGED) {
        // On a monitor of another scale the panel takes the rectangle Windows suggests:
        // the pinned left edge goes with it, and the preview follows the new layout.
        g_panelLeft = reinterpret_cast<const RECT*>(lParam)->left;
        const LRESULT result = CallWindowProcA(g_panelPrevProc, window, message, wParam, lParam);
        FitDesktopPreview(window);
        return result;
    }
    if (message == WM_WINDOWPOSCHANGED) {
        const int dpi = WindowDpi(window);
        RECT rect;
        GetWindowRect(window, &rect);
        if (PanelNeedsPinning(rect, g_panelLeft, dpi))
            SetWindowPos(window, nullptr, g_panelLeft, rect.top, ScaleLength(kPanelWidth, dpi),
                         rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return CallWindowProcA(g_panelPrevProc, window, message, wParam, lParam);
}

void InstallPanelWindowProc(HWND panel) {
    g_panelPrevProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(panel, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PanelWindowProc)));
}
