/*
 * Tests the cover watch, which pauses a playing video engine while another program's window hides
 * the screen and resumes it once the desktop shows again. DesktopCovered is checked directly on
 * hand-built WindowState lists. The live tests start a second copy of this test program running
 * the disabled helper test, which shows a window in a mode passed through an environment variable.
 * They then follow the engine's state while that window is maximised, restored, minimised or
 * closed. Each live test plays a clip on a stage window, starts the watch only after the picture
 * is seen moving, and stops the watch before destroying the engine.
 */
#include "wallpaper/cover_watch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "playback_stage.h"
#include "support/program_runner.h"
#include "support/test_media.h"
#include "support/wine_version.h"

namespace {

// A 1000x800 screen has an area of 800000, so 95% of it is 760000.
constexpr RECT kScreen{0, 0, 1000, 800};
constexpr DWORD kOwnProcess = 7;
constexpr DWORD kOtherProcess = 9;

// A visible window of another process; each case below changes one field of it.
WindowState Shown(RECT rect) {
    WindowState window;
    window.rect = rect;
    window.visible = true;
    window.processId = kOtherProcess;
    return window;
}

TEST(DesktopCovered, CountsShownWindowsOfOtherProgramsThatHideTheScreen) {
    WindowState maximised = Shown({-8, -8, 1008, 768});  // frame over the edges, taskbar free
    maximised.maximised = true;
    WindowState maximisedElsewhere = Shown({992, -8, 2008, 768});  // a second screen
    maximisedElsewhere.maximised = true;
    WindowState minimised = maximised;
    minimised.minimised = true;
    WindowState hidden = Shown(kScreen);
    hidden.visible = false;
    WindowState cloaked = Shown(kScreen);
    cloaked.cloaked = true;
    WindowState ours = Shown(kScreen);
    ours.processId = kOwnProcess;
    WindowState shellDesktop = Shown(kScreen);
    shellDesktop.shellDesktop = true;
    struct Case {
        const char* what;
        WindowState window;
        bool covered;
    };
    // Only the part on screen counts: 1000x760 is exactly 760000 and covers, 759 rows give 759000
    // and do not, and {51,0,2000,800} clips to 949x800, or 759200. A maximised window on another
    // screen clips to 8 pixels wide, so being maximised alone is not enough.
    const Case cases[] = {
        {"full screen", Shown(kScreen), true},
        {"larger than the screen", Shown({-100, -100, 1100, 900}), true},
        {"exactly 95%", Shown({0, 0, 1000, 760}), true},
        {"just under 95%", Shown({0, 0, 1000, 759}), false},
        {"half off the screen, 94.9% of it hidden", Shown({51, 0, 2000, 800}), false},
        {"small", Shown({100, 100, 400, 300}), false},
        {"maximised", maximised, true},
        {"maximised on another screen", maximisedElsewhere, false},
        {"minimised after maximising", minimised, false},
        {"hidden", hidden, false},
        {"cloaked", cloaked, false},
        {"our own", ours, false},
        {"the shell's desktop", shellDesktop, false},
        {"empty rectangle", Shown({500, 500, 400, 400}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopCovered({c.window}, kScreen, kOwnProcess), c.covered) << c.what;

    // An empty list is never covered, and any one covering window among others is enough.
    EXPECT_FALSE(DesktopCovered({}, kScreen, kOwnProcess));
    EXPECT_TRUE(DesktopCovered({ours, minimised, Shown(kScreen)}, kScreen, kOwnProcess))
        << "one covering window among others is enough";
}

// The helper: a window of another process, shown as the test asks through the
// environment; it lives until it is closed (or a minute passes).
constexpr char kHelperModeVariable[] = "ORVA_COVER_HELPER_MODE";
constexpr char kHelperClass[] = "OrvaCoverHelper";

// DISABLED_ keeps normal runs from running it; only the child that CoveringProgram starts runs it.
// An unset variable leaves mode empty, which gives the small window.
TEST(CoverWatchHelper, DISABLED_ShowWindow) {
    char mode[32] = {};
    GetEnvironmentVariableA(kHelperModeVariable, mode, sizeof(mode));
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // Posting the quit message on destroy ends the loop below, so the helper process exits.
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_DESTROY)
            PostQuitMessage(0);
        return DefWindowProcA(window, message, wParam, lParam);
    };
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = kHelperClass;
    RegisterClassExA(&windowClass);
    const bool fullScreen = std::strcmp(mode, "fullscreen") == 0;
    // fullscreen is a popup over the whole primary screen; any other mode is an overlapped 300x200
    // window at 600,400.
    HWND window = CreateWindowExA(
        0, kHelperClass, "cover", fullScreen ? WS_POPUP : WS_OVERLAPPEDWINDOW, fullScreen ? 0 : 600,
        fullScreen ? 0 : 400, fullScreen ? GetSystemMetrics(SM_CXSCREEN) : 300,
        fullScreen ? GetSystemMetrics(SM_CYSCREEN) : 200, nullptr, nullptr,
        GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    if (std::strcmp(mode, "maximised") == 0 || std::strcmp(mode, "minimised-maximised") == 0)
        ShowWindow(window, SW_SHOWMAXIMIZED);
    else
        ShowWindow(window, SW_SHOW);
    // Maximised first and then minimised, to give the "minimised after maximising" case a real
    // window.
    if (std::strcmp(mode, "minimised-maximised") == 0)
        ShowWindow(window, SW_MINIMIZE);
    // Destroys the window after a minute, so a helper that is never closed still ends.
    SetTimer(window, 1, 60000, [](HWND timed, UINT, UINT_PTR, DWORD) { DestroyWindow(timed); });
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
}

// Runs the helper in another process and waits up to 10 s for its window; window() stays null if
// the window never appears.
class CoveringProgram {
  public:
    explicit CoveringProgram(const char* mode) {
        // The child inherits the variable as it is at its start.
        SetEnvironmentVariableA(kHelperModeVariable, mode);
        program_ = std::make_unique<RunningProgram>(
            RunningProgramPath(),
            "--gtest_also_run_disabled_tests --gtest_filter=CoverWatchHelper.DISABLED_ShowWindow");
        // Cleared once the child has started, so this process does not keep the mode.
        SetEnvironmentVariableA(kHelperModeVariable, nullptr);
        window_ = WaitForProcessWindow(program_->pid(), kHelperClass, nullptr, 10000);
    }
    HWND window() const { return window_; }
    // A cross-process call that does not wait for the helper's answer.
    void Show(int command) { ShowWindowAsync(window_, command); }
    // WM_CLOSE destroys the helper's window, whose WM_DESTROY quits its loop; this waits up to 5 s
    // for the process to end.
    void Close() {
        PostMessageA(window_, WM_CLOSE, 0, 0);
        program_->WaitForExit(5000);
    }

  private:
    std::unique_ptr<RunningProgram> program_;
    HWND window_ = nullptr;
};

constexpr int kSettleWait = 3000;

// The processor time this process used, in milliseconds.
double ProcessCpuMs() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ms = [](const FILETIME& time) {
        // FILETIME counts 100 ns units in two 32-bit halves: high * 2^32 + low gives the count,
        // and dividing by 10000 gives milliseconds.
        return (static_cast<double>(time.dwHighDateTime) * 4294967296.0 + time.dwLowDateTime) /
               10000.0;
    };
    return ms(kernel) + ms(user);
}

class CoverWatchTest : public testing::Test {
  protected:
    // The watch starts only after the picture moves, so every test begins from real playback.
    void SetUp() override {
        if (!TestMediaExists("moving-5s.mp4"))
            GTEST_SKIP() << "no test clips (ffmpeg missing at build time)";
        engine_ = VideoEngineCreate(stage_.window(), 0, 0, PlaybackStage::kWidth,
                                    PlaybackStage::kHeight, nullptr);
        ASSERT_TRUE(VideoEngineOpen(engine_, TestMediaPath("moving-5s.mp4")));
        ASSERT_TRUE(PumpUntil([&] { return PictureMoves(); }, 5000));
        StartCoverWatch(engine_);
    }
    void TearDown() override {
        StopCoverWatch();
        VideoEngineDestroy(engine_);
    }

    bool StateBecomes(int state) {
        return PumpUntil([&] { return VideoEngineGetState(engine_) == state; }, kSettleWait);
    }
    // Stays in `state` for a while (the watch had time to look again, by event or not).
    bool StateStays(int state) {
        // True only if the state never left `state` during 1500 ms.
        return !PumpUntil([&] { return VideoEngineGetState(engine_) != state; }, 1500);
    }
    // Compares two captures of the stage taken 300 ms apart.
    bool PictureMoves() {
        const auto before = CaptureClient(stage_.window());
        PumpFor(300);
        return CaptureClient(stage_.window()) != before;
    }

    // Under Wine a window shown last is on top of the screen whatever the z-order,
    // so the stage is shown again to be seen over the covering window.
    void ShowStageOnTop() {
        ShowWindow(stage_.window(), SW_HIDE);
        ShowWindow(stage_.window(), SW_SHOWNA);
        PumpFor(300);
    }

    PlaybackStage stage_;
    VideoEngineHandle engine_ = 0;
};

TEST_F(CoverWatchTest, MaximisedProgramPausesTheEngineUntilTheDesktopShowsAgain) {
    // Printed only for comparison with the covered figure below; nothing asserts on either.
    double cpuBefore = ProcessCpuMs();
    PumpFor(2000);
    std::printf("processor time while playing: %.0f ms in 2000 ms\n", ProcessCpuMs() - cpuBefore);

    CoveringProgram cover("maximised");
    ASSERT_NE(cover.window(), nullptr);
    ASSERT_TRUE(StateBecomes(kEnginePaused));
    EXPECT_GT(CoverWatchEventCount(), 0) << "at least the new window's creation is told";
    ShowStageOnTop();
    // The position is read once the engine has paused and must not change while the window covers
    // the screen.
    const int position = VideoEngineGetPosition(engine_);
    EXPECT_FALSE(PictureMoves());
    EXPECT_EQ(VideoEngineGetPosition(engine_), position);

    cpuBefore = ProcessCpuMs();
    PumpFor(2000);
    std::printf("processor time while covered: %.0f ms in 2000 ms\n", ProcessCpuMs() - cpuBefore);

    // Play is accepted while covered, yet the state stays paused, and a newly opened clip starts
    // paused too.
    EXPECT_TRUE(VideoEnginePlay(engine_));
    EXPECT_TRUE(StateStays(kEnginePaused)) << "the user's play waits for the desktop";
    EXPECT_TRUE(VideoEngineOpen(engine_, TestMediaPath("moving-5s.mp4")));
    EXPECT_EQ(VideoEngineGetState(engine_), kEnginePaused) << "the next round waits too";

    // Restored to a small window, it no longer covers the screen, so playback resumes.
    cover.Show(SW_RESTORE);
    ASSERT_TRUE(StateBecomes(kEnginePlaying)) << "restored to a small window";
    ShowStageOnTop();
    EXPECT_TRUE(PictureMoves());

    cover.Show(SW_MAXIMIZE);
    ASSERT_TRUE(StateBecomes(kEnginePaused));
    cover.Close();
    ASSERT_TRUE(StateBecomes(kEnginePlaying)) << "closed";
    EXPECT_TRUE(PictureMoves());
}

TEST_F(CoverWatchTest, UserPauseStaysWhenTheDesktopShowsAgain) {
    // Paused by the user before the cover appears, the engine stays paused once the cover closes,
    // until the user plays it.
    ASSERT_TRUE(VideoEnginePause(engine_));
    CoveringProgram cover("maximised");
    ASSERT_NE(cover.window(), nullptr);
    PumpFor(500);
    cover.Close();
    EXPECT_TRUE(StateStays(kEnginePaused));
    EXPECT_FALSE(PictureMoves());

    EXPECT_TRUE(VideoEnginePlay(engine_));
    EXPECT_TRUE(StateBecomes(kEnginePlaying));
}

TEST_F(CoverWatchTest, OnlyWindowsThatHideTheDesktopPause) {
    struct Case {
        const char* mode;
        int state;
    };
    // Small and minimised-after-maximising windows leave playback running, while a full-screen
    // popup pauses it; every case must play again after its window closes.
    const Case cases[] = {
        {"small", kEnginePlaying},
        {"minimised-maximised", kEnginePlaying},
        {"fullscreen", kEnginePaused},
    };
    for (const Case& c : cases) {
        CoveringProgram cover(c.mode);
        ASSERT_NE(cover.window(), nullptr) << c.mode;
        if (c.state == kEnginePaused) {
            EXPECT_TRUE(StateBecomes(kEnginePaused)) << c.mode;
        } else {
            // Gives the watch time to look at the new window before checking that the state holds.
            PumpFor(500);
            EXPECT_TRUE(StateStays(kEnginePlaying)) << c.mode;
        }
        cover.Close();
        EXPECT_TRUE(StateBecomes(kEnginePlaying)) << c.mode;
    }
}

}  // namespace
