// Pause and resume as a user mixes them: the Ctrl+Alt+F10 hotkey and the panel's play
// button act on one state, and the button's picture always tells which. Judged on the
// screen: the moving clip stands still or moves, the button shows a triangle or bars.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "e2e/own_desktop_program.h"
#include "e2e/screen_looks.h"
#include "e2e/wallpaper_program.h"
#include "support/test_media.h"
#include "support/wait.h"
#include "support/wine_version.h"
#include "support/user_input.h"

namespace {

constexpr POINT kPlayButtonMiddle = {92 + 16, 128 + 16};

enum class Gesture { Hotkey, PlayButton };

const char* NameOf(Gesture gesture) {
    return gesture == Gesture::Hotkey ? "Ctrl+Alt+F10" : "the play button";
}

class PlayStateScenario : public OwnDesktopProgramTest {
  protected:
    void SetUp() override {
        if (!TestMediaExists("moving-5s.mp4"))
            GTEST_SKIP() << "no test clips";
        OwnDesktopProgramTest::SetUp();
        if (!HasFatalFailure())
            Start({TestMediaPath("moving-5s.mp4")});
    }

    void Use(Gesture gesture) {
        if (gesture == Gesture::Hotkey) {
            SendKeyChord({VK_CONTROL, VK_MENU, VK_F10});
            return;
        }
        RECT rect;
        GetWindowRect(panel_, &rect);
        UserClick({rect.left + kPlayButtonMiddle.x, rect.top + kPlayButtonMiddle.y});
    }

    bool ShowsFace(PlayButtonFace face, int timeoutMs) {
        return WaitUntil([&] { return PlayButtonFaceOn(panel_) == face; }, timeoutMs);
    }

    // The picture stands still: two looks 600 ms apart agree, and it stays so a while.
    bool PictureStandsStill() {
        std::vector<DWORD> still;
        const bool settled = WaitUntil(
            [&] {
                still = MovingBand();
                PumpMessages(600);
                return MovingBand() == still;
            },
            5000);
        return settled && !WaitUntil([&] { return MovingBand() != still; }, 1500);
    }

    bool PictureMoves() {
        const std::vector<DWORD> before = MovingBand();
        return WaitUntil([&] { return MovingBand() != before; }, 5000);
    }

    // Pauses with `pause`, then resumes with `resume`, checking picture and button.
    void PauseThenResume(Gesture pause, Gesture resume) {
        SCOPED_TRACE(std::string("pause by ") + NameOf(pause) + ", resume by " + NameOf(resume));
        ASSERT_TRUE(ShowsFace(PlayButtonFace::Bars, 3000)) << NameOf(PlayButtonFaceOn(panel_));
        ASSERT_TRUE(PictureMoves()) << "not playing before the pause";

        Use(pause);
        EXPECT_TRUE(ShowsFace(PlayButtonFace::Triangle, 3000)) << NameOf(PlayButtonFaceOn(panel_));
        EXPECT_TRUE(PictureStandsStill()) << "the picture kept moving";

        Use(resume);
        EXPECT_TRUE(ShowsFace(PlayButtonFace::Bars, 3000)) << NameOf(PlayButtonFaceOn(panel_));
        EXPECT_TRUE(PictureMoves()) << "did not resume";
    }
};

TEST_F(PlayStateScenario, HotkeyAndPlayButtonShareOneStateAndTheButtonShowsIt) {
    PauseThenResume(Gesture::Hotkey, Gesture::PlayButton);
    PauseThenResume(Gesture::PlayButton, Gesture::Hotkey);
}

}  // namespace
