// The program started without any desktop shell, judged by what reaches the screen:
// its own desktop layer holds the video, under the panel and the library window.
#include <gtest/gtest.h>

#include <vector>

#include "e2e/program_setup.h"
#include "e2e/screen_looks.h"
#include "support/test_media.h"
#include "support/wait.h"
#include "support/wine_version.h"

namespace {

constexpr int kStartTimeoutMs = 20000;

class ProgramPixels : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* clip : {"red-1s.mp4", "green-1s.mp4", "blue-1s.mp4", "moving-5s.mp4"})
            if (!TestMediaExists(clip))
                GTEST_SKIP() << "no test clips";
        ASSERT_EQ(FindWindowA("Progman", nullptr), nullptr) << "a desktop shell is running";
    }

    // Starts the program on `videos` and waits for its panel to show.
    void Start(const std::vector<Text>& videos) {
        setup_.emplace(videos);
        program_.emplace(setup_->Exe());
        ASSERT_TRUE(program_->started());
        panel_ = WaitForPanel(program_->pid(), kStartTimeoutMs);
        ASSERT_NE(panel_, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(panel_) != FALSE; }, kStartTimeoutMs));
    }

    void TearDown() override {
        if (!program_)
            return;
        DWORD exitCode = 1;
        EXPECT_TRUE(EndWithHotkey(*program_, 10000, &exitCode));
        EXPECT_EQ(exitCode, 0u);
    }

    // A click in the middle of a 32x32 panel button at `x`, `y` of the panel.
    void ClickPanelButton(int x, int y) {
        RECT rect;
        GetWindowRect(panel_, &rect);
        ClickAt(rect.left + x + 16, rect.top + y + 16);
    }

    WineReportedVersion version_{"OrvaWallpaper.exe", ReportedWindows::Windows10};
    std::optional<ProgramSetup> setup_;
    std::optional<RunningProgram> program_;
    HWND panel_ = nullptr;
};

TEST_F(ProgramPixels, LibraryPlaysInOrderSkippingMissingVideosAndWraps) {
    Start({TestMediaPath("red-1s.mp4"), TestMediaPath("no-such-clip.mp4"),
           TestMediaPath("green-1s.mp4"), TestMediaPath("blue-1s.mp4")});
    std::vector<Shade> seen;
    const std::vector<Shade> expected = {Shade::Red, Shade::Green, Shade::Blue, Shade::Red};
    WaitUntil(
        [&] {
            const Shade now = WallpaperShade();
            if (now != Shade::Black && now != Shade::Other && (seen.empty() || seen.back() != now))
                seen.push_back(now);
            return seen.size() >= expected.size();
        },
        15000);
    std::string order;
    for (Shade s : seen)
        order += std::string(NameOf(s)) + " ";
    ASSERT_GE(seen.size(), expected.size()) << "seen: " << order;
    EXPECT_EQ(std::vector<Shade>(seen.begin(), seen.begin() + 4), expected) << "seen: " << order;
}

TEST_F(ProgramPixels, PlayPauseHotkeyFreezesAndResumesThePicture) {
    Start({TestMediaPath("moving-5s.mp4")});
    std::vector<DWORD> before = MovingBand();
    ASSERT_TRUE(WaitUntil([&] { return MovingBand() != before; }, 10000)) << "nothing moves";

    SendKeyChord({VK_CONTROL, VK_MENU, VK_F10});
    // Paused once two looks 600 ms apart agree; then it must stay still for a while.
    std::vector<DWORD> still;
    ASSERT_TRUE(WaitUntil(
        [&] {
            still = MovingBand();
            PumpMessages(600);
            return MovingBand() == still;
        },
        5000))
        << "the picture kept moving";
    EXPECT_FALSE(WaitUntil([&] { return MovingBand() != still; }, 1500)) << "moved while paused";

    SendKeyChord({VK_CONTROL, VK_MENU, VK_F10});
    EXPECT_TRUE(WaitUntil([&] { return MovingBand() != still; }, 5000)) << "did not resume";
}

TEST_F(ProgramPixels, PreviousAndNextButtonsStepWithWrapAroundUnderThePanel) {
    Start(
        {TestMediaPath("red-3s.mp4"), TestMediaPath("green-3s.mp4"), TestMediaPath("blue-3s.mp4")});
    ASSERT_TRUE(WaitForShade(Shade::Red, 10000)) << NameOf(WallpaperShade());

    // The panel lies above the video layer: its own pixels, not the video's.
    RECT panel;
    GetWindowRect(panel_, &panel);
    for (const POINT& p : {POINT{60, 144}, POINT{150, 144}, POINT{108, 60}})
        EXPECT_NE(ShadeOf(ScreenPixel(panel.left + p.x, panel.top + p.y)), Shade::Red)
            << "panel point " << p.x << "," << p.y;

    constexpr int kPrevious = 4, kNext = 180, kButtonTop = 128;
    const struct {
        int button;
        Shade expected;
    } steps[] = {
        {kNext, Shade::Green},     {kNext, Shade::Blue},
        {kNext, Shade::Red},       // from the last back to the first
        {kPrevious, Shade::Blue},  // from the first back to the last
        {kPrevious, Shade::Green},
    };
    for (const auto& step : steps) {
        ClickPanelButton(step.button, kButtonTop);
        // Well within the 3 s clip: the click, not the clip's end, moved it.
        EXPECT_TRUE(WaitForShade(step.expected, 2000))
            << "wanted " << NameOf(step.expected) << ", shows " << NameOf(WallpaperShade());
    }
}

}  // namespace
