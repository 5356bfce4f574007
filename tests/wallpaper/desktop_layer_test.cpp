/*
 * Tests the wallpaper layer window used when no Progman is running: EnsureDesktopLayer makes it,
 * DesktopLayerWindow reports it and DestroyDesktopLayer removes it. The fixture requires that no
 * Progman exists and destroys the layer after each test, so each test starts with none. The tests
 * check that the layer covers the primary screen, takes no input, focus or taskbar button, stays
 * below other windows whatever raises it, and takes its children and hidden owner with it when
 * destroyed.
 */
#include "wallpaper/desktop_layer.h"

#include <gtest/gtest.h>

#include "platform/handles.h"
#include "wallpaper/desktop_host.h"

namespace {

// Runs without any shell on the desktop, as under plain Wine.
class DesktopLayer : public ::testing::Test {
  protected:
    // With a Progman present the layer path would not be the one exercised, so the test stops
    // here.
    void SetUp() override { ASSERT_EQ(FindProgman(), nullptr) << "a Progman is running"; }
    // Runs even after a failed assertion, so a layer never carries over into the next test.
    void TearDown() override { DestroyDesktopLayer(); }
};

// True only when every bit in `bits` is set, not just some of them.
bool HasStyle(HWND window, int index, LONG_PTR bits) {
    return (GetWindowLongPtrA(window, index) & bits) == bits;
}

TEST_F(DesktopLayer, CoversThePrimaryScreenAndTakesNoInputFocusOrTaskbarButton) {
    const HWND layer = EnsureDesktopLayer();
    ASSERT_NE(layer, nullptr);
    // A second call returns the existing layer instead of making another.
    EXPECT_EQ(EnsureDesktopLayer(), layer);
    EXPECT_EQ(DesktopLayerWindow(), layer);

    RECT rect = {};
    GetWindowRect(layer, &rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    // The layer spans exactly the primary screen, from its top-left corner.
    EXPECT_EQ(rect.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(rect.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_TRUE(IsWindowVisible(layer));
    // WS_DISABLED keeps mouse and keyboard input from the layer.
    EXPECT_TRUE(HasStyle(layer, GWL_STYLE, WS_POPUP | WS_DISABLED));
    EXPECT_FALSE(HasStyle(layer, GWL_STYLE, WS_CAPTION));
    EXPECT_FALSE(HasStyle(layer, GWL_STYLE, WS_THICKFRAME));
    // No activation and a tool-window style, with no WS_EX_APPWINDOW to force a taskbar button
    // back.
    EXPECT_TRUE(HasStyle(layer, GWL_EXSTYLE, WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW));
    EXPECT_FALSE(HasStyle(layer, GWL_EXSTYLE, WS_EX_APPWINDOW));
    EXPECT_FALSE(HasStyle(layer, GWL_EXSTYLE, WS_EX_TOPMOST));
    // Owned by a hidden window of ours: owned windows get no taskbar button.
    const HWND owner = GetWindow(layer, GW_OWNER);
    ASSERT_NE(owner, nullptr);
    EXPECT_FALSE(IsWindowVisible(owner));
    DWORD ownerProcess = 0;
    GetWindowThreadProcessId(owner, &ownerProcess);
    // The owner belongs to this process and is hidden, so it shows neither a window nor a button.
    EXPECT_EQ(ownerProcess, GetCurrentProcessId());
    EXPECT_NE(GetForegroundWindow(), layer);
    // HTTRANSPARENT sends a click at any point to whatever lies beneath the layer.
    EXPECT_EQ(SendMessageA(layer, WM_NCHITTEST, 0, MAKELPARAM(100, 100)), HTTRANSPARENT);
}

bool IsBelow(HWND lower, HWND upper) {
    // Walks downward from `upper`; false when `lower` is above it or not in the same z-order list.
    for (HWND w = GetWindow(upper, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == lower)
            return true;
    }
    return false;
}

TEST_F(DesktopLayer, StaysBelowWindowsWhateverTriesToRaiseIt) {
    const HWND layer = EnsureDesktopLayer();
    ASSERT_NE(layer, nullptr);
    UniqueWindow other(CreateWindowExA(0, "STATIC", "above", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50,
                                       50, 200, 100, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(other);
    // Precondition: a fresh window starts above the layer.
    ASSERT_TRUE(IsBelow(layer, other.get()));

    const UINT flags = SWP_NOMOVE | SWP_NOSIZE;
    // Each way of raising is tried in turn, and after each the layer must still be below `other`.
    SetWindowPos(layer, HWND_TOP, 0, 0, 0, 0, flags);
    EXPECT_TRUE(IsBelow(layer, other.get())) << "HWND_TOP";
    SetWindowPos(layer, HWND_TOPMOST, 0, 0, 0, 0, flags);
    EXPECT_TRUE(IsBelow(layer, other.get())) << "HWND_TOPMOST";
    // Even a topmost request must not leave the layer marked topmost.
    EXPECT_FALSE(HasStyle(layer, GWL_EXSTYLE, WS_EX_TOPMOST));
    BringWindowToTop(layer);
    EXPECT_TRUE(IsBelow(layer, other.get())) << "BringWindowToTop";
    ShowWindow(layer, SW_SHOW);
    EXPECT_TRUE(IsBelow(layer, other.get())) << "ShowWindow";
}

TEST_F(DesktopLayer, GoesAwayWithTheVideoWindowInsideIt) {
    const HWND layer = EnsureDesktopLayer();
    ASSERT_NE(layer, nullptr);
    // The engine puts its video window in the layer as a child.
    const HWND video = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 320, 240,
                                       layer, nullptr, nullptr, nullptr);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(GetParent(video), layer);

    // Read before destroying, since the layer can no longer be asked once it is gone.
    const HWND owner = GetWindow(layer, GW_OWNER);
    DestroyDesktopLayer();
    EXPECT_FALSE(IsWindow(layer));
    EXPECT_FALSE(IsWindow(video));
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_EQ(DesktopLayerWindow(), nullptr);
    // The second call finds no layer and must do nothing.
    DestroyDesktopLayer();  // twice is harmless

    // A later start makes a fresh one.
    const HWND again = EnsureDesktopLayer();
    EXPECT_NE(again, nullptr);
    EXPECT_TRUE(IsWindow(again));
}

}  // namespace
