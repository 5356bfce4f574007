// The control panel's display box, menu and settings area in the running program.
#include <gtest/gtest.h>

#include "app/settings.h"
#include "support/test_media.h"
#include "support/wait.h"
#include "support/user_input.h"
#include "ui/controls.h"
#include "ui/dpi.h"
#include "wallpaper_program.h"

namespace {

constexpr UINT kTrayCallbackMessage = 0x2DA5;

// Where the settings area's controls lie in the panel: the settings area 底线 at
// (1, 164), its volume row at (4, 4) holding the slider at (28, 4), 175 by 24; its
// display row at (4, 35) holding the two option buttons at (4, 4) and (104, 4).
constexpr int kSliderLeft = 1 + 4 + 28, kSliderMiddle = 164 + 4 + 4 + 12, kSliderWidth = 175;
constexpr POINT kShowOption = {1 + 4 + 4 + 50, 164 + 35 + 4 + 10};
constexpr POINT kHideOption = {1 + 4 + 104 + 47, 164 + 35 + 4 + 10};

POINT SliderPoint(const WallpaperProgram& program, int position) {
    return program.OnPanel(kSliderLeft + SliderKnobCentre(position, kSliderWidth, kDesignDpi),
                           kSliderMiddle);
}

TEST(PanelActions, SettingsAreaStoresVolumeAndVisibilityAtOnce) {
    if (!TestMediaExists("green-3s.mp4"))
        GTEST_SKIP() << "no test clips (ffmpeg missing at build time)";
    WallpaperProgram program;
    ASSERT_TRUE(program.ready());
    const RECT before = program.PanelRect();
    EXPECT_EQ(before.bottom - before.top, 164);

    // The panel menu from a right click on the display box; "打开设置" unfolds.
    POINT at = program.OnPanel(108, 64);
    ASSERT_TRUE(RightClickForMenu(at))
        << WindowAtPoint(at) << " program " << program.process().pid();
    ASSERT_TRUE(ChooseMenuItem(0));
    ASSERT_TRUE(program.WaitForUnfoldedPanel());
    const RECT unfolded = program.PanelRect();
    EXPECT_EQ(unfolded.left, before.left);
    EXPECT_EQ(unfolded.right - unfolded.left, 216);

    // The slider: a click stores its position, a drag the position where it ends.
    at = SliderPoint(program, 30);
    EXPECT_TRUE(ClickUntil(at, [&] { return program.Setting(kVolumeKey) == "30"; }))
        << program.Setting(kVolumeKey) << " after a click on " << WindowAtPoint(at) << " program "
        << program.process().pid();
    UserDrag(SliderPoint(program, 30), SliderPoint(program, 80));
    EXPECT_TRUE(WaitUntil([&] { return program.Setting(kVolumeKey) == "80"; }, 3000))
        << program.Setting(kVolumeKey);

    struct {
        POINT option;
        const char* stored;
    } options[] = {{kHideOption, "1"}, {kShowOption, "0"}, {kHideOption, "1"}};
    for (const auto& option : options) {
        at = program.OnPanel(option.option.x, option.option.y);
        EXPECT_TRUE(
            ClickUntil(at, [&] { return program.Setting(kPanelVisibilityKey) == option.stored; }))
            << "expected " << option.stored;
    }
    EXPECT_TRUE(IsWindowVisible(program.panel())) << "the panel stays until the next start";
}

TEST(PanelActions, DisplayBoxLeftClickShowsTheLibraryWindowInFront) {
    if (!TestMediaExists("green-3s.mp4"))
        GTEST_SKIP() << "no test clips (ffmpeg missing at build time)";
    WallpaperProgram program;
    ASSERT_TRUE(program.ready());
    HWND library = program.library();
    ASSERT_NE(library, nullptr);
    // The tray icon's left click hides a shown window.
    if (!IsWindowVisible(library))
        PostMessageA(library, kTrayCallbackMessage, 1, WM_LBUTTONUP);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(library) != FALSE; }, 3000));
    PostMessageA(library, kTrayCallbackMessage, 1, WM_LBUTTONUP);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(library); }, 3000));

    for (int click = 0; click < 2; ++click) {  // a second use leaves it shown
        const POINT at = program.OnPanel(108, 64);
        UserClick(at);
        EXPECT_TRUE(WaitUntil(
            [&] { return IsWindowVisible(library) && GetForegroundWindow() == library; }, 3000))
            << "click " << click << " on " << WindowAtPoint(at) << " program "
            << program.process().pid() << " foreground " << GetForegroundWindow();
    }
}

}  // namespace
