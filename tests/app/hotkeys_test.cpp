/*
 * Checks global hotkey registration against real Windows hotkeys. Each test gets a fresh hidden
 * window whose class procedure, OwnProc, records the hotkey and user messages that reach it.
 * RegisterGlobalHotkey is expected to do three things on success: take the combination
 * system-wide, add a {window, id, handler} row to g_hotkeys, and, on the first success only, put
 * HotkeyWindowProc in front of the window's procedure, saving the old one in g_hotkeyPrevProc. The
 * router should send WM_HOTKEY for a known id to its handler and return that handler's result, and
 * pass everything else to the saved procedure.
 */
#include "app/hotkeys.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/handles.h"
#include "support/program_runner.h"
#include "support/wait.h"
#include "support/user_input.h"

namespace {

// Combinations nobody else on the test desktop uses.
constexpr UINT kModifiers = MOD_CONTROL | MOD_ALT | MOD_SHIFT;
// Two keys under the same modifiers, so one window can hold both at once and a probe can tell
// which of the two is still taken.
constexpr UINT kKeyA = VK_F7;
constexpr UINT kKeyB = VK_F8;

// One recorded message. lParam is not kept because the assertions compare only the window, the
// message and wParam.
struct Call {
    HWND window;
    UINT message;
    WPARAM wParam;
};

// What reached the window's own procedure and each handler.
std::vector<Call> g_ownCalls;
std::vector<Call> g_handlerACalls;
std::vector<Call> g_handlerBCalls;

LRESULT CALLBACK OwnProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only WM_HOTKEY and messages from WM_USER up are recorded, so creation and painting traffic
    // never lands in g_ownCalls.
    if (message == WM_HOTKEY || message >= WM_USER)
        g_ownCalls.push_back({window, message, wParam});
    // Defers to DefWindowProcA so that window creation and destruction behave normally.
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK HandlerA(HWND window, UINT message, WPARAM wParam, LPARAM) {
    g_handlerACalls.push_back({window, message, wParam});
    // Each handler returns a distinct result, so a test can see it come back through SendMessage:
    // WM_HOTKEY with id 2 must return 0xB.
    return 0xA;
}

LRESULT CALLBACK HandlerB(HWND window, UINT message, WPARAM wParam, LPARAM) {
    g_handlerBCalls.push_back({window, message, wParam});
    return 0xB;
}

HWND CreateTestWindow() {
    // The static lambda registers the class once per process. If registration fails, every later
    // call returns nullptr and SetUp's assertion fails.
    static const bool registered = [] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = OwnProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "HotkeyTestWindow";
        return RegisterClassA(&windowClass) != 0;
    }();
    if (!registered)
        return nullptr;
    return CreateWindowExA(WS_EX_TOOLWINDOW, "HotkeyTestWindow", "", WS_POPUP, 0, 0, 10, 10,
                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// Reads the window's current procedure, which subclassing replaces. Tests compare it with OwnProc
// or HotkeyWindowProc.
WNDPROC ProcOf(HWND window) {
    return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
}

// Whether `modifiers` + `key` is free for anyone: a probe registration on a window
// of its own, released at once.
bool CombinationFree(UINT modifiers, UINT key) {
    // The probe uses a window of its own, so registration fails whenever any window, including the
    // fixture's, already holds the combination.
    UniqueWindow probe(CreateTestWindow());
    if (!RegisterHotKey(probe.get(), 0x7F01, modifiers, key))
        return false;
    // Released before UniqueWindow destroys the probe, so a probe never keeps a combination taken.
    UnregisterHotKey(probe.get(), 0x7F01);
    return true;
}

class Hotkey : public testing::Test {
  protected:
    void SetUp() override {
        // g_hotkeys and the router state are globals shared by every test in the process, so each
        // test starts from an empty table.
        ClearHotkeys();
        g_ownCalls.clear();
        g_handlerACalls.clear();
        g_handlerBCalls.clear();
        window_.reset(CreateTestWindow());
        ASSERT_TRUE(window_);
    }
    void TearDown() override {
        window_.reset();  // releases its hotkeys
        ClearHotkeys();
    }
    HWND window() const { return window_.get(); }

  private:
    UniqueWindow window_;
};

TEST_F(Hotkey, IdZeroRegistersNothing) {
    // Id 0 is refused outright: no row, no router, and the combination stays free for everyone.
    EXPECT_FALSE(RegisterGlobalHotkey(window(), kModifiers, kKeyA, &HandlerA, 0));
    EXPECT_TRUE(g_hotkeys.empty());
    EXPECT_EQ(ProcOf(window()), &OwnProc);
    EXPECT_TRUE(CombinationFree(kModifiers, kKeyA));
}

TEST_F(Hotkey, FirstSuccessInstallsTheRouterLaterOnesKeepIt) {
    ASSERT_TRUE(RegisterGlobalHotkey(window(), kModifiers, kKeyA, &HandlerA, 1));
    EXPECT_EQ(ProcOf(window()), &HotkeyWindowProc);
    EXPECT_EQ(g_hotkeyPrevProc, &OwnProc);

    // A second success must not install the router again.
    ASSERT_TRUE(RegisterGlobalHotkey(window(), kModifiers, kKeyB, &HandlerB, 2));
    // Installing it twice would make the router its own previous procedure.
    EXPECT_EQ(g_hotkeyPrevProc, &OwnProc);
    ASSERT_EQ(g_hotkeys.size(), 2u);
    EXPECT_EQ(g_hotkeys[1].window, window());
    EXPECT_EQ(g_hotkeys[1].id, 2);
    EXPECT_EQ(g_hotkeys[1].handler, &HandlerB);
    EXPECT_FALSE(CombinationFree(kModifiers, kKeyA));
    EXPECT_FALSE(CombinationFree(kModifiers, kKeyB));
}

TEST_F(Hotkey, ReRegisteringAnIdFreesItsOldCombination) {
    ASSERT_TRUE(RegisterGlobalHotkey(window(), kModifiers, kKeyA, &HandlerA, 1));
    // Same window and same id with F8: F7 must be released and F8 held.
    ASSERT_TRUE(RegisterGlobalHotkey(window(), kModifiers, kKeyB, &HandlerA, 1));
    EXPECT_TRUE(CombinationFree(kModifiers, kKeyA));
    EXPECT_FALSE(CombinationFree(kModifiers, kKeyB));
    EXPECT_EQ(g_hotkeys.size(), 2u);  // the old row stays
    EXPECT_EQ(g_hotkeyPrevProc, &OwnProc);
}

TEST_F(Hotkey, TakenCombinationFailsAndTheNextSuccessInstallsTheRouter) {
    UniqueWindow other(CreateTestWindow());
    // Another window holds F7 first, so the fixture's registration of it must fail.
    ASSERT_TRUE(RegisterHotKey(other.get(), 0x7F02, kModifiers, kKeyA));

    EXPECT_FALSE(RegisterGlobalHotkey(window(), kModifiers, kKeyA, &HandlerA, 1));
    EXPECT_TRUE(g_hotkeys.empty());
    EXPECT_EQ(ProcOf(window()), &OwnProc);

    // The router's installation waits for a success, and the procedure it saves is still OwnProc.
    ASSERT_TRUE(RegisterGlobalHotkey(window(), kModifiers, kKeyB, &HandlerB, 2));
    EXPECT_EQ(ProcOf(window()), &HotkeyWindowProc);
    EXPECT_EQ(g_hotkeyPrevProc, &OwnProc);
}

TEST_F(Hotkey, RouterSendsKnownIdsToTheirHandlerAndTheRestOn) {
    ASSERT_TRUE(RegisterGlobalHotkey(window(), kModifiers, kKeyA, &HandlerA, 1));
    ASSERT_TRUE(RegisterGlobalHotkey(window(), kModifiers, kKeyB, &HandlerB, 2));

    // Id 2 belongs to HandlerB. Its 0xB comes back, and neither HandlerA nor OwnProc sees the
    // message.
    EXPECT_EQ(SendMessageA(window(), WM_HOTKEY, 2, 0), 0xB);
    ASSERT_EQ(g_handlerBCalls.size(), 1u);
    EXPECT_EQ(g_handlerBCalls[0].window, window());
    EXPECT_EQ(g_handlerBCalls[0].message, static_cast<UINT>(WM_HOTKEY));
    EXPECT_EQ(g_handlerBCalls[0].wParam, 2u);
    EXPECT_TRUE(g_handlerACalls.empty());
    EXPECT_TRUE(g_ownCalls.empty()) << "a handled hotkey went on to the window's procedure";

    // An unknown id and a non-hotkey message both go on to OwnProc, in the order they were sent.
    SendMessageA(window(), WM_HOTKEY, 7, 0);  // no such id
    SendMessageA(window(), WM_USER + 5, 1, 0);
    ASSERT_EQ(g_ownCalls.size(), 2u);
    EXPECT_EQ(g_ownCalls[0].message, static_cast<UINT>(WM_HOTKEY));
    EXPECT_EQ(g_ownCalls[0].wParam, 7u);
    EXPECT_EQ(g_ownCalls[1].message, static_cast<UINT>(WM_USER + 5));
    EXPECT_EQ(g_handlerACalls.size(), 0u);
    EXPECT_EQ(g_handlerBCalls.size(), 1u);
}

TEST_F(Hotkey, PressedChordReachesItsHandler) {
    // A real key press travels the full path: system hotkey, posted WM_HOTKEY, router, handler.
    // Because the message arrives through the queue, the test waits up to 5000 ms for it.
    ASSERT_TRUE(
        RegisterGlobalHotkey(window(), kHotkeyModifiers, VK_F10, &HandlerB, kHotkeyPlayPause));
    SendKeyChord({VK_CONTROL, VK_MENU, VK_F10});
    ASSERT_TRUE(WaitUntil([] { return !g_handlerBCalls.empty(); }, 5000));
    EXPECT_EQ(g_handlerBCalls[0].wParam, static_cast<WPARAM>(kHotkeyPlayPause));
    EXPECT_EQ(g_handlerBCalls[0].window, window());
}

}  // namespace
