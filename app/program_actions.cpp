/*
 * Wires the panel's and the library's callbacks to the program's functions, and holds the few
 * actions that only touch the settings file or the library window.
 */
#include "app/program_actions.h"

#include <string>

#include "app/play_state.h"
#include "app/program_end.h"
#include "app/settings.h"
#include "app/startup.h"
#include "app/wallpaper_flow.h"
#include "app/wallpaper_reattach.h"
#include "library/add_video.h"
#include "library/library_actions.h"
#include "library/library_window.h"
#include "panel/control_panel.h"

// Each action struct is filled on the stack and handed over whole. Main calls this before the
// panel loads, since loading runs the created action.
void GiveActions() {
    PanelActions panel;
    panel.created = OnPanelCreated;
    panel.resized = OnPanelResized;
    panel.previous = OnPreviousClicked;
    panel.playPause = TogglePlayPause;
    panel.next = OnNextClicked;
    panel.showLibrary = ShowLibraryWindow;
    panel.volumeChanged = OnVolumeChanged;
    panel.showOptionChosen = OnShowOptionChosen;
    panel.hideOptionChosen = OnHideOptionChosen;
    panel.addVideo = AddVideo;
    panel.exitApplication = ExitApplication;
    SetPanelActions(panel);

    LibraryActions library;
    library.openSettings = OpenSettings;
    library.exitApplication = ExitApplication;
    library.playEntry = PlayChosenEntry;
    library.afterDelete = AfterDelete;
    library.afterAdd = AfterAdd;
    library.shellRestarted = ReattachWallpaper;
    SetLibraryActions(library);
}

void ShowLibraryWindow() {
    UiWindow& window = LibraryWindow();
    if (!window.IsLoaded())
        window.Load(WindowMode::Modeless);
    window.SetVisible(true);
    window.BringToFront();
}

// Stored as decimal text, which SettingToInt reads back at start.
void OnVolumeChanged(int position) {
    WriteSetting(kVolumeKey, std::to_string(position));
}

void OnHideOptionChosen() {
    // Start-up shows the panel only when this key reads exactly "0", so "1" hides it.
    WriteSetting(kPanelVisibilityKey, "1");
}

void OnShowOptionChosen() {
    WriteSetting(kPanelVisibilityKey, "0");
}
