// The release ZIP as a user meets it: tests/check_package.sh unpacks it into a fresh
// folder and names that folder in ORVA_PACKAGE_DIR. The program there is started as
// it is, beside the desktop stand-in, with one video in its library.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "e2e/program_setup.h"
#include "library/library_file.h"
#include "support/desktop_shell.h"
#include "support/program_runner.h"
#include "support/test_media.h"
#include "support/wait.h"
#include "support/wine_version.h"

namespace {

constexpr int kStartTimeoutMs = 30000;

TEST(ReleasePackage, UnpackedProgramShowsItsPanelBesideTheShellAndEndsByHotkey) {
    const char* unpacked = std::getenv("ORVA_PACKAGE_DIR");
    ASSERT_NE(unpacked, nullptr) << "run through tests/check_package.sh";
    ASSERT_TRUE(TestMediaExists("red-3s.mp4")) << "no test clips (ffmpeg missing at build time)";
    const Text folder = unpacked;
    const Text exe = folder + "\\OrvaWallpaper.exe";
    ASSERT_NE(GetFileAttributesA(exe.c_str()), INVALID_FILE_ATTRIBUTES) << exe;
    // The user's library: one video, the way the add-video flow would have left it.
    WriteFileText(folder + "\\spconfiguration_file.ini",
                  RecordLine({TestMediaPath("red-3s.mp4"), "", "红色"}));

    DesktopShell shell("win10");
    ASSERT_NE(shell.progman(), nullptr);
    WineReportedVersion version("OrvaWallpaper.exe", ReportedWindows::Windows10);
    RunningProgram program(exe);
    ASSERT_TRUE(program.started());

    const HWND panel = WaitForPanel(program.pid(), kStartTimeoutMs);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(panel) != FALSE; }, kStartTimeoutMs));
    RECT rect;
    GetWindowRect(panel, &rect);
    EXPECT_EQ(rect.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(rect.bottom - rect.top, 164);
    EXPECT_TRUE(WaitUntil(
        [&] {
            const HWND layer = ShellWorkerW(shell.progman());
            const HWND video = layer ? ChildOfProcess(layer, program.pid()) : nullptr;
            return video && CoversScreen(video);
        },
        kStartTimeoutMs))
        << "no video inside the shell's layer";

    DWORD exitCode = 1;
    ASSERT_TRUE(EndWithHotkey(program, 10000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
}

}  // namespace
