// The program's ends through its menus, as a user reaches them: each stops the
// wallpaper (the shell's layer is hidden and shown so the desktop repaints) and ends
// the process with exit code 0.
#include <gtest/gtest.h>

#include "support/test_media.h"
#include "support/wait.h"
#include "support/user_input.h"
#include "wallpaper_program.h"

namespace {

constexpr UINT kTrayCallbackMessage = 0x2DA5;
constexpr int kOpenSettings = 0, kExit = 2;  // items of every three-item menu

class ProgramExit : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TestMediaExists("green-3s.mp4"))
            GTEST_SKIP() << "no test clips (ffmpeg missing at build time)";
        program = std::make_unique<WallpaperProgram>();
        ASSERT_TRUE(program->ready()) << "the control panel did not come up";
        ASSERT_NE(program->desktopHost(), nullptr);
        historyBefore = ShowHistory(program->desktopHost());
    }
    // Chooses "退出应用" in the menu that just opened and checks the program's end.
    void ExitThroughOpenMenu() {
        ASSERT_TRUE(WaitForMenu());
        ASSERT_TRUE(ChooseMenuItem(kExit));
        DWORD exitCode = 1;
        ASSERT_TRUE(program->process().WaitForExit(10000, &exitCode));
        EXPECT_EQ(exitCode, 0u);
        EXPECT_EQ(ShowHistory(program->desktopHost()), historyBefore * 100 + 12)
            << "the wallpaper was stopped: the desktop layer was hidden and shown again";
        EXPECT_EQ(GetWindow(program->desktopHost(), GW_CHILD), nullptr) << "no video left";
    }
    void RightClickOnDisplayBox() {
        const POINT at = program->OnPanel(108, 64);
        ASSERT_TRUE(RightClickForMenu(at));
    }

    std::unique_ptr<WallpaperProgram> program;
    ULONG_PTR historyBefore = 0;
};

TEST_F(ProgramExit, FromThePanelMenu) {
    RightClickOnDisplayBox();
    ExitThroughOpenMenu();
}

TEST_F(ProgramExit, FromTheLibraryListMenuWhichAlsoOpensSettings) {
    HWND library = program->library();
    ASSERT_NE(library, nullptr);
    // The display box brings the library window to the front (under Wine the stand-in
    // desktop's layer may lie over it after the start).
    const POINT box = program->OnPanel(108, 64);
    UserClick(box);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == library; }, 3000));
    RECT rect;
    GetWindowRect(library, &rect);
    // Empty list space, below the two items.
    ASSERT_TRUE(RightClickForMenu({rect.right - 40, rect.bottom - 40}));
    ASSERT_TRUE(ChooseMenuItem(kOpenSettings));
    EXPECT_TRUE(program->WaitForUnfoldedPanel());

    ASSERT_TRUE(RightClickForMenu({rect.right - 40, rect.bottom - 40}));
    ExitThroughOpenMenu();
}

TEST_F(ProgramExit, FromTheTrayIconsFormMenu) {
    ASSERT_NE(program->library(), nullptr);
    PostMessageA(program->library(), kTrayCallbackMessage, 1, WM_RBUTTONUP);
    ExitThroughOpenMenu();
}

}  // namespace
