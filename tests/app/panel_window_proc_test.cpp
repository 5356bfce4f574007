#include <gtest/gtest.h>

#include "panel/panel_geometry.h"
#include "app/startup.h"
#include "platform/handles.h"

namespace {

constexpr int kPinnedLeft = 300;

int g_ownPositionChanges = 0;

LRESULT CALLBACK OwnProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_WINDOWPOSCHANGED)
        ++g_ownPositionChanges;
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreatePanelStandIn() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = OwnProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "PanelProcTestWindow";
    RegisterClassA(&windowClass);
    return CreateWindowExA(WS_EX_TOOLWINDOW, "PanelProcTestWindow", "", WS_POPUP, kPinnedLeft, 200,
                           kPanelWidth, kPanelCollapsedHeight, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

struct MoveCase {
    const char* what;
    RECT requested;  // left, top, width, height
    RECT expected;   // left, top, right, bottom
};

TEST(PanelWindowProc, KeepsLeftEdgeAndWidthButLetsTopAndHeightGo) {
    UniqueWindow panel(CreatePanelStandIn());
    ASSERT_TRUE(panel);
    g_panelLeft = kPinnedLeft;  // where start-up would have placed it
    InstallPanelWindowProc(panel.get());

    const MoveCase cases[] = {
        {"sideways", {500, 200, kPanelWidth, 164}, {300, 200, 516, 364}},
        {"wider", {300, 200, 400, 164}, {300, 200, 516, 364}},
        {"up", {300, 50, kPanelWidth, 164}, {300, 50, 516, 214}},
        {"taller", {300, 50, kPanelWidth, 387}, {300, 50, 516, 437}},
        {"everything", {10, 400, 90, 120}, {300, 400, 516, 520}},
    };
    for (const MoveCase& c : cases) {
        g_ownPositionChanges = 0;
        SetWindowPos(panel.get(), nullptr, c.requested.left, c.requested.top, c.requested.right,
                     c.requested.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
        RECT rect;
        GetWindowRect(panel.get(), &rect);
        EXPECT_EQ(rect.left, c.expected.left) << c.what;
        EXPECT_EQ(rect.top, c.expected.top) << c.what;
        EXPECT_EQ(rect.right, c.expected.right) << c.what;
        EXPECT_EQ(rect.bottom, c.expected.bottom) << c.what;
        EXPECT_GE(g_ownPositionChanges, 1) << c.what << ": the message stopped at the guard";
    }
}

}  // namespace
