/*
 * Tests how the wallpaper code finds the window to draw behind the desktop icons.
 * ChooseDesktopHost and IsWindows7 are pure functions, so they are checked against hand-built
 * DesktopSnapshot tables of made-up handles. The remaining tests each create a DesktopShell in a
 * named mode ("win10", "win11-24h2", "silent", "hung") that puts up Progman and its windows. On
 * those real windows they run FindDesktopHost, ChooseEngineParent, EnumTopLevelWindows and
 * RefreshDesktop, checking parentage, z-order, timing and the show history. Small helpers walk the
 * z-order and poll for windows to appear or vanish.
 */
#include "wallpaper/desktop_host.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/handles.h"
#include "support/desktop_shell.h"
#include "support/wait.h"

namespace {

// Turns a small number into an HWND that is only ever compared, never passed to a window function,
// so the tables can name windows without creating any.
HWND Handle(std::uintptr_t n) {
    return reinterpret_cast<HWND>(n);
}

// Progman's handle in every table, kept apart from the small numbers so that no other row collides
// with it.
const HWND kProgman = Handle(0x100);

// One row of a snapshot: the window, its class and the parent it reports.
struct Record {
    HWND window;
    const char* className;
    HWND parent;
};

// Builds the parallel arrays the chooser reads: windows[i] and parents[i] describe the same
// window. childWorkerW stays null unless a case models a WorkerW inside Progman.
DesktopSnapshot Snapshot(HWND progman, std::initializer_list<Record> records,
                         HWND childWorkerW = nullptr) {
    DesktopSnapshot snapshot;
    snapshot.progman = progman;
    snapshot.progmanChildWorkerW = childWorkerW;
    for (const Record& r : records) {
        WindowInfo info;
        info.window = r.window;
        info.className = r.className;
        snapshot.windows.push_back(info);
        snapshot.parents.push_back(r.parent);
    }
    return snapshot;
}

// One table row: a label printed on failure, the input snapshot and the handle ChooseDesktopHost
// must return (null for none).
struct HostCase {
    const char* what;
    DesktopSnapshot snapshot;
    HWND expected;
};

// Trace of the first case: Handle(1) is a WorkerW with no parent, so it is skipped; Handle(2) has
// the wrong class; Handle(3) is the first WorkerW whose parent is kProgman and is returned before
// Handle(4). The child WorkerW is only a fallback: it wins when no top-level match exists and
// loses to one that does. With a null Progman, a WorkerW's null parent must not count as a match.
TEST(HostChoice, PicksTheShellLayerFromTheWindowList) {
    const HostCase cases[] = {
        {"first WorkerW owned by Progman wins over later ones and unowned ones",
         Snapshot(kProgman, {{Handle(1), "WorkerW", nullptr},
                             {Handle(2), "Shell_TrayWnd", kProgman},
                             {Handle(3), "WorkerW", kProgman},
                             {Handle(4), "WorkerW", kProgman},
                             {kProgman, "Progman", nullptr}}),
         Handle(3)},
        {"class must match exactly and case-sensitively",
         Snapshot(kProgman, {{Handle(1), "workerw", kProgman},
                             {Handle(2), "WorkerW2", kProgman},
                             {Handle(3), "Worker", kProgman}}),
         nullptr},
        {"WorkerW windows of another parent do not count",
         Snapshot(kProgman, {{Handle(1), "WorkerW", Handle(7)}}), nullptr},
        {"no WorkerW at all", Snapshot(kProgman, {{kProgman, "Progman", nullptr}}), nullptr},
        {"Windows 11 24H2: only Progman's child WorkerW",
         Snapshot(kProgman, {{Handle(1), "WorkerW", nullptr}}, Handle(9)), Handle(9)},
        {"a top-level WorkerW owned by Progman comes before the child one",
         Snapshot(kProgman, {{Handle(3), "WorkerW", kProgman}}, Handle(9)), Handle(3)},
        {"no Progman: an unowned WorkerW's NULL parent is no match",
         Snapshot(nullptr, {{Handle(1), "WorkerW", nullptr}}), nullptr},
        {"empty list", Snapshot(kProgman, {}), nullptr},
    };
    // EXPECT rather than ASSERT, so every case runs and each failure is labelled with its
    // description.
    for (const HostCase& c : cases)
        EXPECT_EQ(ChooseDesktopHost(c.snapshot), c.expected) << c.what;
}

// The match is on the whole string and is case-sensitive: a trailing space, a lower-case "w" and
// the empty string all fail.
TEST(HostChoice, OnlyTheExactNameWindows7TakesTheProgmanPath) {
    EXPECT_TRUE(IsWindows7("Windows 7"));
    for (const char* other :
         {"Windows 10", "Windows 11", "Windows Server 2008 R2", "Windows 7 ", "windows 7", ""})
        EXPECT_FALSE(IsWindows7(other)) << other;
}

// Hands every message to the default procedure, so the test window behaves like a plain window
// with no behaviour of its own.
LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProcA(w, m, wp, lp);
}

// A 60-character class name checks the 49-character cut; a title mixing non-ASCII and ASCII text
// checks that the title comes back unchanged.
TEST(DesktopHostList, RecordsEveryTopLevelWindowWithClassNamesCutTo49) {
    const Text longClass = "OrvaTest" + Text(52, 'L');  // 60 characters
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = PlainProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = longClass.c_str();
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    UniqueWindow window(CreateWindowExA(0, longClass.c_str(), "标题 title", WS_POPUP, 0, 0, 10, 10,
                                        nullptr, nullptr, windowClass.hInstance, nullptr));
    ASSERT_TRUE(window);

    std::vector<WindowInfo> list(3);  // old contents are replaced, not added to
    // The returned count must equal the list's new size, which also checks that the three starting
    // entries were dropped.
    const int count = EnumTopLevelWindows(list);
    EXPECT_EQ(count, static_cast<int>(list.size()));
    const WindowInfo* mine = nullptr;
    for (const WindowInfo& info : list) {
        // Every recorded window has a handle, not just the one this test made.
        EXPECT_NE(info.window, nullptr);
        if (info.window == window.get())
            mine = &info;
    }
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->processId, GetCurrentProcessId());
    EXPECT_EQ(mine->threadId, GetCurrentThreadId());
    EXPECT_EQ(mine->title, "标题 title");
    // Of the 60 characters, only the first 49 are kept.
    EXPECT_EQ(mine->className, longClass.substr(0, 49));
}

// The shell's windows as the stand-in makes them.

HWND FindChild(HWND parent, const char* className) {
    // The first child of `parent` with that class, or null when it has none.
    return FindWindowExA(parent, nullptr, className, nullptr);
}

// True only for a top-level window: its real parent is the desktop. GetParent can report an owner
// instead, which the Windows 10 test relies on.
bool HasTopLevelParent(HWND window) {
    return GetAncestor(window, GA_PARENT) == GetDesktopWindow();
}

// The top-level window just above `window` in the z-order.
HWND WindowAbove(HWND window) {
    return GetWindow(window, GW_HWNDPREV);
}

// Polls every 20 ms. The check after the loop catches a window that closed during the last sleep;
// a zero timeout skips the loop and checks once.
bool WaitUntilGone(HWND window, DWORD timeoutMs) {
    for (DWORD waited = 0; waited < timeoutMs; waited += 20) {
        if (!IsWindow(window))
            return true;
        Sleep(20);
    }
    return !IsWindow(window);
}

// True when `upper` lies above `lower` in the top-level z-order.
bool IsAbove(HWND upper, HWND lower) {
    // Walks upward from `lower` through windows of the same z-order list; false when `upper` is
    // below it or is not in that list.
    for (HWND w = GetWindow(lower, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) {
        if (w == upper)
            return true;
    }
    return false;
}

TEST(DesktopHostStandIn, Windows10GivesTheProgmanOwnedWorkerWBehindTheIcons) {
    DesktopShell shell("win10");
    ASSERT_NE(shell.progman(), nullptr) << DesktopShellPath();
    // A program's window shown before the layer is made stays above the desktop.
    UniqueWindow shown(CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "shown first",
                                       WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                       GetModuleHandleA(nullptr), nullptr));

    // The layer is asked for only after `shown` exists, so the test can check that the layer is
    // made without covering it.
    const HWND host = FindDesktopHost();
    ASSERT_NE(host, nullptr);
    char className[64] = {};
    GetClassNameA(host, className, sizeof(className));
    EXPECT_STREQ(className, "WorkerW");
    EXPECT_TRUE(HasTopLevelParent(host));
    // For this top-level window GetParent gives the owner, so together with the check above this
    // shows that Progman owns the host but does not contain it.
    EXPECT_EQ(GetParent(host), shell.progman());
    // The host itself must hold no icon view; the view belongs in the window just above it.
    EXPECT_EQ(FindChild(host, "SHELLDLL_DefView"), nullptr);
    // The icon view moved into the top-level WorkerW right above the host, and both
    // settle beneath the window shown before them (X may hand either the focus).
    EXPECT_TRUE(WaitUntil(
        [&] {
            // Polled because the icon view may not have moved yet when FindDesktopHost returns.
            const HWND icons = WindowAbove(host);
            return FindChild(icons, "SHELLDLL_DefView") && IsAbove(shown.get(), icons);
        },
        2000));
    // After the move, Progman no longer holds the icon view.
    EXPECT_EQ(FindChild(shell.progman(), "SHELLDLL_DefView"), nullptr);
    // Asking again finds the same layer rather than a new one.
    EXPECT_EQ(FindDesktopHost(), host);
}

// In this layout the host is a real child of Progman, found as its WorkerW child, and the icon
// view stays in Progman.
TEST(DesktopHostStandIn, Windows11H24GivesTheWorkerWInsideProgman) {
    DesktopShell shell("win11-24h2");
    ASSERT_NE(shell.progman(), nullptr) << DesktopShellPath();

    const HWND host = FindDesktopHost();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(GetAncestor(host, GA_PARENT), shell.progman());
    EXPECT_EQ(host, FindChild(shell.progman(), "WorkerW"));
    EXPECT_NE(FindChild(shell.progman(), "SHELLDLL_DefView"), nullptr);
}

struct NoLayerCase {
    const char* mode;
    DWORD minMs;
    DWORD maxMs;
};

TEST(DesktopHostStandIn, ShellWithoutWorkerWGivesNullWithinTheTimeOut) {
    // "silent" must give null within 500 ms; "hung" must take between 900 and 2000 ms, which shows
    // that an unresponsive Progman is waited on for a bounded time rather than skipped or waited
    // on forever.
    const NoLayerCase cases[] = {{"silent", 0, 500}, {"hung", 900, 2000}};
    for (const NoLayerCase& c : cases) {
        DesktopShell shell(c.mode);
        ASSERT_NE(shell.progman(), nullptr) << c.mode;
        const DWORD start = GetTickCount();
        EXPECT_EQ(FindDesktopHost(), nullptr) << c.mode;
        // Unsigned subtraction gives the right elapsed time even if the tick count wraps between
        // the two reads.
        const DWORD took = GetTickCount() - start;
        EXPECT_GE(took, c.minMs) << c.mode;
        EXPECT_LE(took, c.maxMs) << c.mode;
        // Without a host, the non-Windows 7 path also gives null.
        EXPECT_EQ(ChooseEngineParent("Windows 10"), nullptr) << c.mode;
    }
}

TEST(DesktopHostStandIn, NoShellGivesNullAtOnce) {
    // Precondition: no Progman may be running, or the timing checks below are meaningless.
    ASSERT_EQ(FindProgman(), nullptr) << "a Progman is running";
    const DWORD start = GetTickCount();
    EXPECT_EQ(FindDesktopHost(), nullptr);
    EXPECT_EQ(ChooseEngineParent("Windows 10"), nullptr);
    // Both calls together must finish within 500 ms, so the search gives up at once when there is
    // no Progman.
    EXPECT_LE(GetTickCount() - start, 500u);
}

TEST(DesktopHostStandIn, Windows7ClosesTheWorkerWAndTakesProgman) {
    DesktopShell shell("win10");
    ASSERT_NE(shell.progman(), nullptr);
    const HWND workerW = FindDesktopHost();
    ASSERT_NE(workerW, nullptr);

    // Only on Windows 7 is Progman itself the parent, and the WorkerW found above must then be
    // closed; the close is polled for up to 2 s.
    EXPECT_EQ(ChooseEngineParent("Windows 7"), shell.progman());
    EXPECT_TRUE(WaitUntilGone(workerW, 2000));
}

TEST(DesktopHostStandIn, OtherVersionsTakeTheWorkerW) {
    DesktopShell shell("win10");
    ASSERT_NE(shell.progman(), nullptr);
    const HWND workerW = FindDesktopHost();
    ASSERT_NE(workerW, nullptr);
    // Every other version string gets the same WorkerW handle back, and the window stays alive
    // afterwards.
    for (const char* version : {"Windows 10", "Windows 11", "Windows Server 2008 R2", "Windows 8"})
        EXPECT_EQ(ChooseEngineParent(version), workerW) << version;
    EXPECT_TRUE(IsWindow(workerW));
}

TEST(DesktopHostStandIn, RefreshHidesThenShowsTheHost) {
    DesktopShell shell("win10");
    ASSERT_NE(shell.progman(), nullptr);
    const HWND host = FindDesktopHost();
    ASSERT_NE(host, nullptr);
    // ShowHistory records events as decimal digits, 1 for a hide and 2 for a show, newest last.
    const ULONG_PTR before = ShowHistory(host);

    RefreshDesktop();
    // A hide then a show shifts two digits in: for example, a history of 12 becomes 1212.
    EXPECT_EQ(ShowHistory(host), before * 100 + 12) << "expected a hide (1) then a show (2)";
    EXPECT_TRUE(IsWindowVisible(host));
    // Refreshing keeps the same host rather than making a new one.
    EXPECT_EQ(FindDesktopHost(), host);
}

TEST(DesktopHostStandIn, RefreshWithoutAHostDoesNothing) {
    // The "silent" shell has no host, so RefreshDesktop has nothing to hide and show, and Progman
    // must stay visible.
    DesktopShell shell("silent");
    ASSERT_NE(shell.progman(), nullptr);
    RefreshDesktop();
    EXPECT_TRUE(IsWindowVisible(shell.progman()));
}

}  // namespace
