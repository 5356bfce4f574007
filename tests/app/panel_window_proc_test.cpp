#include <gtest/gtest.h>

#include "panel/panel_geometry.h"
#include "app/startup.h"
#include "platform/handles.h"
#include "ui/designs.h"
#include "ui/window.h"

namespace {

constexpr int kPinnedLeft = 300;

// Counts the position changes that reach the window's own procedure. Reset before each case.
int g_ownPositionChanges = 0;

LRESULT CALLBACK OwnProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_WINDOWPOSCHANGED)
        ++g_ownPositionChanges;
    return DefWindowProcA(window, message, wParam, lParam);
}

// The RegisterClassA result is not checked: a repeat registration fails, but the class from the
// first one stays usable. The window is created at kPinnedLeft, matching g_panelLeft.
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
    // Stored in SetWindowPos's x, y, cx, cy order instead of as RECT edges.
    RECT requested;  // left, top, width, height
    RECT expected;   // left, top, right, bottom
};

TEST(PanelWindowProc, KeepsLeftEdgeAndWidthButLetsTopAndHeightGo) {
    UniqueWindow panel(CreatePanelStandIn());
    ASSERT_TRUE(panel);
    g_panelLeft = kPinnedLeft;  // where start-up would have placed it
    InstallPanelWindowProc(panel.get());

    // Worked example: "wider" asks for 400 wide at 300 and still ends at 300..516, a width of 216.
    // "taller" asks for 387 high at top 50 and gets a bottom of 50 + 387 = 437.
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
        // The guard rewrites the request but must not swallow the message.
        EXPECT_GE(g_ownPositionChanges, 1) << c.what << ": the message stopped at the guard";
    }
}

// Moved onto a monitor at 150 %, the panel takes the suggested rectangle: the pin
// neither puts it back at its old left edge nor narrows it to its 96-DPI width, and
// holds it at its new place and width from then on.
TEST(PanelWindowProc, APanelOnAMonitorOfAnotherScaleIsPinnedWhereWindowsPutsIt) {
    UiWindow panel(ControlPanelDesign(), {});
    ASSERT_TRUE(panel.Load(WindowMode::StartUp));
    panel.SetHeight(kPanelCollapsedHeight);
    g_panelLeft = panel.Left();
    // Installed by hand, with the previous procedure saved in g_panelPrevProc, and restored below
    // before the UiWindow is destroyed.
    g_panelPrevProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        panel.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PanelWindowProc)));

    // 324 x 246 is the collapsed 216 x 164 panel scaled by 144/96 = 1.5.
    RECT suggested = {600, 200, 924, 446};
    SendMessageW(panel.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    RECT rect;
    GetWindowRect(panel.Handle(), &rect);
    EXPECT_TRUE(EqualRect(&rect, &suggested))
        << rect.left << "," << rect.top << " " << rect.right - rect.left << "x"
        << rect.bottom - rect.top;
    // The new left edge of 600 and width of 324 are now the pinned values, so a move to 10 is
    // refused.
    panel.SetLeft(10);
    EXPECT_EQ(panel.Left(), 600);
    EXPECT_EQ(panel.Width(), 324);
    SetWindowLongPtrA(panel.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_panelPrevProc));
    g_panelPrevProc = nullptr;
}

}  // namespace
