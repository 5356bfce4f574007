/*
 * Drives the global g_player against a real video engine drawing into a PlaybackStage window, and
 * judges results by reading screen pixels and counting end events. Each fixture test starts with
 * g_engine and the end counter at zero. It skips when the clips are absent and ends by destroying
 * the player, so no engine carries over to the next test. ExpectEveryCallIsHarmless covers both
 * the state before Create and the state after Destroy. A separate suite leaves an engine playing
 * to check that the process still ends.
 */
#include "wallpaper/wallpaper_player.h"

#include <gtest/gtest.h>

#include "playback_stage.h"
#include "support/temp_dir.h"
#include "support/test_media.h"

namespace {

// Incremented only by CountEnds and reset in SetUp, so each test counts its own end events.
int g_ends = 0;
// Passed to Create as the engine's event callback; only the ended event with argument 0 is
// counted.
void __stdcall CountEnds(int event, int argument) {
    if (event == kEngineEventEnded && argument == 0)
        ++g_ends;
}

// Every call with no engine behind g_engine: before Create, or after Destroy.
void ExpectEveryCallIsHarmless() {
    g_player.Open(TestMediaPath("red-3s.mp4"));
    g_player.Play();
    g_player.Pause();
    g_player.SetVolume(50);
    g_player.SetPosition(1000);
    g_player.SetConfig(1, "x");
    g_player.SetCustomLogo("");
    g_player.MoveVideoWindow(0, 0, 10, 10, true);
    g_player.Close();
    // Destroy runs here and again in TearDown, so a repeated Destroy must also do nothing.
    g_player.Destroy();
    EXPECT_EQ(g_player.GetWindow(), nullptr);
    EXPECT_EQ(g_player.GetState(), kEngineClosed);
    EXPECT_EQ(g_player.GetDuration(), 0);
    EXPECT_EQ(g_player.GetPosition(), 0);
    EXPECT_EQ(g_player.GetVolume(), 0);
    EXPECT_EQ(g_player.GetVideoWidth(), 0);
    EXPECT_EQ(g_player.GetVideoHeight(), 0);
    EXPECT_EQ(g_player.GetVersion(), "");
    EXPECT_EQ(g_player.GetConfig(1), "");
}

class WallpaperPlayerTest : public testing::Test {
  protected:
    void SetUp() override {
        // Each test starts with no engine in the global, which CallsWithoutAnEngineDoNothing
        // relies on.
        g_engine = 0;
        g_ends = 0;
        if (!TestMediaExists("red-3s.mp4"))
            GTEST_SKIP() << "no test clips (ffmpeg missing at build time)";
    }
    void TearDown() override {
        g_player.Destroy();
        g_engine = 0;
    }
    // Pumps messages until the stage pixel at (x, y) is close to pure red, giving up after 5000
    // ms.
    bool WaitForRed(int x, int y) {
        return PumpUntil([&] { return IsNear(ScreenPixel(stage_.window(), x, y), RGB(255, 0, 0)); },
                         5000);
    }

    PlaybackStage stage_;
};

TEST_F(WallpaperPlayerTest, CallsWithoutAnEngineDoNothing) {
    ExpectEveryCallIsHarmless();
}

TEST_F(WallpaperPlayerTest, CreateKeepsTheEngineInTheGlobalAndOpenStartsPlaying) {
    const VideoEngineHandle engine = g_player.Create(stage_.window(), 0, 0, PlaybackStage::kWidth,
                                                     PlaybackStage::kHeight, 0, CountEnds);
    // ASSERT rather than EXPECT, because every later step needs a live engine.
    ASSERT_NE(engine, 0);
    EXPECT_EQ(g_engine, engine);
    EXPECT_EQ(GetParent(g_player.GetWindow()), stage_.window());
    EXPECT_NE(g_player.GetVersion(), "");

    g_player.Open(TestMediaPath("red-1s.mp4"));
    // (160, 120) is the centre of the 320×240 picture that the size checks below expect.
    EXPECT_TRUE(WaitForRed(160, 120));
    EXPECT_EQ(g_player.GetState(), kEnginePlaying);
    EXPECT_EQ(g_player.GetVideoWidth(), 320);
    EXPECT_EQ(g_player.GetVideoHeight(), 240);
    // The 1-second clip has to end within 4000 ms, and the callback must fire exactly once for it.
    EXPECT_TRUE(PumpUntil([] { return g_ends == 1; }, 4000));
}

TEST_F(WallpaperPlayerTest, ControlsReachTheEngine) {
    g_player.Create(stage_.window(), 0, 0, PlaybackStage::kWidth, PlaybackStage::kHeight, 0,
                    CountEnds);
    g_player.Open(TestMediaPath("moving-5s.mp4"));
    EXPECT_NEAR(g_player.GetDuration(), 5000, 100);

    struct VolumeCase {
        int given;
        int kept;
    };
    // Volume 0 is not kept as given: the engine then reports 80, while 35 and 100 come back
    // unchanged. The given value is streamed so that a failure names its case.
    for (const VolumeCase& c : {VolumeCase{0, 80}, VolumeCase{35, 35}, VolumeCase{100, 100}}) {
        g_player.SetVolume(c.given);
        EXPECT_EQ(g_player.GetVolume(), c.kept) << c.given;
    }

    g_player.Pause();
    EXPECT_EQ(g_player.GetState(), kEnginePaused);
    // The seek is made while paused and must settle within 100 ms of 2500.
    g_player.SetPosition(2500);
    EXPECT_NEAR(g_player.GetPosition(), 2500, 100);
    g_player.Play();
    EXPECT_EQ(g_player.GetState(), kEnginePlaying);
    g_player.Close();
    EXPECT_EQ(g_player.GetState(), kEngineClosed);
    // Close also drops the duration back to 0, not only the state.
    EXPECT_EQ(g_player.GetDuration(), 0);
}

TEST_F(WallpaperPlayerTest, MoveVideoWindowMovesAndStretchesThePicture) {
    // The engine starts at half the stage size, so (40, 40) lies inside the picture and the far
    // corner lies outside it until the move.
    g_player.Create(stage_.window(), 0, 0, PlaybackStage::kWidth / 2, PlaybackStage::kHeight / 2, 0,
                    CountEnds);
    g_player.Open(TestMediaPath("red-3s.mp4"));
    ASSERT_TRUE(WaitForRed(40, 40));
    g_player.MoveVideoWindow(0, 0, PlaybackStage::kWidth, PlaybackStage::kHeight, true);
    RECT area{};
    GetClientRect(g_player.GetWindow(), &area);
    EXPECT_EQ(area.right, PlaybackStage::kWidth);
    EXPECT_EQ(area.bottom, PlaybackStage::kHeight);
    // Red 4 pixels in from the stage's far corner shows that the picture itself was stretched, not
    // just the window.
    EXPECT_TRUE(WaitForRed(PlaybackStage::kWidth - 4, PlaybackStage::kHeight - 4));
}

TEST_F(WallpaperPlayerTest, LogoIsAcceptedAndIgnored) {
    g_player.Create(stage_.window(), 0, 0, PlaybackStage::kWidth, PlaybackStage::kHeight, 0,
                    CountEnds);
    TempDir folder;
    // Only the first four bytes of the PNG signature, too short to be an image. It is followed by
    // a path that does not exist; neither may fail or take the window down.
    WriteFileBytes(folder.File("logo.png"), ByteBuffer{0x89, 'P', 'N', 'G'});
    g_player.SetCustomLogo(folder.File("logo.png"));
    g_player.SetCustomLogo(folder.File("missing.png"));
    EXPECT_EQ(g_player.LogoFromBytes(ByteBuffer{1, 2, 3}), 0);
    EXPECT_NE(g_player.GetWindow(), nullptr);
}

TEST_F(WallpaperPlayerTest, DestroyRemovesTheWindowAndLaterCallsAreHarmless) {
    g_player.Create(stage_.window(), 0, 0, PlaybackStage::kWidth, PlaybackStage::kHeight, 0,
                    CountEnds);
    g_player.Open(TestMediaPath("red-3s.mp4"));
    HWND window = g_player.GetWindow();
    // g_engine keeps the old, non-zero handle after Destroy, so the harmless calls below run with
    // that handle still in the global.
    const VideoEngineHandle destroyed = g_engine;
    g_player.Destroy();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(g_engine, destroyed) << "the handle stays as it was";
    ExpectEveryCallIsHarmless();
    // After 300 ms of pumping, no ended event may come from the destroyed engine.
    PumpFor(300);
    EXPECT_EQ(g_ends, 0);
}

// The program may end without StopWallpaper, its engine still playing in a window
// that outlives the test: the process has to end cleanly all the same.
TEST(WallpaperPlayerAtExit, AnEngineLeftPlayingDoesNotHoldUpTheEnd) {
    if (!TestMediaExists("red-3s.mp4"))
        GTEST_SKIP() << "no test clips (ffmpeg missing at build time)";
    // Reached through a static pointer and never deleted, so its window is still alive when the
    // process exits. Create is called here without the callback arguments.
    static PlaybackStage* const survivor = new PlaybackStage;  // never destroyed on purpose
    g_player.Create(survivor->window(), 0, 0, PlaybackStage::kWidth, PlaybackStage::kHeight);
    g_player.Open(TestMediaPath("red-3s.mp4"));
    EXPECT_TRUE(PumpUntil(
        [] { return IsNear(ScreenPixel(survivor->window(), 160, 120), RGB(255, 0, 0)); }, 5000));
}

}  // namespace
