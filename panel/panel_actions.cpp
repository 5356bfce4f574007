/*
 * Carries out the panel's actions: unfolding the settings area, showing the library window, and
 * storing volume and visibility settings as text.
 */
#include "panel/panel_actions.h"

#include <string>

#include "app/panel_geometry.h"
#include "app/settings.h"
#include "app/taskbar.h"
#include "library/library_window.h"
#include "panel/control_panel.h"
#include "ui/dpi.h"

void OpenSettings() {
    const int dpi = g_controlPanel.Dpi();
    g_controlPanel.SetHeight(ScaleLength(kPanelUnfoldedHeight, dpi));
    g_controlPanel.SetTop(
        CollapsedPanelTop(GetSystemMetrics(SM_CYSCREEN), GetTaskbarHeight(), dpi));
    g_controlPanel.SetTop(UnfoldedPanelTop(g_controlPanel.Top(), GetTaskbarHeight(), dpi));
}

void ShowLibraryWindow() {
    UiWindow& window = LibraryWindow();
    // Loads the window only the first time, as modeless, so later calls just show it and bring it
    // forward.
    if (!window.IsLoaded())
        window.Load(WindowMode::Modeless);
    window.SetVisible(true);
    window.BringToFront();
}

void PopupPanelMenu() {
    g_controlPanel.PopupMenuAtCursor();
}

void OnVolumeChanged(int position) {
    // Stores the slider position as decimal text, e.g. 35 as "35".
    WriteSetting(kVolumeKey, std::to_string(position));
}

void OnHideOptionChosen() {
    WriteSetting(kPanelVisibilityKey, "1");
}

void OnShowOptionChosen() {
    WriteSetting(kPanelVisibilityKey, "0");
}
