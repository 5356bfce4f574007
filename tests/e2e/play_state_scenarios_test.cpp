// Pause and resume as a user mixes them: the Ctrl+Alt+F10 hotkey and the panel's play
// button act on one state, and the button's picture always tells which, also when a
// step to another video comes after a pause. Judged on the screen: the moving clip
// stands still or moves, the button shows a triangle or bars.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "e2e/library_view.h"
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
        for (const char* clip : {"moving-5s.mp4", "blue-1s.mp4"})
            if (!TestMediaExists(clip))
                GTEST_SKIP() << "no test clips";
        OwnDesktopProgramTest::SetUp();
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
    ASSERT_NO_FATAL_FAILURE(Start({TestMediaPath("moving-5s.mp4")}));
    PauseThenResume(Gesture::Hotkey, Gesture::PlayButton);
    PauseThenResume(Gesture::PlayButton, Gesture::Hotkey);
}

// Paused, then another video comes: it plays, the button shows the bars, and one press
// of the hotkey freezes it. (The library: moving clip, moving clip, one second of blue.)
class StepAfterPause : public PlayStateScenario {
  public:  // the steps are taken by address
    POINT OnPanel(int x, int y) const {
        RECT rect;
        GetWindowRect(panel_, &rect);
        return {rect.left + x, rect.top + y};
    }
    void ClickNext() { UserClick(OnPanel(kNextButton.x, kNextButton.y)); }
    void ClickPrevious() { UserClick(OnPanel(kPreviousButton.x, kPreviousButton.y)); }
    void ChooseSecondItem() {
        HWND library = FindProcessWindow(program_->pid(), nullptr, "ORVA_壁纸");
        ASSERT_NE(library, nullptr);
        ASSERT_TRUE(BringLibraryToFront(library, OnPanel(108, 64)));
        UserClick(LibraryView(library).PictureMiddle(1));
    }
    // Next onto the one-second clip; its end brings the first entry back.
    void NextUntilTheShortClipEnds() {
        ClickNext();
        ASSERT_TRUE(WaitForShade(Shade::Blue, 5000)) << NameOf(WallpaperShade());
    }

    static constexpr POINT kPreviousButton = {4 + 16, 128 + 16};
    static constexpr POINT kNextButton = {180 + 16, 128 + 16};
};

TEST_F(StepAfterPause, WhatOpensThenPlaysAndOnePressFreezesIt) {
    ASSERT_NO_FATAL_FAILURE(Start({TestMediaPath("moving-5s.mp4"), TestMediaPath("moving-5s.mp4"),
                                   TestMediaPath("blue-1s.mp4")}));
    const struct {
        const char* what;
        void (StepAfterPause::*open)();
    } steps[] = {
        {"next", &StepAfterPause::ClickNext},
        {"previous", &StepAfterPause::ClickPrevious},
        {"a list choice", &StepAfterPause::ChooseSecondItem},
        {"the end of a one-second clip", &StepAfterPause::NextUntilTheShortClipEnds},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string("pause, then ") + step.what);
        ASSERT_TRUE(ShowsFace(PlayButtonFace::Bars, 3000)) << NameOf(PlayButtonFaceOn(panel_));
        Use(Gesture::Hotkey);
        ASSERT_TRUE(ShowsFace(PlayButtonFace::Triangle, 3000)) << NameOf(PlayButtonFaceOn(panel_));

        (this->*step.open)();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(PictureMoves()) << "the video that came does not play";
        EXPECT_TRUE(ShowsFace(PlayButtonFace::Bars, 3000)) << NameOf(PlayButtonFaceOn(panel_));

        Use(Gesture::Hotkey);
        EXPECT_TRUE(PictureStandsStill()) << "one press did not pause what plays";
        EXPECT_TRUE(ShowsFace(PlayButtonFace::Triangle, 3000)) << NameOf(PlayButtonFaceOn(panel_));
        Use(Gesture::Hotkey);  // playing again for the next step
    }
}

}  // namespace
