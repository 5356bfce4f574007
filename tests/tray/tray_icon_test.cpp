/*
 * Drives TrayIcon against a real owner window. Add and Remove talk to the shell, and SetIcon
 * decodes ICO bytes built by the fixture. AttachToWindow subclasses the owner so that tray
 * callbacks, the TaskbarCreated broadcast and the owner's destruction reach a handler before, or
 * instead of, the owner's procedure. OwnerProc and RecordEvent both append to g_seen, so a test
 * can read who saw which message and in what order. SetUp makes a fresh owner and clears g_seen;
 * Add must come before AttachToWindow or Remove for either to act.
 */
#include "tray/tray_icon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "ico_fixture.h"

namespace {

// What the program's handler and the owner's own procedure saw, in order.
enum class Seen { Handler, Owner };
// Shared by the free callbacks, which cannot reach the fixture. SetUp clears it after the window
// is created, so creation messages are not counted.
std::vector<std::pair<Seen, UINT>> g_seen;

// Given to AttachToWindow as the handler; it receives either the icon notification or a TrayEvent
// code.
void RecordEvent(int code) {
    g_seen.push_back({Seen::Handler, static_cast<UINT>(code)});
}

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    g_seen.push_back({Seen::Owner, message});
    return DefWindowProcA(window, message, wParam, lParam);
}

// Behaves like OwnerProc but has a different address, so a test can tell whether Remove puts back
// the procedure it replaced or leaves a later one in place.
LRESULT CALLBACK LaterSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return OwnerProc(window, message, wParam, lParam);
}

LONG_PTR AsLong(WNDPROC proc) {
    return reinterpret_cast<LONG_PTR>(proc);
}

class TrayIconTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = OwnerProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "OrvaTrayTestOwner";
        RegisterClassA(&windowClass);  // fails harmlessly when an earlier test registered it
        // The window is never shown; its procedure is what the tray subclasses.
        owner.reset(CreateWindowExA(0, "OrvaTrayTestOwner", "tray owner", WS_OVERLAPPEDWINDOW, 0, 0,
                                    100, 100, nullptr, nullptr, windowClass.hInstance, nullptr));
        ASSERT_TRUE(owner);
        g_seen.clear();
    }

    // Counts exact (who, message) pairs, so the same message seen by the handler and by the owner
    // is counted separately.
    int Count(Seen who, UINT what) const {
        return static_cast<int>(
            std::count(g_seen.begin(), g_seen.end(), std::make_pair(who, what)));
    }
    // The current window procedure; comparing it with OwnerProc shows whether a subclass is
    // installed.
    LONG_PTR Procedure() const { return GetWindowLongPtrA(owner.get(), GWLP_WNDPROC); }

    UniqueWindow owner;
    TrayIcon tray;  // goes first, while the owner still exists
};

TEST_F(TrayIconTest, AddShowsTheIconOnlyForAWindow) {
    // With no window, Add fails before touching the record, which keeps its zero cbSize.
    EXPECT_FALSE(tray.Add(nullptr, {}, "ORVA_壁纸"));
    EXPECT_EQ(tray.record().cbSize, 0u);  // nothing changed

    // Without icon data the owner's small icon is shown, or none when it has none.
    EXPECT_TRUE(tray.Add(owner.get(), {}, "ORVA_壁纸"));
    EXPECT_EQ(tray.record().hIcon, nullptr);
    EXPECT_STREQ(tray.record().szTip, "ORVA_壁纸");
    EXPECT_TRUE(tray.Remove());  // the shell refuses to add an icon it already shows
    const HICON small = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));  // IDI_APPLICATION
    SendMessageA(owner.get(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    // Adding again after Remove picks up the small icon just set with WM_SETICON.
    EXPECT_TRUE(tray.Add(owner.get(), {}, "ORVA_壁纸"));
    EXPECT_EQ(tray.record().hIcon, small);
    EXPECT_TRUE(tray.Remove());
}

TEST_F(TrayIconTest, ShellTakesEveryChangeOfTheIcon) {
    // A one-image, 16-pixel ICO from the fixture becomes a real icon handle.
    ASSERT_TRUE(tray.Add(owner.get(), IcoFile({{16, RGB(255, 0, 0)}}), "tip"));
    const HICON first = tray.record().hIcon;
    EXPECT_NE(first, nullptr);
    EXPECT_TRUE(tray.SetTip("other tip"));
    EXPECT_TRUE(tray.ShowBalloon("title", "text"));
    // The balloon was shown with no timeout, so the stored value is the 3000 default.
    EXPECT_EQ(tray.record().uTimeout, 3000u);

    // Three bytes are not an ICO file: SetIcon fails and the icon already shown stays.
    EXPECT_FALSE(tray.SetIcon(ByteBuffer{1, 2, 3}));
    EXPECT_EQ(tray.record().hIcon, first);
    EXPECT_TRUE(tray.SetIcon(IcoFile({{16, RGB(0, 255, 0)}, {32, RGB(0, 0, 255)}})));
    EXPECT_NE(tray.record().hIcon, nullptr);
    EXPECT_STREQ(tray.record().szInfo, "text");  // sent again with every change

    // Remove also empties the balloon texts, so a later Add does not bring the old balloon back.
    EXPECT_TRUE(tray.Remove());
    EXPECT_STREQ(tray.record().szInfo, "");
    EXPECT_STREQ(tray.record().szInfoTitle, "");
}

TEST_F(TrayIconTest, AttachSetsTheOwnersProperties) {
    tray.Add(owner.get());
    tray.AttachToWindow(RecordEvent);
    // Attaching stores the replaced procedure, the callback message, the TaskbarCreated id and the
    // handler as window properties. 11685 is 0x2DA5, the callback message that FillIconRecord
    // writes.
    EXPECT_EQ(GetPropA(owner.get(), "WinProc"), reinterpret_cast<HANDLE>(OwnerProc));
    EXPECT_EQ(GetPropA(owner.get(), "CallbackMessage"), reinterpret_cast<HANDLE>(11685));
    EXPECT_EQ(GetPropA(owner.get(), "TaskbarCreatedMessage"),
              reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(tray.taskbarCreatedMessage())));
    EXPECT_EQ(GetPropA(owner.get(), "Exec Event"), reinterpret_cast<HANDLE>(RecordEvent));
    EXPECT_NE(tray.taskbarCreatedMessage(), 0u);
    // RegisterWindowMessageA returns the same id for the same name, so the global instance must
    // hold exactly that id.
    EXPECT_EQ(g_trayIcon.taskbarCreatedMessage(), RegisterWindowMessageA("TaskbarCreated"));
}

TEST_F(TrayIconTest, IconNotificationsReachTheHandlerNotTheOwner) {
    tray.Add(owner.get());
    tray.AttachToWindow(RecordEvent);
    // The notification arrives in lParam. Each kind reaches the handler alone, and the owner never
    // sees the callback message.
    for (UINT notification : {WM_LBUTTONUP, WM_RBUTTONUP, WM_LBUTTONDBLCLK, NIN_BALLOONUSERCLICK}) {
        g_seen.clear();
        EXPECT_EQ(SendMessageA(owner.get(), kTrayCallbackMessage, 1, notification), 0);
        EXPECT_EQ(g_seen, (std::vector<std::pair<Seen, UINT>>{{Seen::Handler, notification}}));
    }
    // Pins the raw values of the two button-up messages, which the handler receives as codes.
    EXPECT_EQ(WM_LBUTTONUP, 514u);
    EXPECT_EQ(WM_RBUTTONUP, 517u);

    g_seen.clear();
    // Messages other than the callback and TaskbarCreated fall through to the owner's procedure
    // unchanged.
    SendMessageA(owner.get(), WM_USER + 7, 0, 0);  // everything else is the owner's
    EXPECT_EQ(g_seen, (std::vector<std::pair<Seen, UINT>>{{Seen::Owner, WM_USER + 7}}));
}

// The owner is a top-level window, so each broadcast reaches it once and adds exactly one event; a
// direct send adds a third. The owner's procedure never sees the message itself.
TEST_F(TrayIconTest, TaskbarRecreationIsReportedOncePerBroadcast) {
    tray.Add(owner.get());
    tray.AttachToWindow(RecordEvent);
    const UINT taskbarCreated = tray.taskbarCreatedMessage();
    DWORD_PTR result = 0;
    for (int broadcast = 1; broadcast <= 2; ++broadcast) {
        // SMTO_ABORTIFHUNG with a 2000 ms limit stops a hung window elsewhere from blocking the
        // test.
        SendMessageTimeoutA(HWND_BROADCAST, taskbarCreated, 0, 0, SMTO_ABORTIFHUNG, 2000, &result);
        EXPECT_EQ(Count(Seen::Handler, TrayEventTaskbarCreated), broadcast);
    }
    SendMessageA(owner.get(), taskbarCreated, 0, 0);
    EXPECT_EQ(Count(Seen::Handler, TrayEventTaskbarCreated), 3);
    EXPECT_EQ(Count(Seen::Owner, taskbarCreated), 0);
}

TEST_F(TrayIconTest, OwnerDestructionReachesTheHandlerBeforeTheOwner) {
    tray.Add(owner.get());
    tray.AttachToWindow(RecordEvent);
    // release hands the handle over, so the fixture does not destroy the window a second time.
    DestroyWindow(owner.release());
    const auto handler = std::find(g_seen.begin(), g_seen.end(),
                                   std::make_pair(Seen::Handler, UINT{TrayEventOwnerDestroyed}));
    const auto destroy =
        std::find(g_seen.begin(), g_seen.end(), std::make_pair(Seen::Owner, UINT{WM_DESTROY}));
    ASSERT_NE(handler, g_seen.end());
    ASSERT_NE(destroy, g_seen.end());
    // Vector iterators compare by position, so this checks that the handler's event came earlier
    // in g_seen than the owner's WM_DESTROY.
    EXPECT_LT(handler, destroy);
    EXPECT_EQ(Count(Seen::Handler, TrayEventOwnerDestroyed), 1);
}

TEST_F(TrayIconTest, WithoutHandlerEveryMessageReachesTheOwner) {
    tray.Add(owner.get());
    // Without a handler the subclass passes every message through, and no Exec Event property is
    // set.
    tray.AttachToWindow();
    SendMessageA(owner.get(), kTrayCallbackMessage, 1, WM_LBUTTONUP);
    SendMessageA(owner.get(), tray.taskbarCreatedMessage(), 0, 0);
    EXPECT_EQ(Count(Seen::Owner, kTrayCallbackMessage), 1);
    EXPECT_EQ(Count(Seen::Owner, tray.taskbarCreatedMessage()), 1);
    EXPECT_EQ(GetPropA(owner.get(), "Exec Event"), nullptr);
}

TEST_F(TrayIconTest, RemoveRestoresTheProcedureOnlyAfterAttach) {
    tray.Add(owner.get());
    tray.AttachToWindow(RecordEvent);
    // Once attached, the window procedure is the subclass rather than OwnerProc.
    EXPECT_NE(Procedure(), AsLong(OwnerProc));
    tray.Remove();
    EXPECT_EQ(Procedure(), AsLong(OwnerProc));
    // After Remove, the callback message goes straight to the owner again.
    SendMessageA(owner.get(), kTrayCallbackMessage, 1, WM_LBUTTONUP);
    EXPECT_EQ(Count(Seen::Handler, WM_LBUTTONUP), 0);
    EXPECT_EQ(Count(Seen::Owner, kTrayCallbackMessage), 1);

    // Not attached: a procedure the owner got meanwhile stays.
    TrayIcon other;
    other.Add(owner.get());
    SetWindowLongPtrA(owner.get(), GWLP_WNDPROC, AsLong(LaterSubclassProc));
    other.Remove();
    EXPECT_EQ(Procedure(), AsLong(LaterSubclassProc));
}

TEST_F(TrayIconTest, AttachingTwiceKeepsOneSubclass) {
    tray.Add(owner.get());
    tray.AttachToWindow(RecordEvent);
    tray.AttachToWindow(RecordEvent);
    TrayIcon second;  // another icon on the same owner finds the subclass in place
    second.Add(owner.get());
    second.AttachToWindow(RecordEvent);
    // Checked before any message: a subclass that found itself as its predecessor would
    // recurse until the stack runs out, and Wine ends such a process with exit code 0.
    ASSERT_EQ(GetPropA(owner.get(), "WinProc"), reinterpret_cast<HANDLE>(OwnerProc));
    // One WM_USER message reaching the owner once, and one callback reaching the handler once,
    // show that three attaches left a single layer.
    SendMessageA(owner.get(), WM_USER + 1, 0, 0);
    SendMessageA(owner.get(), kTrayCallbackMessage, 1, WM_RBUTTONUP);
    EXPECT_EQ(Count(Seen::Owner, WM_USER + 1), 1);
    EXPECT_EQ(Count(Seen::Handler, WM_RBUTTONUP), 1);
    tray.Remove();
    // One Remove after three attaches restores OwnerProc, the procedure stored by the first
    // attach.
    EXPECT_EQ(Procedure(), AsLong(OwnerProc));
}

TEST_F(TrayIconTest, NothingHappensWithoutAnOwner) {
    // Before Add there is no window to subclass, so no property is set and Remove reports failure.
    tray.AttachToWindow(RecordEvent);  // no Add yet
    EXPECT_FALSE(tray.Remove());
    EXPECT_EQ(Procedure(), AsLong(OwnerProc));
    EXPECT_EQ(GetPropA(owner.get(), "WinProc"), nullptr);
}

}  // namespace
