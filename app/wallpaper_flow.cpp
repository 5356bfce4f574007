#include "app/wallpaper_flow.h"

#include <windows.h>

#include <utility>

#include "app/play_state.h"
#include "app/program_end.h"
#include "app/settings.h"
#include "library/add_video.h"
#include "library/library_store.h"
#include "library/library_window.h"
#include "panel/control_panel.h"
#include "wallpaper/wallpaper_control.h"
#include "wallpaper/wallpaper_parent.h"
#include "wallpaper/wallpaper_player.h"
#include "wallpaper/windows_version.h"

namespace {

bool g_started = false;  // entry 1 was opened; before that start-up chooses
int g_unplayableInRow = 0;
UINT_PTR g_skipTimer = 0;

int SavedVolume() {
    return SettingToInt(ReadSetting(kVolumeKey, kVolumeDefault));
}

// How many entries the library file holds now, counted as a load counts them.
int CountLibraryEntries() {
    TextArray paths, thumbs, names;
    return LoadEntries(paths, thumbs, names);
}

void CancelSkip() {
    if (g_skipTimer)
        KillTimer(nullptr, std::exchange(g_skipTimer, 0));
}

void CALLBACK SkipToNextEntry(HWND, UINT, UINT_PTR, DWORD) {
    CancelSkip();
    if (g_entryCount > 0)
        OpenEntry(NextIndex());
}

// The next attempt waits for a thread timer rather than running at once: a library
// of broken files must not hold the thread for a whole round. The timer's message
// comes only when no other message waits, so input and painting go first, and modal
// loops (the add-video dialog, menus) dispatch it too.
void SkipLater() {
    g_skipTimer = SetTimer(nullptr, 0, 0, SkipToNextEntry);
}

// A video window with nothing in it would show black where the desktop's own picture
// belongs: it is hidden until something plays.
void ShowVideoWindow(bool shown) {
    if (HWND window = g_player.GetWindow())
        ShowWindow(window, shown ? SW_SHOWNA : SW_HIDE);
}

// The engine either has the file (playing, or held paused while the desktop is
// covered) or nothing at all.
bool TakeOpenResult() {
    if (g_player.GetState() != kEngineClosed) {
        g_unplayableInRow = 0;
        ShowVideoWindow(true);
        ShowPlayState(true);  // the engine plays what it opens
        return true;
    }
    ++g_unplayableInRow;
    ShowVideoWindow(false);
    if (KeepsSkipping(g_unplayableInRow, g_entryCount))
        SkipLater();
    else
        ShowPlayState(false);  // nothing plays; the next "play" tries again
    return false;
}

bool OpenVideo(const Text& path) {
    if (ProgramEnding())
        return false;
    CancelSkip();
    g_player.Open(path);
    return TakeOpenResult();
}

void StartNewRound() {
    g_unplayableInRow = 0;
}

// Something plays, or is paused, or the next attempt is on its way.
bool WallpaperBusy() {
    return g_player.GetState() != kEngineClosed || g_skipTimer != 0;
}

}  // namespace

bool KeepsSkipping(int failuresInRow, int entryCount) {
    return failuresInRow < entryCount;
}

bool StartWallpaper() {
    CreateWallpaperEngine(ChooseWallpaperParent(GetWindowsVersionText()), &OnPlayerEvent);

    g_isPlaying = 1;
    g_player.SetVolume(SavedVolume());
    SetVolumeSliderPosition(SavedVolume());

    g_entryCount = LoadEntries(g_videoPaths, g_thumbnailPaths, g_displayNames);
    if (g_entryCount == 0)
        AddVideo();
    if (ProgramEnding())
        return false;  // the user chose "退出应用" while the add-video flow was open
    if (CountLibraryEntries() == 0) {
        ExitApplication();
        return false;
    }

    FillIconList();
    g_started = true;
    OpenEntry(1);
    SetCurrentIndex(1);
    return true;
}

void __stdcall OnPlayerEvent(int event, int argument) {
    if (event == kEngineEventEnded && argument == 0 && g_entryCount != 0)
        OpenEntry(NextIndex());
}

bool OpenEntry(int index) {
    if (index < 1 || index > g_entryCount)
        return false;
    return OpenVideo(g_videoPaths[index]);
}

int CurrentOrNextIndex() {
    if (g_currentIndex < 1 || g_currentIndex > g_entryCount)
        return NextIndex();
    return g_currentIndex;
}

// Both steps play the entry they land on; with an empty store, or an index left
// beyond the count by a delete, there is no entry there and nothing plays.
void OnPreviousClicked() {
    StartNewRound();
    OpenEntry(PreviousIndex());
}

void OnNextClicked() {
    StartNewRound();
    OpenEntry(NextIndex());
}

void PlayChosenEntry(int index) {
    StartNewRound();
    OpenEntry(index);
}

void AfterDelete(const Text& nextPath) {
    StartNewRound();
    OpenVideo(nextPath);
}

void AfterAdd() {
    if (!g_started || WallpaperBusy())
        return;
    StartNewRound();
    OpenEntry(NextIndex());
}

void RetryWallpaper() {
    if (!g_started || WallpaperBusy() || g_entryCount == 0)
        return;
    StartNewRound();
    OpenEntry(CurrentOrNextIndex());
}
