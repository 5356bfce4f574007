/*
 * Drives the video engine's handle-based API inside a PlaybackStage and judges it by the colours
 * that reach the screen. Each fixture test creates engines over parts of the stage through
 * CreateOver, which records them so TearDown destroys them. The engine's callback can only reach
 * the shared g_log, which SetUp clears and which can reopen a file on an engine whenever a clip
 * ends. The tests cover layout, orientation, mouse input, looping and chaining from the callback,
 * handle leaks, pause and seek, unplayable files, sound-only files, two engines at once, resizing,
 * stale handles and running with no parent window.
 */
#include "wallpaper/video_engine.h"

#include <gtest/gtest.h>
#include <mmsystem.h>

#include <vector>

#include "playback_stage.h"
#include "support/test_media.h"
#include "wallpaper/volume_curve.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// Upper bound in milliseconds for a colour to appear on the screen.
constexpr int kPictureWait = 5000;

TEST(Volume, MapsOntoAttenuationInHundredthsOfDecibels) {
    struct Case {
        int volume;
        long attenuation;
    };
    // These cases fit 2000 * log10(volume / 100): 50 gives -602, 10 gives -2000, 1 gives -4000;
    // out-of-range volumes are held to 0 and -10000.
    const Case cases[] = {
        {100, 0},     {0, -10000}, {150, 0},
        {-5, -10000}, {50, -602},  // half the level is about -6 dB
        {10, -2000},  {1, -4000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VolumeToAttenuation(c.volume), c.attenuation) << "volume " << c.volume;
    // Each step up must be strictly louder, including from 0 at -10000 to 1 at -4000.
    for (int volume = 1; volume <= kVolumeMax; ++volume)
        EXPECT_GT(VolumeToAttenuation(volume), VolumeToAttenuation(volume - 1)) << volume;
}

// What the engine's callback saw; a plain function pointer carries no context.
struct CallbackLog {
    // Ended events whose argument is 0.
    int ends = 0;
    // Every event that is not a plain end, including an end with a nonzero argument; tests expect
    // it to stay 0.
    int otherEvents = 0;
    // The thread of the latest end, compared with the test's thread to show the callback runs
    // there.
    DWORD thread = 0;
    VideoEngineHandle reopenOn = 0;  // the engine to reopen `reopenPath` on at each end
    Text reopenPath;
};
CallbackLog g_log;

void __stdcall RecordEvent(int event, int argument) {
    // Only an end event with argument 0 counts as an end; anything else is counted apart and
    // causes no reopen.
    if (event != kEngineEventEnded || argument != 0) {
        ++g_log.otherEvents;
        return;
    }
    ++g_log.ends;
    g_log.thread = GetCurrentThreadId();
    // Reopening from inside the callback makes the engine accept a new Open while it is still
    // reporting the previous end.
    if (g_log.reopenOn)
        VideoEngineOpen(g_log.reopenOn, g_log.reopenPath);
}

class VideoEngineTest : public testing::Test {
  protected:
    void SetUp() override {
        // g_log is global, so each test must start from a fresh log.
        g_log = CallbackLog{};
        // The stage member is already built when SetUp runs, so a skipped test still creates and
        // destroys its window.
        if (!TestMediaExists("red-1s.mp4"))
            GTEST_SKIP() << "no test clips (ffmpeg missing at build time)";
    }
    void TearDown() override {
        // Tests may have destroyed some of these engines already; a second destroy is what
        // StaleHandlesAndAParentDestroyedFirstAreHarmless shows to be harmless.
        for (VideoEngineHandle engine : engines_)
            VideoEngineDestroy(engine);
    }

    VideoEngineHandle CreateOver(int left, int width) {
        // Each engine spans the full stage height and takes only a horizontal slice.
        VideoEngineHandle engine =
            VideoEngineCreate(stage_.window(), left, 0, width, PlaybackStage::kHeight, RecordEvent);
        engines_.push_back(engine);
        return engine;
    }
    VideoEngineHandle CreateCovering() { return CreateOver(0, PlaybackStage::kWidth); }

    bool WaitForColour(COLORREF colour, int x = PlaybackStage::kWidth / 2,
                       int y = PlaybackStage::kHeight / 2) {
        // Polls one screen pixel while pumping messages, giving up after kPictureWait.
        return PumpUntil([&] { return IsNear(ScreenPixel(stage_.window(), x, y), colour); },
                         kPictureWait);
    }

    PlaybackStage stage_;
    std::vector<VideoEngineHandle> engines_;
};

TEST_F(VideoEngineTest, PlaysTheFileInAChildWindowCoveringTheRectangle) {
    VideoEngineHandle engine = CreateCovering();
    ASSERT_NE(engine, 0);
    HWND window = VideoEngineGetWindow(engine);
    EXPECT_EQ(GetParent(window), stage_.window());
    EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_CHILD);
    RECT area{};
    GetClientRect(window, &area);
    EXPECT_EQ(area.right, PlaybackStage::kWidth);
    EXPECT_EQ(area.bottom, PlaybackStage::kHeight);

    ASSERT_TRUE(VideoEngineOpen(engine, TestMediaPath("red-3s.mp4")));
    EXPECT_TRUE(WaitForColour(kRed));
    EXPECT_EQ(VideoEngineGetState(engine), kEnginePlaying);
    EXPECT_EQ(VideoEngineGetVideoWidth(engine), 320);
    EXPECT_EQ(VideoEngineGetVideoHeight(engine), 240);
    EXPECT_NEAR(VideoEngineGetDuration(engine), 3000, 100);
    // Sampling near the corner shows the 320 by 240 clip fills the whole window, not just the
    // middle.
    EXPECT_TRUE(WaitForColour(kRed, 2, 2)) << "the picture is stretched over the whole window";
}

// The frames reach the renderer top-down (no flip in the decoder): the top of the
// picture must still be at the top of the window.
TEST_F(VideoEngineTest, ThePictureIsUpright) {
    VideoEngineHandle engine = CreateCovering();
    ASSERT_TRUE(VideoEngineOpen(engine, TestMediaPath("red-over-blue-3s.mp4")));
    // With red on top and blue below, a quarter and three quarters of the height tell an upright
    // picture from a flipped one.
    EXPECT_TRUE(WaitForColour(kRed, PlaybackStage::kWidth / 2, PlaybackStage::kHeight / 4));
    EXPECT_TRUE(WaitForColour(kBlue, PlaybackStage::kWidth / 2, PlaybackStage::kHeight * 3 / 4));
}

// The wallpaper must not swallow clicks meant for what lies under or around it.
TEST_F(VideoEngineTest, ThePictureTakesNoMouseInput) {
    VideoEngineHandle engine = CreateCovering();
    ASSERT_TRUE(VideoEngineOpen(engine, TestMediaPath("red-3s.mp4")));
    ASSERT_TRUE(WaitForColour(kRed));
    POINT centre{PlaybackStage::kWidth / 2, PlaybackStage::kHeight / 2};
    ClientToScreen(stage_.window(), &centre);
    // The hit test at the centre must reach the stage, not the engine's child window.
    EXPECT_EQ(WindowFromPoint(centre), stage_.window());
}

TEST_F(VideoEngineTest, ReportsTheEndOnTheUiThreadAndLoopsTheSameFileWithoutARebuild) {
    VideoEngineHandle engine = CreateCovering();
    // Each end reopens the same 1 s clip, so the file loops through the callback.
    g_log.reopenOn = engine;
    g_log.reopenPath = TestMediaPath("red-1s.mp4");
    ASSERT_TRUE(VideoEngineOpen(engine, g_log.reopenPath));
    ASSERT_TRUE(WaitForColour(kRed));

    int blackSamples = 0;
    EXPECT_TRUE(PumpUntil(
        [&] {
            // Every poll also samples the centre; any black sample means the picture blanked
            // between rounds.
            if (IsNear(ScreenPixel(stage_.window(), 160, 120), kBlack))
                ++blackSamples;
            // Two ends within 6 s shows the 1 s clip looped at least once.
            return g_log.ends >= 2;
        },
        6000));
    EXPECT_EQ(g_log.thread, GetCurrentThreadId());
    EXPECT_EQ(g_log.otherEvents, 0);
    // Reopening the same file must reuse the graph it already built.
    EXPECT_EQ(VideoEngineGraphsBuilt(engine), 1);
    EXPECT_EQ(blackSamples, 0) << "the picture went black between two rounds";
    EXPECT_EQ(VideoEngineGetState(engine), kEnginePlaying);
}

TEST_F(VideoEngineTest, OpeningAnotherFileFromTheCallbackPlaysIt) {
    VideoEngineHandle engine = CreateCovering();
    g_log.reopenOn = engine;
    g_log.reopenPath = TestMediaPath("blue-3s.mp4");
    ASSERT_TRUE(VideoEngineOpen(engine, TestMediaPath("red-1s.mp4")));
    EXPECT_TRUE(WaitForColour(kRed));
    // The callback's reopen of another file must replace red with blue on the same engine.
    EXPECT_TRUE(WaitForColour(kBlue));
    EXPECT_EQ(g_log.ends, 1);
    // A different file needs a second graph.
    EXPECT_EQ(VideoEngineGraphsBuilt(engine), 2);
}

// The handles this process holds. GetProcessHandleCount reads 0 under Wine, so every
// handle value is asked for its flags instead: only open handles answer.
int OpenHandles() {
    DWORD count = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &count) && count > 0)
        return static_cast<int>(count);
    // Windows handle values are multiples of 4, so this probes every such value below 2^18, 65535
    // in all.
    for (ULONG_PTR value = 4; value < (1 << 18); value += 4) {
        DWORD flags;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags))
            ++count;
    }
    return static_cast<int>(count);
}

// The wallpaper moves from file to file for as long as the program runs: what each
// file's graph opens must go with it.
TEST_F(VideoEngineTest, MovingFromFileToFileKeepsTheHandleCountFlat) {
    VideoEngineHandle engine = CreateCovering();
    auto openNext = [&](int index) {
        const bool red = index % 2 == 0;
        ASSERT_TRUE(VideoEngineOpen(engine, TestMediaPath(red ? "red-1s.mp4" : "blue-1s.mp4")));
        ASSERT_TRUE(WaitForColour(red ? kRed : kBlue));
    };
    // Three warm-up files load whatever stays loaded, so only later growth counts.
    for (int index = 0; index < 3; ++index)  // the first files load what stays loaded
        openNext(index);
    const int before = OpenHandles();
    constexpr int kFiles = 10;
    for (int index = 0; index < kFiles; ++index)
        openNext(index + 1);
    // Wine's filter graph keeps one event of its own a graph; a leak of ours (or a
    // search of the filter list each file) shows as dozens a file.
    EXPECT_LE(OpenHandles() - before, kFiles * 2) << "handles left open by " << kFiles << " files";
}

TEST_F(VideoEngineTest, PauseFreezesThePictureAndPlayMovesItOn) {
    VideoEngineHandle engine = CreateCovering();
    ASSERT_TRUE(VideoEngineOpen(engine, TestMediaPath("moving-5s.mp4")));
    // The clip's first picture must be up before any change can be judged.
    ASSERT_TRUE(PumpUntil([&] { return !IsNear(ScreenPixel(stage_.window(), 160, 120), kBlack); },
                          kPictureWait));
    auto changesWithin = [&](int milliseconds) {
        // A full capture of the client area is compared, so any moving pixel counts as a change.
        const auto before = CaptureClient(stage_.window());
        return PumpUntil([&] { return CaptureClient(stage_.window()) != before; }, milliseconds);
    };
    EXPECT_TRUE(changesWithin(2000));

    ASSERT_TRUE(VideoEnginePause(engine));
    EXPECT_EQ(VideoEngineGetState(engine), kEnginePaused);
    PumpFor(200);  // a frame already on its way may still land
    // After the grace period no pixel may change for 500 ms.
    EXPECT_FALSE(changesWithin(500));
    const int pausedAt = VideoEngineGetPosition(engine);
    PumpFor(200);
    // The reported position must also stand still while paused.
    EXPECT_EQ(VideoEngineGetPosition(engine), pausedAt);

    ASSERT_TRUE(VideoEnginePlay(engine));
    EXPECT_EQ(VideoEngineGetState(engine), kEnginePlaying);
    EXPECT_TRUE(changesWithin(2000));
}

TEST_F(VideoEngineTest, SetPositionMovesPlaybackThere) {
    VideoEngineHandle engine = CreateCovering();
    ASSERT_TRUE(VideoEngineOpen(engine, TestMediaPath("moving-5s.mp4")));
    ASSERT_TRUE(VideoEngineSetPosition(engine, 3000));
    EXPECT_GE(VideoEngineGetPosition(engine), 3000);
    // The upper bound leaves room for playback moving on after the seek.
    EXPECT_LT(VideoEngineGetPosition(engine), 4500);
}

TEST_F(VideoEngineTest, UnplayablePathsPlayNothingQuietly) {
    const Text paths[] = {"", TestMediaPath("no-such-clip.mp4"), TestMediaPath("empty.mp4"),
                          TestMediaPath("corrupt.mp4"), TestMediaPath("")};
    VideoEngineHandle engine = CreateCovering();
    const auto windowsBefore = VisibleTopLevelWindows();
    for (const Text& path : paths) {
        // Each round first plays red, so a failing Open must also stop the file already playing.
        ASSERT_TRUE(VideoEngineOpen(engine, TestMediaPath("red-3s.mp4")));
        ASSERT_TRUE(WaitForColour(kRed));
        EXPECT_FALSE(VideoEngineOpen(engine, path)) << path;
        EXPECT_EQ(VideoEngineGetState(engine), kEngineClosed) << path;
        EXPECT_EQ(VideoEngineGetDuration(engine), 0) << path;
        // Black in the middle means nothing plays any more after the failed Open.
        EXPECT_TRUE(WaitForColour(kBlack)) << "the last file went on playing after " << path;
    }
    PumpFor(500);
    // Failed opens must raise no callback events at all.
    EXPECT_EQ(g_log.ends + g_log.otherEvents, 0);
    // Comparing the window lists catches any error dialog shown by the failed opens.
    EXPECT_EQ(VisibleTopLevelWindows(), windowsBefore) << "an error box appeared";
}

// Sound goes to the system's sound device; a machine without one (Wine here) has
// no renderer for it, so the file is as unplayable as a broken one.
TEST_F(VideoEngineTest, SoundOnlyFilePlaysToItsEndWithoutAPicture) {
    VideoEngineHandle engine = CreateCovering();
    const bool opened = VideoEngineOpen(engine, TestMediaPath("tone-1s.mp3"));
    // Without a wave output device the sound file must fail like a broken one, quietly and without
    // events.
    if (waveOutGetNumDevs() == 0) {
        EXPECT_FALSE(opened);
        EXPECT_EQ(VideoEngineGetState(engine), kEngineClosed);
        PumpFor(300);
        EXPECT_EQ(g_log.ends + g_log.otherEvents, 0);
        return;
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(VideoEngineGetState(engine), kEnginePlaying);
    // A width of 0 shows there is no picture stream.
    EXPECT_EQ(VideoEngineGetVideoWidth(engine), 0);
    EXPECT_NEAR(VideoEngineGetDuration(engine), 1000, 100);
    EXPECT_TRUE(PumpUntil([] { return g_log.ends == 1; }, 4000));
}

TEST_F(VideoEngineTest, TwoEnginesPlayIndependentlyAndDestroyTakesOnlyOne) {
    const int half = PlaybackStage::kWidth / 2;
    VideoEngineHandle left = CreateOver(0, half);
    VideoEngineHandle right = CreateOver(half, half);
    ASSERT_NE(left, right);
    ASSERT_TRUE(VideoEngineOpen(left, TestMediaPath("red-3s.mp4")));
    ASSERT_TRUE(VideoEngineOpen(right, TestMediaPath("blue-3s.mp4")));
    // The left engine is sampled at x 80 and the right at x 240, the middles of the two halves.
    EXPECT_TRUE(WaitForColour(kRed, half / 2));
    EXPECT_TRUE(WaitForColour(kBlue, half + half / 2));

    VideoEnginePause(left);
    // Pausing one engine must leave the other playing.
    EXPECT_EQ(VideoEngineGetState(right), kEnginePlaying);
    HWND leftWindow = VideoEngineGetWindow(left);
    VideoEngineDestroy(left);
    EXPECT_FALSE(IsWindow(leftWindow));
    // Once destroyed, the handle gives no window back.
    EXPECT_EQ(VideoEngineGetWindow(left), nullptr);
    EXPECT_EQ(VideoEngineGetState(right), kEnginePlaying);
    EXPECT_TRUE(WaitForColour(kBlue, half + half / 2));
    // With the left engine gone, the stage's white background shows again in the left half.
    EXPECT_TRUE(WaitForColour(RGB(255, 255, 255), half / 2)) << "the stage shows again";
}

TEST_F(VideoEngineTest, ResizingTheEngineWindowStretchesThePicture) {
    VideoEngineHandle engine = CreateOver(0, PlaybackStage::kWidth / 2);
    ASSERT_TRUE(VideoEngineOpen(engine, TestMediaPath("red-3s.mp4")));
    ASSERT_TRUE(WaitForColour(kRed, 80));
    // Resizing the engine's own window from half to full width must stretch the picture after it.
    MoveWindow(VideoEngineGetWindow(engine), 0, 0, PlaybackStage::kWidth, PlaybackStage::kHeight,
               TRUE);
    // The check is 4 pixels inside the bottom-right corner, a region the engine covered only after
    // the resize.
    EXPECT_TRUE(WaitForColour(kRed, PlaybackStage::kWidth - 4, PlaybackStage::kHeight - 4));
}

TEST_F(VideoEngineTest, StaleHandlesAndAParentDestroyedFirstAreHarmless) {
    VideoEngineHandle engine = CreateCovering();
    ASSERT_TRUE(VideoEngineOpen(engine, TestMediaPath("red-3s.mp4")));
    HWND window = VideoEngineGetWindow(engine);
    // Destroying the stage also destroys the engine's child window while the engine still holds
    // it.
    stage_.Destroy();
    EXPECT_FALSE(IsWindow(window));
    // Opening on an engine whose window is gone must fail.
    EXPECT_FALSE(VideoEngineOpen(engine, TestMediaPath("red-3s.mp4")));
    PumpFor(200);
    VideoEngineDestroy(engine);
    // A second destroy of the same handle must do nothing.
    VideoEngineDestroy(engine);
    // A destroyed handle and 0 must both give failure or empty results from every call.
    for (VideoEngineHandle stale : {engine, 0}) {
        EXPECT_FALSE(VideoEngineOpen(stale, TestMediaPath("red-3s.mp4")));
        EXPECT_FALSE(VideoEnginePlay(stale));
        EXPECT_EQ(VideoEngineGetWindow(stale), nullptr);
        EXPECT_EQ(VideoEngineGetDuration(stale), 0);
        EXPECT_EQ(VideoEngineGetVersion(stale), "");
    }
}

TEST_F(VideoEngineTest, WithoutAParentNoWindowShowsAndTheFileStillRuns) {
    const auto windowsBefore = VisibleTopLevelWindows();
    // With no parent and a 1920 by 1080 rectangle, the engine must still play the file to its end.
    VideoEngineHandle engine = VideoEngineCreate(nullptr, 0, 0, 1920, 1080, RecordEvent);
    engines_.push_back(engine);
    ASSERT_NE(engine, 0);
    ASSERT_TRUE(VideoEngineOpen(engine, TestMediaPath("red-1s.mp4")));
    EXPECT_TRUE(PumpUntil([] { return g_log.ends == 1; }, 4000));
    EXPECT_EQ(VisibleTopLevelWindows(), windowsBefore);
    // The engine keeps a window, but it is not visible.
    EXPECT_FALSE(IsWindowVisible(VideoEngineGetWindow(engine)));
}

}  // namespace
