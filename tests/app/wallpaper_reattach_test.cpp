// Re-attaching the wallpaper after the shell restarts: the rule, and the real engine
// moved from a stand-in shell that ended into the one that replaced it.
#include <gtest/gtest.h>

#include <optional>

#include "app/play_state.h"
#include "app/wallpaper_flow.h"
#include "app/wallpaper_reattach.h"
#include "support/desktop_shell.h"
#include "support/library_on_disk.h"
#include "support/test_media.h"
#include "support/wait.h"
#include "wallpaper/cover_watch.h"
#include "wallpaper/desktop_layer.h"
#include "wallpaper/wallpaper_control.h"
#include "wallpaper/wallpaper_parent.h"
#include "wallpaper/wallpaper_player.h"
#include "wallpaper/windows_version.h"

namespace {

// Fake handles for the pure rule. They are never passed to Windows.
HWND Fake(ULONG_PTR value) {
    return reinterpret_cast<HWND>(value);
}

TEST(ReattachRule, OnlyAHostTheEngineIsNotInsideCallsForANewWindow) {
    const HWND host = Fake(0x100), other = Fake(0x200), engine = Fake(0x300);
    struct Case {
        const char* what;
        HWND host, engineWindow, engineParent;
        bool reattach;
    } cases[] = {
        {"still inside the host", host, engine, host, false},
        {"window died with the old shell", host, nullptr, nullptr, true},
        {"window inside another window", host, engine, other, true},
        {"sound only, a shell came", host, engine, nullptr, true},
        {"no host offered, window gone", nullptr, nullptr, nullptr, false},
        {"no host offered, window alive", nullptr, engine, other, false},
    };
    // A new window is called for only when a host is offered and the engine's parent is not that
    // host. With host 0x100 and parent 0x200 it is needed; with no host offered it never is.
    for (const Case& c : cases)
        EXPECT_EQ(WallpaperNeedsReattach(c.host, c.engineWindow, c.engineParent), c.reattach)
            << c.what;
}

// A library of one clip and the engine started on it as start-up starts it; the
// program's own teardown takes the engine down again.
class ReattachEngine : public testing::Test {
  protected:
    // Skips the test when the clip is missing, before anything is started.
    void SetUp() override {
        if (!TestMediaExists("red-3s.mp4"))
            GTEST_SKIP() << "no test clips";
        library_.Write({{TestMediaPath("red-3s.mp4"), "", "red"}});
    }
    void TearDown() override {
        ReleaseWallpaper();
        ShowPlayState(true);
    }

    // The engine started in the shell's host as StartWallpaper places it.
    void StartIn(const WallpaperParent& parent) {
        // Each check is an ASSERT so that the caller, through ASSERT_NO_FATAL_FAILURE, stops on a
        // failed start.
        ASSERT_NE(parent.window, nullptr);
        CreateWallpaperEngine(parent, &OnPlayerEvent);
        ASSERT_NE(g_player.GetWindow(), nullptr);
        ASSERT_TRUE(OpenEntry(1));
    }

    LibraryOnDisk library_;
};

// Before any engine exists, reattaching creates neither an engine nor a desktop layer.
TEST_F(ReattachEngine, NothingBeforeTheWallpaperStartsOrAfterItStopped) {
    ReattachWallpaper();
    EXPECT_FALSE(VideoEngineExists(g_engine));
    EXPECT_EQ(DesktopLayerWindow(), nullptr);
}

TEST_F(ReattachEngine, NewShellGetsTheEngineWithItsEntryVolumeAndPause) {
    std::optional<DesktopShell> shell;
    shell.emplace("win10");
    ASSERT_NE(shell->progman(), nullptr);
    ASSERT_NO_FATAL_FAILURE(StartIn(ChooseWallpaperParent(GetWindowsVersionText())));
    // A volume and a pause are set so the test can check that both survive the move.
    VideoEngineSetVolume(g_engine, 37);
    TogglePlayPause();
    ASSERT_EQ(g_player.GetState(), kEnginePaused);
    const HWND oldWindow = g_player.GetWindow();

    // Ending the shell takes its host window with it, and the engine's video window goes too.
    shell.reset();
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(oldWindow); }, 5000))
        << "the video window outlived its host";
    shell.emplace("win10");
    ASSERT_NE(shell->progman(), nullptr);
    // The new shell exists, so the engine now sits outside any host and must be moved into the new
    // one.
    ReattachWallpaper();

    const HWND window = g_player.GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetParent(window), ChooseWallpaperParent(GetWindowsVersionText()).window);
    EXPECT_EQ(VideoEngineGetVolume(g_engine), 37);
    EXPECT_EQ(g_player.GetState(), kEnginePaused);
    EXPECT_EQ(g_isPlaying, 0) << "the user's pause is still the program's state";
    // One built graph means the entry was kept across the move, not opened again.
    EXPECT_EQ(VideoEngineGraphsBuilt(g_engine), 1) << "the entry was not opened";
    EXPECT_EQ(CoverWatchEngine(), g_engine) << "the new engine pauses when covered too";
    EXPECT_GT(g_player.GetDuration(), 0);

    // A second announcement finds the engine already at home.
    const VideoEngineHandle engine = g_engine;
    // The engine is already inside the new host, so nothing changes: same engine, same window.
    ReattachWallpaper();
    EXPECT_EQ(g_engine, engine);
    EXPECT_EQ(g_player.GetWindow(), window);
}

}  // namespace
