// Settings that live across starts, as a user meets them: the volume set on the slider
// shows on the slider at the next start; "隐藏该窗口" leaves the panel hidden from the
// next start on, the tray icon and the hotkeys still reach the program, and the end
// hotkey stops the wallpaper and gives the desktop back. Beside the desktop stand-in,
// so the shell's side (the video window in its layer, the layer's repaint) is seen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "e2e/program_setup.h"
#include "e2e/screen_looks.h"
#include "e2e/wallpaper_program.h"
#include "support/desktop_shell.h"
#include "support/test_media.h"
#include "support/wait.h"
#include "support/wine_version.h"
#include "support/user_input.h"
#include "ui/controls.h"
#include "ui/dpi.h"

namespace {

constexpr int kStartTimeoutMs = 20000;
constexpr UINT kTrayCallbackMessage = 0x2DA5;
constexpr int kOpenSettings = 0, kExit = 2;  // items of the three-item menus
constexpr POINT kDisplayBox = {108, 64};
// The volume slider in the panel: the settings area at (1, 164), its volume row at
// (4, 4), the slider at (28, 4) in the row, 175 by 24; the hide option in the display
// row at (4, 35), at (104, 4) in the row.
constexpr int kSliderLeft = 1 + 4 + 28, kSliderTop = 164 + 4 + 4, kSliderWidth = 175;
constexpr int kSliderMiddle = kSliderTop + 12;
constexpr POINT kHideOption = {1 + 4 + 104 + 47, 164 + 35 + 4 + 10};
constexpr int kSavedVolume = 30;

class RestartScenario : public testing::Test {
  protected:
    void SetUp() override {
        if (!TestMediaExists("red-3s.mp4"))
            GTEST_SKIP() << "no test clips";
        setup_.emplace(std::vector<Text>{TestMediaPath("red-3s.mp4")});
    }

    // Starts the program from its folder beside a fresh stand-in; once its video is
    // inside the shell's layer, start-up is over. (Under Wine a window that is shown
    // goes to the top, so the old stand-in's layer, hidden and shown by the last stop,
    // can lie over the new panel; the real shell's layer stays at the bottom.)
    void Start() {
        shell_.reset();
        shell_.emplace("win10");
        ASSERT_NE(shell_->progman(), nullptr);
        program_.emplace(setup_->Exe());
        ASSERT_TRUE(program_->started());
        panel_ = WaitForPanel(program_->pid(), kStartTimeoutMs);
        ASSERT_NE(panel_, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return VideoInLayer() != nullptr; }, kStartTimeoutMs))
            << "no video in the shell's layer";
        library_ = FindProcessWindow(program_->pid(), nullptr, "ORVA_壁纸");
        ASSERT_NE(library_, nullptr);
    }

    HWND VideoInLayer() const {
        const HWND layer = ShellWorkerW(shell_->progman());
        return layer ? ChildOfProcess(layer, program_->pid()) : nullptr;
    }

    POINT OnPanel(POINT at) const {
        RECT rect;
        GetWindowRect(panel_, &rect);
        return {rect.left + at.x, rect.top + at.y};
    }

    Text Setting(const char* key) const {
        return ReadSettingsValue(setup_->File("To_configure.ini"), kSettingsSection, key, "");
    }

    // The panel menu from the display box, then "打开设置"; the whole gesture once more
    // when the panel has not grown (under load a menu can open too late for the wait).
    void UnfoldSettings() {
        auto unfolded = [&] {
            RECT rect;
            GetWindowRect(panel_, &rect);
            return rect.bottom - rect.top == 387;
        };
        for (int attempt = 0; attempt < 2 && !unfolded(); ++attempt)
            if (RightClickForMenu(OnPanel(kDisplayBox)) && ChooseMenuItem(kOpenSettings))
                WaitUntil(unfolded, 3000);
        ASSERT_TRUE(unfolded()) << "the display box lies under "
                                << WindowAtPoint(OnPanel(kDisplayBox));
    }

    // Clicks at `at` of the panel until `key` holds `value`: a click just after a
    // menu closed can be lost under Wine, and a user clicks again when nothing moved.
    void ClickUntilStored(POINT at, const char* key, const Text& value) {
        bool stored = false;
        for (int attempt = 0; attempt < 2 && !stored; ++attempt) {
            UserClick(OnPanel(at));
            stored = WaitUntil([&] { return Setting(key) == value; }, 3000);
        }
        EXPECT_TRUE(stored) << key << " holds \"" << Setting(key) << "\" after clicks on "
                            << WindowAtPoint(OnPanel(at));
    }

    // Where the slider's knob stands, in the slider's own pixels; -1 when not found.
    int KnobCentreOnScreen() const {
        const POINT left = OnPanel({kSliderLeft, kSliderMiddle});
        const std::vector<DWORD> row = ScreenArea(left.x, left.y, kSliderWidth, 1);
        int first = -1, last = -1;
        for (int x = 0; x < kSliderWidth; ++x) {
            const DWORD p = row[x];
            const bool light =
                ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200;
            if (light && first < 0)
                first = x;
            if (light)
                last = x;
        }
        return first < 0 ? -1 : (first + last) / 2;
    }

    // Waits for the knob to stand at `volume` (the settings area paints a moment
    // after the panel has grown); its disc is an even number of pixels wide.
    void ExpectKnobAt(int volume) const {
        const int wanted = SliderKnobCentre(volume, kSliderWidth, kDesignDpi);
        EXPECT_TRUE(WaitUntil([&] { return std::abs(KnobCentreOnScreen() - wanted) <= 1; }, 3000))
            << "knob at " << KnobCentreOnScreen() << ", volume " << volume << " is at " << wanted;
    }

    // Ends the program with Ctrl+Alt+End: exit code 0, the video window gone from the
    // shell's layer and the layer hidden and shown, so the desktop repaints.
    void EndByHotkeyAndSeeTheDesktopBack() {
        const HWND layer = ShellWorkerW(shell_->progman());
        ASSERT_NE(layer, nullptr);
        const ULONG_PTR historyBefore = ShowHistory(layer);
        DWORD exitCode = 1;
        ASSERT_TRUE(EndWithHotkey(*program_, 10000, &exitCode));
        EXPECT_EQ(exitCode, 0u);
        EXPECT_EQ(ChildOfProcess(layer, program_->pid()), nullptr) << "a video window is left";
        EXPECT_EQ(ShowHistory(layer), historyBefore * 100 + 12)
            << "the layer was not hidden and shown once";
        EXPECT_TRUE(IsWindowVisible(layer));
        program_.reset();
    }

    WineReportedVersion version_{"OrvaWallpaper.exe", ReportedWindows::Windows10};
    std::optional<DesktopShell> shell_;
    std::optional<ProgramSetup> setup_;
    std::optional<RunningProgram> program_;
    HWND panel_ = nullptr;
    HWND library_ = nullptr;
};

TEST_F(RestartScenario, SavedVolumeShowsOnTheSliderAndTheHiddenPanelStaysHidden) {
    // First start: set the volume, end through the panel menu.
    Start();
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(panel_) != FALSE; }, kStartTimeoutMs));
    UnfoldSettings();
    ExpectKnobAt(100);  // a fresh folder: volume 100
    ClickUntilStored(
        {kSliderLeft + SliderKnobCentre(kSavedVolume, kSliderWidth, kDesignDpi), kSliderMiddle},
        kVolumeKey, std::to_string(kSavedVolume));
    ASSERT_TRUE(RightClickForMenu(OnPanel(kDisplayBox)));
    ASSERT_TRUE(ChooseMenuItem(kExit));
    DWORD exitCode = 1;
    ASSERT_TRUE(program_->WaitForExit(10000, &exitCode));
    EXPECT_EQ(exitCode, 0u);

    // Second start: the slider starts where the user left it; choose to hide the panel.
    Start();
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(panel_) != FALSE; }, kStartTimeoutMs));
    UnfoldSettings();
    ExpectKnobAt(kSavedVolume);
    ClickUntilStored(kHideOption, kPanelVisibilityKey, "1");
    EXPECT_TRUE(IsWindowVisible(panel_)) << "the panel stays until the next start";
    EndByHotkeyAndSeeTheDesktopBack();

    // Third start: no panel; the tray icon still shows the library window and opens
    // the menu, whose "打开设置" does not bring the panel back.
    Start();
    EXPECT_FALSE(WaitUntil([&] { return IsWindowVisible(panel_) != FALSE; }, 1500));
    const bool shownAtStart = IsWindowVisible(library_) != FALSE;
    PostMessageA(library_, kTrayCallbackMessage, 1, WM_LBUTTONUP);
    EXPECT_TRUE(
        WaitUntil([&] { return (IsWindowVisible(library_) != FALSE) != shownAtStart; }, 3000))
        << "the tray icon's click did not reach the library window";
    PostMessageA(library_, kTrayCallbackMessage, 1, WM_RBUTTONUP);
    ASSERT_TRUE(WaitForMenu());
    ASSERT_TRUE(ChooseMenuItem(kOpenSettings));
    EXPECT_FALSE(WaitUntil([&] { return IsWindowVisible(panel_) != FALSE; }, 1500));
    EXPECT_EQ(Setting(kVolumeKey), std::to_string(kSavedVolume));
    EndByHotkeyAndSeeTheDesktopBack();
}

}  // namespace
