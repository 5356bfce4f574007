// The program started beside the desktop stand-in, as on a Windows desktop with its
// shell: where the video goes, the desktop refresh, the panel, and the end by hotkey.
#include <gtest/gtest.h>

#include <optional>

#include "panel/panel_geometry.h"
#include "panel/taskbar.h"
#include "e2e/program_setup.h"
#include "support/desktop_shell.h"
#include "support/test_media.h"
#include "support/wait.h"
#include "support/wine_version.h"

namespace {

// Bound for the panel to appear or show and for the video window to show in its host.
constexpr int kStartTimeoutMs = 20000;

// Which window each case expects to parent the video: a WorkerW (owned or child, found alike by
// ShellWorkerW) or Progman itself.
enum class Host { OwnedWorkerW, ChildWorkerW, Progman };

HWND ExpectedHost(Host host, HWND progman) {
    return host == Host::Progman ? progman : ShellWorkerW(progman);
}

// The last `digits` decimal digits of a WorkerW's hide (1) / show (2) history.
ULONG_PTR LastSteps(HWND workerW, int digits) {
    // 10 to the power of `digits`: with 2 digits a history of 1212 gives 12.
    ULONG_PTR modulus = 1;
    for (int i = 0; i < digits; ++i)
        modulus *= 10;
    return ShowHistory(workerW) % modulus;
}

void ExpectPanelAtBottomRight(HWND panel) {
    ASSERT_TRUE(IsWindowVisible(panel));
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    // The panel's bottom edge lies at the taskbar's top.
    const int bottom = GetSystemMetrics(SM_CYSCREEN) - GetTaskbarHeight();
    RECT rect;
    GetWindowRect(panel, &rect);
    EXPECT_EQ(rect.left, screenWidth - kPanelWidth);
    EXPECT_EQ(rect.right, screenWidth);
    EXPECT_EQ(rect.top, bottom - kPanelCollapsedHeight);
    EXPECT_EQ(rect.bottom, bottom);
    // The extended style must be exactly WS_EX_NOACTIVATE, with no other extended bit.
    EXPECT_EQ(GetWindowLongPtrA(panel, GWL_EXSTYLE), WS_EX_NOACTIVATE);
}

// The panel window stays hidden once start-up is over.
void ExpectPanelStaysHidden(const RunningProgram& program) {
    const HWND panel = WaitForPanel(program.pid(), kStartTimeoutMs);
    ASSERT_NE(panel, nullptr);
    // WaitUntil failing means the panel never turned visible during 1.5 s.
    EXPECT_FALSE(WaitUntil([&] { return IsWindowVisible(panel) != FALSE; }, 1500));
}

struct StartCase {
    const char* name;
    const char* shellMode;
    ReportedWindows windows;
    std::optional<Text> panelVisibility;  // none: no settings file
    Host host;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgramShell : public testing::TestWithParam<StartCase> {};

TEST_P(ProgramShell, VideoBehindTheIconsPanelPlacedAndEndKeyStops) {
    const StartCase& c = GetParam();
    if (!TestMediaExists("red-3s.mp4"))
        GTEST_SKIP() << "no test clips";
    DesktopShell shell(c.shellMode);
    ASSERT_NE(shell.progman(), nullptr);
    ProgramSetup setup({TestMediaPath("red-3s.mp4")}, c.panelVisibility);
    WineReportedVersion version("OrvaWallpaper.exe", c.windows);
    RunningProgram program(setup.Exe());
    ASSERT_TRUE(program.started());

    HWND host = nullptr;
    HWND video = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            // Looked up again on every poll, since the host window may appear only after start-up
            // begins.
            host = ExpectedHost(c.host, shell.progman());
            video = host ? ChildOfProcess(host, program.pid()) : nullptr;
            // Found as soon as it exists; CreateWindowEx shows it a moment later.
            return video && IsWindowVisible(video);
        },
        kStartTimeoutMs))
        << "no visible window of the program inside the host";
    char videoClass[64] = {};
    GetClassNameA(video, videoClass, sizeof videoClass);
    EXPECT_TRUE(CoversScreen(video)) << videoClass;

    if (c.host == Host::Progman) {
        // The Windows 7 road closes the shell's layer instead of refreshing it.
        EXPECT_TRUE(WaitUntil([&] { return ShellWorkerW(shell.progman()) == nullptr; }, 5000));
    } else {
        // The start ends with a hide (1) then a show (2) of the WorkerW.
        EXPECT_TRUE(WaitUntil([&] { return LastSteps(host, 2) == 12; }, 5000))
            << "history " << ShowHistory(host);
    }

    // An empty value is neither missing nor "0", so the Win7EmptyVisibility case expects the panel
    // hidden.
    if (!c.panelVisibility || *c.panelVisibility == "0") {
        const HWND panel = WaitForPanel(program.pid(), kStartTimeoutMs);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(panel) != FALSE; }, kStartTimeoutMs));
        ExpectPanelAtBottomRight(panel);
    } else {
        ExpectPanelStaysHidden(program);
    }

    // Starts non-zero so an exit code never written fails the check below.
    DWORD exitCode = 1;
    ASSERT_TRUE(EndWithHotkey(program, 10000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    // Stopping hides and shows the layer so that the static wallpaper comes back.
    const HWND layer = ShellWorkerW(shell.progman());
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(IsWindowVisible(layer));
    // On the Progman road only the stop's hide and show are expected last (12); on the WorkerW
    // roads the start's refresh precedes them (1212).
    EXPECT_EQ(LastSteps(layer, c.host == Host::Progman ? 2 : 4),
              c.host == Host::Progman ? 12u : 1212u)
        << "history " << ShowHistory(layer);
}

// The second case runs a 24H2-style shell while Windows 10 is reported; the third reports Windows
// 7 on a Windows 10 shell.
const StartCase kStarts[] = {
    {"Win10", "win10", ReportedWindows::Windows10, std::nullopt, Host::OwnedWorkerW},
    {"Win11H24HiddenPanel", "win11-24h2", ReportedWindows::Windows10, Text("1"),
     Host::ChildWorkerW},
    {"Win7EmptyVisibility", "win10", ReportedWindows::Windows7, Text(""), Host::Progman},
};

std::string StartName(const testing::TestParamInfo<StartCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Starts, ProgramShell, testing::ValuesIn(kStarts), StartName);

TEST(ProgramShellSilent, NoLayerOfferedMeansNoWindowOverTheDesktop) {
    if (!TestMediaExists("red-3s.mp4"))
        GTEST_SKIP() << "no test clips";
    // A shell that offers no wallpaper layer.
    DesktopShell shell("silent");
    ASSERT_NE(shell.progman(), nullptr);
    ProgramSetup setup({TestMediaPath("red-3s.mp4")});
    WineReportedVersion version("OrvaWallpaper.exe", ReportedWindows::Windows10);
    RunningProgram program(setup.Exe());
    const HWND panel = WaitForPanel(program.pid(), kStartTimeoutMs);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(panel) != FALSE; }, kStartTimeoutMs));

    // Passed through the LPARAM, since the captureless lambda must convert to a plain callback.
    struct Search {
        DWORD pid;
        int covering;
    } search{program.pid(), 0};
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto* s = reinterpret_cast<Search*>(context);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            // Counts each visible, screen-covering top-level window of the program.
            if (owner == s->pid && IsWindowVisible(window) && CoversScreen(window))
                ++s->covering;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    EXPECT_EQ(search.covering, 0);
    // Nor may the program put a window directly inside Progman.
    EXPECT_EQ(ChildOfProcess(shell.progman(), program.pid()), nullptr);

    DWORD exitCode = 1;
    ASSERT_TRUE(EndWithHotkey(program, 10000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
}

}  // namespace
