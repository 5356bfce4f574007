// The wallpaper's way through the library with the real engine in a window of the
// test: what the buttons and the end of a video open, the one play state they leave,
// and the round over entries the engine cannot open.
#include "app/wallpaper_flow.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/play_state.h"
#include "library/library_store.h"
#include "support/library_on_disk.h"
#include "support/test_media.h"
#include "support/ui_host.h"
#include "support/wait.h"
#include "wallpaper/wallpaper_control.h"
#include "wallpaper/wallpaper_player.h"

namespace {

TEST(SkipRule, GoesOnUntilEveryEntryFailedOnce) {
    struct Case {
        int failuresInRow, entryCount;
        bool goesOn;
    } const cases[] = {
        {1, 3, true},  {2, 3, true}, {3, 3, false},  // a round of three
        {1, 1, false},                               // the only entry
        {1, 0, false},                               // nothing left (the last was deleted)
        {4, 3, false},                               // the library shrank meanwhile
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepsSkipping(c.failuresInRow, c.entryCount), c.goesOn)
            << c.failuresInRow << " failures of " << c.entryCount;
}

// The engine in a window of the test's own (Wine draws video only into the process's
// own windows) over a library of the test's clips; the program's teardown ends it.
class WallpaperFlow : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* clip : {"red-1s.mp4", "blue-3s.mp4", "corrupt.mp4", "empty.mp4"})
            if (!TestMediaExists(clip))
                GTEST_SKIP() << "no test clips";
        CreateWallpaperEngine({stage_.hwnd(), WallpaperPath::Windows7Progman}, &OnPlayerEvent);
        ASSERT_NE(g_player.GetWindow(), nullptr);
        ShowPlayState(true);  // as start-up leaves it
    }
    void TearDown() override {
        ReleaseWallpaper();
        ShowPlayState(true);
    }

    void UseLibrary(const std::vector<const char*>& clips) {
        std::vector<LibraryEntry> entries;
        for (const char* clip : clips)
            entries.push_back({TestMediaPath(clip), "", clip});
        library_.Write(entries);
    }
    static bool Plays() { return g_player.GetState() == kEnginePlaying; }
    static bool VideoWindowShown() { return IsWindowVisible(g_player.GetWindow()) != FALSE; }

    UiHost stage_{340, 280, L"wallpaper stage"};
    LibraryOnDisk library_;
};

TEST_F(WallpaperFlow, WhatOpensAfterAPausePlaysAndSaysSo) {
    UseLibrary({"blue-3s.mp4", "red-1s.mp4", "blue-3s.mp4"});
    struct Step {
        const char* what;
        void (*open)();
        int index;
    } const steps[] = {
        {"next", OnNextClicked, 2},
        {"previous", OnPreviousClicked, 1},
        {"a list choice", [] { SetCurrentIndex(3), PlayChosenEntry(3); }, 3},
        {"the end of a video", [] { OnPlayerEvent(kEngineEventEnded, 0); }, 1},
    };
    ASSERT_TRUE(OpenEntry(1));
    for (const Step& step : steps) {
        TogglePlayPause();
        ASSERT_EQ(g_isPlaying, 0) << step.what;
        ASSERT_EQ(g_player.GetState(), kEnginePaused) << step.what;
        step.open();
        EXPECT_EQ(g_currentIndex, step.index) << step.what;
        EXPECT_TRUE(Plays()) << step.what;
        EXPECT_EQ(g_isPlaying, 1) << step.what << ": the state says what the engine does";
        TogglePlayPause();
        EXPECT_EQ(g_player.GetState(), kEnginePaused) << step.what << ": one press pauses";
        TogglePlayPause();
    }
}

TEST_F(WallpaperFlow, AnEntryThatCannotBeOpenedIsSteppedOverLater) {
    UseLibrary({"corrupt.mp4", "red-1s.mp4", "blue-3s.mp4"});
    EXPECT_FALSE(OpenEntry(1));
    EXPECT_EQ(g_player.GetState(), kEngineClosed);
    EXPECT_EQ(g_currentIndex, 1) << "the next attempt waits for the thread's other messages";
    ASSERT_TRUE(WaitUntil(Plays, 5000));
    EXPECT_EQ(g_currentIndex, 2);
    EXPECT_TRUE(VideoWindowShown());
    EXPECT_EQ(g_isPlaying, 1);
}

TEST_F(WallpaperFlow, ALibraryOfUnplayableEntriesStopsAfterOneRound) {
    UseLibrary({"corrupt.mp4", "empty.mp4", "corrupt.mp4"});
    OpenEntry(1);
    ASSERT_TRUE(WaitUntil([] { return g_isPlaying == 0; }, 5000)) << "the round never ended";
    EXPECT_EQ(g_currentIndex, 3) << "each entry was tried once";
    PumpMessages(500);
    EXPECT_EQ(g_currentIndex, 3) << "no second round";
    EXPECT_EQ(g_player.GetState(), kEngineClosed);
    EXPECT_FALSE(VideoWindowShown()) << "the desktop shows, not a black window";

    // A user's step starts a new round; with a playable entry in it, that one plays.
    library_.Write(
        {{TestMediaPath("corrupt.mp4"), "", "bad"}, {TestMediaPath("red-1s.mp4"), "", "red"}});
    SetCurrentIndex(2);
    OnNextClicked();
    ASSERT_TRUE(WaitUntil(Plays, 5000));
    EXPECT_EQ(g_currentIndex, 2);
    EXPECT_TRUE(VideoWindowShown());
    EXPECT_EQ(g_isPlaying, 1);
}

// The whole start on a library of nothing playable (the program's own desktop layer, as
// under Wine without a shell): one round, then the wallpaper waits; "play" tries a new
// round, and an add of a playable video plays it.
TEST(StartedWallpaper, NothingPlayableWaitsForPlayOrAnAdd) {
    if (!TestMediaExists("corrupt.mp4") || !TestMediaExists("red-1s.mp4"))
        GTEST_SKIP() << "no test clips";
    LibraryOnDisk library(
        {{TestMediaPath("corrupt.mp4"), "", "bad"}, {TestMediaPath("empty.mp4"), "", "empty"}});
    ASSERT_TRUE(StartWallpaper());
    ASSERT_TRUE(WaitUntil([] { return g_isPlaying == 0; }, 5000)) << "the round never ended";
    EXPECT_EQ(g_currentIndex, 2);

    TogglePlayPause();  // "play": a new round, from the entry it stopped at
    EXPECT_TRUE(WaitUntil([] { return g_currentIndex == 1 && g_isPlaying == 0; }, 5000))
        << "at " << g_currentIndex;

    // As the add-video flow ends: the entry appended, the store reloaded.
    ASSERT_TRUE(AppendEntry(TestMediaPath("red-1s.mp4"), "", "red"));
    ReloadStore();
    AfterAdd();
    EXPECT_TRUE(WaitUntil([] { return g_player.GetState() == kEnginePlaying; }, 5000));
    EXPECT_EQ(g_currentIndex, 3);
    EXPECT_EQ(g_isPlaying, 1);
    ReleaseWallpaper();
}

}  // namespace
