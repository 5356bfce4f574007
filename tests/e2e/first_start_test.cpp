// A new user's first start: no library beside the program, so the program asks for
// a video before anything plays.
#include <windows.h>

#include <gtest/gtest.h>

#include "e2e/program_setup.h"
#include "platform/whole_file.h"
#include "support/program_runner.h"
#include "support/test_media.h"
#include "support/wait.h"
#include "support/wine_version.h"
#include "support/user_input.h"

namespace {

constexpr char kOpenDialogTitle[] = "添加视频文件:";

HWND TopVisibleWindowOf(DWORD pid) {
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == pid && IsWindowVisible(w))
            return w;
    }
    return nullptr;
}

bool IsRed(COLORREF c) {
    return GetRValue(c) > 180 && GetGValue(c) < 80 && GetBValue(c) < 80;
}

TEST(ProgramFirstStart, AddingTheFirstVideoStartsItAsTheWallpaper) {
    WineReportedVersion version("OrvaWallpaper.exe", ReportedWindows::Windows10);
    ProgramFolder folder;
    RunningProgram program(folder.Exe());
    ASSERT_TRUE(program.started());

    HWND open = WaitForProcessWindow(program.pid(), "#32770", kOpenDialogTitle, 20000);
    ASSERT_TRUE(open);
    ChooseFile(open, TestMediaPath("red-3s.mp4"));
    HWND dialog = WaitForProcessWindow(program.pid(), nullptr, "视频截图", 15000);
    ASSERT_TRUE(dialog) << "the add-video dialog did not appear";
    RECT at;
    GetWindowRect(dialog, &at);
    ASSERT_TRUE(WaitUntil([&] { return IsRed(ScreenPixel(at.left + 360, at.top + 230)); }, 15000))
        << "the preview shows the clip";
    // A user clicks once the dialog has come to the front. Under Wine without a window
    // manager the window that was active before the file dialog can be activated again
    // a moment after the new dialog shows (a late focus event), so wait until the
    // dialog has stayed in front for a second, as a user's eye would.
    ULONGLONG frontSince = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (TopVisibleWindowOf(program.pid()) != dialog)
                return (frontSince = 0), false;
            if (!frontSince)
                frontSince = GetTickCount64();
            return GetTickCount64() - frontSince >= 1000;
        },
        8000));
    // Click "保存截图" as a user would, again if a click went unnoticed.
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (IsWindow(dialog))
                UserClick({at.left + 652 + 32, at.top + 437 + 14});
            return WaitUntil([&] { return !IsWindow(dialog); }, 2000);
        },
        12000));

    // The dialog and the library window are at the top left; the panel bottom right.
    EXPECT_TRUE(WaitUntil([&] { return IsRed(ScreenPixel(1500, 300)); }, 15000))
        << "the new video plays as the wallpaper";
    const Text library = TextOf(ReadWholeFile(folder.File("spconfiguration_file.ini")));
    EXPECT_EQ(library.rfind("视频文件<" + TestMediaPath("red-3s.mp4") + ">视频图片<", 0), 0u)
        << library;
    EXPECT_TRUE(library.ends_with(">视频名称<red-3s>\r\n")) << library;
    EXPECT_EQ(library.find('\n'), library.size() - 1) << "exactly one record";

    SendKeyChord({VK_CONTROL, VK_MENU, VK_END});
    DWORD exitCode = 1;
    ASSERT_TRUE(program.WaitForExit(15000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
}

TEST(ProgramFirstStart, CancellingTheFirstAddEndsTheProgramQuietly) {
    WineReportedVersion version("OrvaWallpaper.exe", ReportedWindows::Windows10);
    ProgramFolder folder;
    RunningProgram program(folder.Exe());
    ASSERT_TRUE(program.started());

    HWND dialog = WaitForProcessWindow(program.pid(), "#32770", kOpenDialogTitle, 20000);
    ASSERT_TRUE(dialog) << "the open-file dialog did not appear";
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);

    DWORD exitCode = 1;
    ASSERT_TRUE(program.WaitForExit(15000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(GetFileAttributesA(folder.File("spconfiguration_file.ini").c_str()),
              INVALID_FILE_ATTRIBUTES)
        << "nothing is written when nothing was added";
}

}  // namespace
