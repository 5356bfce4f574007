// The program's ends as a user reaches them: the Ctrl+Alt+End hotkey, the panel's menu,
// the library list's menu, the tray icon's menu, and a first start whose add is
// cancelled. Each stops the wallpaper (the shell's layer is hidden and shown so the
// desktop repaints), lets go of what it holds in its stated order (the program writes
// the steps to the file ORVA_EXIT_STEPS names) and ends with exit code 0.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "e2e/library_view.h"
#include "e2e/program_setup.h"
#include "platform/whole_file.h"
#include "support/desktop_shell.h"
#include "support/environment.h"
#include "support/temp_dir.h"
#include "support/test_media.h"
#include "support/user_input.h"
#include "support/wait.h"
#include "support/wine_version.h"
#include "wallpaper_program.h"

namespace {

constexpr UINT kTrayCallbackMessage = 0x2DA5;
constexpr int kOpenSettings = 0, kExit = 2;  // items of every three-item menu
constexpr char kExitSteps[] = "wallpaper\nstore\nhotkeys\ntray icon\n";
constexpr ULONG_PTR kRefreshPair = 12;  // the layer hidden (1), then shown (2)

// The file the program writes its exit steps into, for the programs started while
// the object lives.
class ExitStepsFile {
  public:
    Text Steps() const { return TextOf(ReadWholeFile(path_)); }

  private:
    TempDir dir_;
    Text path_ = dir_.File("exit-steps.txt");
    ScopedEnvironment environment_{{{"ORVA_EXIT_STEPS", path_}}};
};

// The ways a user ends the running program.
struct Ending {
    const char* name;
    void (*end)(WallpaperProgram& program);
};

void PrintTo(const Ending& ending, std::ostream* os) {
    *os << ending.name;
}

void ChooseExit() {
    ASSERT_TRUE(WaitForMenu());
    ASSERT_TRUE(ChooseMenuItem(kExit));
}

const Ending kEndings[] = {
    {"Hotkey",
     [](WallpaperProgram&) {
         SendKeyChord({VK_CONTROL, VK_MENU, VK_END});
     }},
    {"PanelMenu",
     [](WallpaperProgram& program) {
         ASSERT_TRUE(RightClickForMenu(program.OnPanel(108, 64)));
         ChooseExit();
     }},
    {"LibraryListMenuWhichAlsoOpensSettings",
     [](WallpaperProgram& program) {
         HWND library = program.library();
         ASSERT_NE(library, nullptr);
         // The display box brings the library window to the front (under Wine the
         // stand-in desktop's layer may lie over it after the start).
         ASSERT_TRUE(BringLibraryToFront(library, program.OnPanel(108, 64)));
         RECT rect;
         GetWindowRect(library, &rect);
         const POINT emptySpace = {rect.right - 40, rect.bottom - 40};  // below the items
         ASSERT_TRUE(RightClickForMenu(emptySpace));
         ASSERT_TRUE(ChooseMenuItem(kOpenSettings));
         EXPECT_TRUE(program.WaitForUnfoldedPanel());
         ASSERT_TRUE(RightClickForMenu(emptySpace));
         ChooseExit();
     }},
    {"TrayIconsFormMenu",
     [](WallpaperProgram& program) {
         ASSERT_NE(program.library(), nullptr);
         PostMessageA(program.library(), kTrayCallbackMessage, 1, WM_RBUTTONUP);
         ChooseExit();
     }},
};

class ProgramExit : public testing::TestWithParam<Ending> {
  protected:
    void SetUp() override {
        if (!TestMediaExists("green-3s.mp4"))
            GTEST_SKIP() << "no test clips (ffmpeg missing at build time)";
        program_.emplace();
        ASSERT_TRUE(program_->ready()) << "the control panel did not come up";
        ASSERT_NE(program_->desktopHost(), nullptr);
    }

    ExitStepsFile steps_;
    std::optional<WallpaperProgram> program_;
};

TEST_P(ProgramExit, StopsTheWallpaperLetsGoInOrderAndEndsWithZero) {
    const ULONG_PTR historyBefore = ShowHistory(program_->desktopHost());
    GetParam().end(*program_);
    ASSERT_FALSE(HasFatalFailure());
    DWORD exitCode = 1;
    ASSERT_TRUE(program_->process().WaitForExit(10000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(ShowHistory(program_->desktopHost()), historyBefore * 100 + kRefreshPair)
        << "the wallpaper was stopped: the desktop layer was hidden and shown again";
    EXPECT_EQ(GetWindow(program_->desktopHost(), GW_CHILD), nullptr) << "no video left";
    EXPECT_EQ(steps_.Steps(), kExitSteps);
}

INSTANTIATE_TEST_SUITE_P(Ways, ProgramExit, testing::ValuesIn(kEndings),
                         [](const testing::TestParamInfo<Ending>& info) {
                             return std::string(info.param.name);
                         });

// A first start without a library: the program asks for a video; cancelled, it ends.
// The engine was placed behind the icons before the question, so it is stopped too.
TEST(ProgramExitAtFirstStart, CancelledAddStopsTheWallpaperAndEndsWithZero) {
    DesktopShell shell("win10");
    ASSERT_NE(shell.progman(), nullptr);
    WineReportedVersion version("OrvaWallpaper.exe", ReportedWindows::Windows10);
    ExitStepsFile steps;
    ProgramFolder folder;
    RunningProgram program(folder.Exe());
    ASSERT_TRUE(program.started());

    HWND dialog = WaitForProcessWindow(program.pid(), "#32770", "添加视频文件:", 20000);
    ASSERT_TRUE(dialog) << "the open-file dialog did not appear";
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    DWORD exitCode = 1;
    ASSERT_TRUE(program.WaitForExit(15000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    const HWND layer = ShellWorkerW(shell.progman());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(ShowHistory(layer) % 10000, kRefreshPair * 100 + kRefreshPair)
        << "placed (hidden and shown), then stopped (hidden and shown): " << ShowHistory(layer);
    EXPECT_EQ(GetWindow(layer, GW_CHILD), nullptr) << "no video left";
    EXPECT_EQ(steps.Steps(), kExitSteps);
}

}  // namespace
