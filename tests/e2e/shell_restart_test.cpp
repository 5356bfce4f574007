// The shell ends and a new one starts while the program runs: the wallpaper's video
// window died with the old host and has to come back inside the new one, playing the
// entry that played before, and the tray icon the old shell lost comes back too.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <optional>

#include "e2e/program_setup.h"
#include "support/desktop_shell.h"
#include "support/open_files.h"
#include "support/test_media.h"
#include "support/wait.h"
#include "support/wine_version.h"
#include "support/user_input.h"

namespace {

constexpr int kStartTimeoutMs = 20000;

// The program's visible, full-screen window directly inside the shell's layer, with
// a picture window of the program inside it (an entry is open); NULL after the wait.
HWND WaitForVideoInHost(const DesktopShell& shell, DWORD pid) {
    HWND video = nullptr;
    WaitUntil(
        [&] {
            const HWND host = ShellWorkerW(shell.progman());
            video = host ? ChildOfProcess(host, pid) : nullptr;
            return video && IsWindowVisible(video) && CoversScreen(video) &&
                   ChildOfProcess(video, pid) != nullptr;
        },
        kStartTimeoutMs);
    return video && ChildOfProcess(video, pid) ? video : nullptr;
}

// The program's tray icon as the shell knows it: the library window's icon number 1.
NOTIFYICONDATAA TrayRecord(HWND owner) {
    NOTIFYICONDATAA record = {};
    record.cbSize = sizeof record;
    record.hWnd = owner;
    record.uID = 1;
    return record;
}

// Whether the shell's notification area holds the icon: a change of nothing succeeds
// exactly for an icon it holds.
bool TrayHasIcon(HWND owner) {
    NOTIFYICONDATAA record = TrayRecord(owner);
    return Shell_NotifyIconA(NIM_MODIFY, &record) != FALSE;
}

class ShellRestart : public testing::TestWithParam<const char*> {};

TEST_P(ShellRestart, VideoComesBackInsideTheNewShellsLayer) {
    if (!TestMediaExists("red-3s.mp4") || !TestMediaExists("green-20s.mp4"))
        GTEST_SKIP() << "no test clips";
    std::optional<DesktopShell> shell;
    shell.emplace(GetParam());
    ASSERT_NE(shell->progman(), nullptr);
    // The second entry lasts long enough to be still playing after the restart.
    const Text second = TestMediaPath("green-20s.mp4");
    ProgramSetup setup({TestMediaPath("red-3s.mp4"), second});
    WineReportedVersion version("OrvaWallpaper.exe", ReportedWindows::Windows10);
    RunningProgram program(setup.Exe());
    ASSERT_TRUE(program.started());
    // Start-up is over once the panel shows: the tray listens for the new shell.
    const HWND panel = WaitForPanel(program.pid(), kStartTimeoutMs);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(panel) != FALSE; }, kStartTimeoutMs));
    const HWND oldVideo = WaitForVideoInHost(*shell, program.pid());
    ASSERT_NE(oldVideo, nullptr) << "no video in the first shell's layer";

    // The user moves on to the second entry with the panel's next button.
    RECT rect;
    GetWindowRect(panel, &rect);
    UserClick({rect.left + 180 + 16, rect.top + 128 + 16});
    const Text process = HostProcessFolder(setup.Exe());
    ASSERT_TRUE(WaitUntil([&] { return HasFileOpen(process, second); }, 5000))
        << "the second entry did not start";
    // A shell that ends takes every notification icon with it.
    const HWND library = FindProcessWindow(program.pid(), nullptr, "ORVA_壁纸");
    ASSERT_TRUE(TrayHasIcon(library)) << "no tray icon before the restart";
    NOTIFYICONDATAA record = TrayRecord(library);
    ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &record));

    shell.reset();
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(oldVideo); }, 5000));
    shell.emplace(GetParam());
    ASSERT_NE(shell->progman(), nullptr);

    const HWND video = WaitForVideoInHost(*shell, program.pid());
    EXPECT_NE(video, nullptr) << "the video did not come back";
    EXPECT_NE(video, oldVideo);
    EXPECT_TRUE(WaitUntil([&] { return TrayHasIcon(library); }, 5000))
        << "the tray icon did not come back";
    EXPECT_TRUE(HasFileOpen(process, second)) << "the entry that played before is not playing";

    DWORD exitCode = 1;
    ASSERT_TRUE(EndWithHotkey(program, 10000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, ShellRestart, testing::Values("win10", "win11-24h2"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "win10" ? "Win10" : "Win11H24";
                         });

}  // namespace
