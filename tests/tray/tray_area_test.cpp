#include <gtest/gtest.h>

#include <vector>

#include "tray/tray_icon.h"

namespace {

// Stand-ins for the shell's notification windows, so the toolbar search and the mouse
// sweep can be watched: the toolbar records where the simulated mouse went.
std::vector<POINT> g_moves;

LRESULT CALLBACK StandInProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEMOVE)
        g_moves.push_back({static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
    return DefWindowProcA(window, message, wParam, lParam);
}

// A top-level window of the first class with one child of each next class inside the
// previous one; the last is 7 x 5 pixels.
UniqueWindow StandInChain(const std::vector<const char*>& classes) {
    HWND top = nullptr, parent = nullptr;
    for (const char* name : classes) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = StandInProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = name;
        RegisterClassA(&windowClass);
        HWND window = CreateWindowExA(0, name, nullptr, parent ? WS_CHILD : WS_POPUP, 0, 0, 7, 5,
                                      parent, nullptr, windowClass.hInstance, nullptr);
        if (!top)
            top = window;
        parent = window;
    }
    return UniqueWindow(top);
}

TEST(TrayArea, SweepsTheToolbarRowByRowTwoPixelsApart) {
    if (FindWindowA("Shell_TrayWnd", nullptr) || FindWindowA("NotifyIconOverflowWindow", nullptr))
        GTEST_SKIP() << "a real taskbar is running";
    struct Case {
        std::vector<const char*> chain;
        bool overflow;
        bool found;
    };
    const Case cases[] = {
        {{"Shell_TrayWnd", "TrayNotifyWnd", "SysPager", "ToolbarWindow32"}, false, true},
        {{"Shell_TrayWnd", "TrayNotifyWnd", "ToolbarWindow32"}, false, false},
        {{"NotifyIconOverflowWindow", "ToolbarWindow32"}, true, true},
    };
    for (const Case& c : cases) {
        UniqueWindow chain = StandInChain(c.chain);
        const HWND toolbar =
            c.overflow ? TrayIcon::FindOverflowToolbar() : TrayIcon::FindTrayToolbar();
        EXPECT_EQ(toolbar != nullptr, c.found) << c.chain.size();
        g_moves.clear();
        TrayIcon::RefreshTrayArea(c.overflow);
        std::vector<POINT> expected;
        if (c.found)
            expected = {{2, 2}, {4, 2}, {6, 2}, {2, 4}, {4, 4}, {6, 4}};
        ASSERT_EQ(g_moves.size(), expected.size()) << c.chain.size();
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(g_moves[i].x, expected[i].x) << i;
            EXPECT_EQ(g_moves[i].y, expected[i].y) << i;
        }
    }
}

}  // namespace
