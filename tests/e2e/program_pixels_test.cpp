// The program started without any desktop shell, judged by what reaches the screen:
// its own desktop layer holds the video, under the panel and the library window.
#include <gtest/gtest.h>

#include <vector>

#include "e2e/own_desktop_program.h"
#include "e2e/screen_looks.h"
#include "support/test_media.h"
#include "support/wait.h"
#include "support/wine_version.h"
#include "support/user_input.h"

namespace {

class ProgramPixels : public OwnDesktopProgramTest {
  protected:
    void SetUp() override {
        for (const char* clip : {"red-1s.mp4", "green-1s.mp4", "blue-1s.mp4", "moving-5s.mp4"})
            if (!TestMediaExists(clip))
                GTEST_SKIP() << "no test clips";
        OwnDesktopProgramTest::SetUp();
    }

    // A click in the middle of a 32x32 panel button at `x`, `y` of the panel.
    void ClickPanelButton(int x, int y) {
        RECT rect;
        GetWindowRect(panel_, &rect);
        UserClick({rect.left + x + 16, rect.top + y + 16});
    }
};

TEST_F(ProgramPixels, LibraryPlaysInOrderSkippingMissingVideosAndWraps) {
    Start({TestMediaPath("red-1s.mp4"), TestMediaPath("no-such-clip.mp4"),
           TestMediaPath("green-1s.mp4"), TestMediaPath("blue-1s.mp4")});
    const std::vector<Shade> expected = {Shade::Red, Shade::Green, Shade::Blue, Shade::Red};
    const std::vector<Shade> seen = ShadesInTurn(expected.size(), 15000);
    EXPECT_EQ(seen, expected) << "seen: " << NamesOf(seen);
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
