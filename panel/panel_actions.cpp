#include "panel/panel_actions.h"

#include <string>

#include "app/panel_geometry.h"
#include "app/settings.h"
#include "app/taskbar.h"
#include "library/library_window.h"
#include "panel/control_panel.h"

void OpenSettings() {
    g_controlPanel.SetHeight(kPanelUnfoldedHeight);
    g_controlPanel.SetTop(CollapsedPanelTop(GetSystemMetrics(SM_CYSCREEN), GetTaskbarHeight()));
    g_controlPanel.SetTop(UnfoldedPanelTop(g_controlPanel.Top(), GetTaskbarHeight()));
}

void ShowLibraryWindow() {
    UiWindow& window = LibraryWindow();
    if (!window.IsLoaded())
        window.Load(WindowMode::Modeless);
    window.SetVisible(true);
    window.BringToFront();
}

void PopupPanelMenu() {
    g_controlPanel.PopupMenuAtCursor();
}

void OnVolumeChanged(int position) {
    WriteSetting(kVolumeKey, std::to_string(position));
}

void OnHideOptionChosen() {
    WriteSetting(kPanelVisibilityKey, "1");
}

void OnShowOptionChosen() {
    WriteSetting(kPanelVisibilityKey, "0");
}
