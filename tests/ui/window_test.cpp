/*
 * Tests UiWindow against one shared design, checking the loaded window's control geometry and
 * texts, the events raised by clicks, drags and mouse buttons, option grouping, edit text round
 * trips, resize notifications, the frame's close button and modal loops. Handlers are plain
 * functions without captures, so they report through file-level globals that each fixture's SetUp
 * resets before Load. Events are recorded by Note<Id>, whose Id tells which binding fired, so
 * tests can check both the order and the count in g_seen. g_window must point at the window before
 * Load, because the created handler reads it while Load runs.
 */
#include "ui/window.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/text_encoding.h"
#include "ui/dpi.h"
#include "ui/skin_pictures.h"
#include "ui/window_frame.h"
#include "ui_test_support.h"

namespace {

using K = ControlKind;

// The design every test loads: a resizable 300x260 window whose first row, "窗口EX", is the frame
// itself. Rows naming "分组" as their third field sit inside that group box, and their coordinates
// are relative to it, as the geometry test checks with GetParent. The trailing number is a
// starting value: 选项一 starts chosen and 滑块 starts at 50, as the tests expect.
const WindowDesign& TestDesign() {
    // Static, so every call returns the same object, built once, and RectInWindow can be handed
    // both it and one of its rows.
    static const WindowDesign design = {
        .name = "TestWindow",
        .caption = "测试窗口",
        .left = 120,
        .top = 90,
        .width = 300,
        .height = 260,
        .resizable = true,
        .controls =
            {
                {"窗口EX", K::Frame, "", 0, 0, 300, 260, "测试窗口"},
                {"显示框", K::DisplayBox, "", 10, 40, 100, 60},
                {"图片按钮",
                 K::PictureButton,
                 "",
                 120,
                 40,
                 32,
                 32,
                 "",
                 {kSkin_next_normal, kSkin_next_hover, kSkin_next_pressed}},
                {"按钮", K::Button, "", 160, 40, 80, 28, "确定"},
                {"分组", K::GroupBox, "", 10, 110, 200, 60},
                {"选项一", K::OptionButton, "分组", 4, 4, 90, 20, "一", {}, 1},
                {"选项二", K::OptionButton, "分组", 100, 4, 90, 20, "二"},
                {"滑块", K::Slider, "分组", 4, 30, 114, 24, "", {}, 50},
                {"编辑框", K::EditBox, "", 10, 180, 200, 28, "初始"},
                {"宿主", K::Host, "", 220, 110, 70, 60},
            },
        .menuItems = {"甲", "乙"},
        .iconResource = 1,  // tests link no resources: the window does without
    };
    return design;
}

// One raised event: id comes from the Note<Id> that caught it, and event carries its values.
struct Seen {
    int id;
    UiEvent event;
};
// Every bound event in the order it was raised; SetUp clears it, as do tests that count afresh.
std::vector<Seen> g_seen;
UiWindow* g_window = nullptr;
// Starts true, so a created handler that never runs fails the test expecting false.
bool g_visibleInCreated = true;
// Starts false for the same reason, against a test expecting true.
bool g_controlsInCreated = false;
// SetWidth and then SetHeight each add one, so the resize test expects 2.
int g_sizeChanges = 0;

// Each Id instantiates a distinct plain function, so a binding needs no capture yet still tells
// which row fired.
template <int Id>
void Note(const UiEvent& event) {
    g_seen.push_back({Id, event});
}

// Each events row names a control, its event number and a handler; 显示框 has three rows, mapping its
// events 5, 6 and 8 to ids 6, 7 and 8.
WindowBindings TestBindings() {
    return {
        .created =
            [] {
                // Runs during Load, so it records whether the window was already visible when
                // created fired, which the test expects it was not.
                g_visibleInCreated = IsWindowVisible(g_window->Handle()) != FALSE;
                g_controlsInCreated = g_window->Find("编辑框") != nullptr;
            },
        .sizeChanged = [] { ++g_sizeChanges; },
        .events = {{"图片按钮", 0, Note<1>},
                   {"按钮", 0, Note<2>},
                   {"选项一", 0, Note<3>},
                   {"选项二", 0, Note<4>},
                   {"滑块", 0, Note<5>},
                   {"显示框", 5, Note<6>},
                   {"显示框", 6, Note<7>},
                   {"显示框", 8, Note<8>}},
        .menu = {},
    };
}

class UiWindowTest : public ::testing::Test {
  protected:
    // g_window is set before Load because created runs inside Load and dereferences it.
    void SetUp() override {
        g_seen.clear();
        g_sizeChanges = 0;
        g_window = &window_;
        ASSERT_TRUE(window_.Load(WindowMode::Modeless));
    }
    // Nulls the pointer so no handler can reach a window_ that is being destroyed.
    void TearDown() override { g_window = nullptr; }
    HWND Control(const char* name) { return window_.ControlHandle(name); }

    UiWindow window_{TestDesign(), TestBindings()};
};

TEST_F(UiWindowTest, ControlsStandAtTheirDesignGeometryWithTheirTexts) {
    EXPECT_EQ(WindowTextOf(window_.Handle()), L"测试窗口");
    EXPECT_EQ(window_.Left(), 120);
    EXPECT_EQ(window_.Top(), 90);
    EXPECT_EQ(window_.Width(), 300);
    EXPECT_EQ(window_.Height(), 260);
    for (const ControlDesign& row : TestDesign().controls) {
        SCOPED_TRACE(row.name);
        HWND control = Control(row.name);
        ASSERT_TRUE(control);
        // want comes from the design row and got from the live control relative to the top window,
        // so a nested control such as 滑块 is compared in the same coordinates as the others.
        const RECT want = RectInWindow(TestDesign(), row),
                   got = RectWithin(control, window_.Handle());
        EXPECT_TRUE(EqualRect(&want, &got)) << got.left << "," << got.top << " "
                                            << got.right - got.left << "x" << got.bottom - got.top;
    }
    // The frame row resolves to the window's own handle, and an unknown name gives null.
    EXPECT_EQ(Control("窗口EX"), window_.Handle());
    EXPECT_EQ(Control("没有"), nullptr);
    EXPECT_EQ(WindowTextOf(Control("按钮")), L"确定");
    EXPECT_EQ(WindowTextOf(Control("选项二")), L"二");
    EXPECT_EQ(GetParent(Control("滑块")), Control("分组"));
}

TEST_F(UiWindowTest, CreatedHandlerRunsWithTheControlsBeforeTheWindowShows) {
    EXPECT_FALSE(g_visibleInCreated);
    EXPECT_TRUE(g_controlsInCreated);
    EXPECT_TRUE(window_.IsVisible());

    // With empty bindings and StartUp mode, the window loads hidden and shows only through
    // SetVisible.
    UiWindow hidden(TestDesign(), {});
    ASSERT_TRUE(hidden.Load(WindowMode::StartUp));
    EXPECT_FALSE(hidden.IsVisible());
    hidden.SetVisible(true);
    EXPECT_TRUE(hidden.IsVisible());
}

TEST_F(UiWindowTest, ClicksRaiseEventZeroOfTheirControl) {
    ClickMessages(Control("图片按钮"), {16, 16});
    ClickMessages(Control("按钮"), {40, 14});
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].id, 1);
    EXPECT_EQ(g_seen[1].id, 2);

    // Released outside the control: no click.
    HWND button = Control("按钮");
    // Pressed inside the 80-wide button and released at x 200, beyond it, so no event is raised.
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(200, 10));
    EXPECT_EQ(g_seen.size(), 2u);
}

TEST_F(UiWindowTest, ChoosingAnOptionClearsTheOthersOfItsGroup) {
    auto* one = window_.FindAs<OptionButton>("选项一");
    auto* two = window_.FindAs<OptionButton>("选项二");
    ASSERT_TRUE(one && two);
    // Chosen from the design's starting value 1.
    EXPECT_TRUE(one->IsChosen());
    ClickMessages(two->Handle(), {10, 10});
    EXPECT_FALSE(one->IsChosen());
    EXPECT_TRUE(two->IsChosen());
    // Only 选项二's event, id 4, is raised; 选项一 being cleared raises nothing.
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].id, 4);
}

TEST_F(UiWindowTest, SliderRaisesItsNewPositionFirstAndNotWhenSetByCode) {
    auto* slider = window_.FindAs<Slider>("滑块");
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->Position(), 50);
    HWND h = slider->Handle();
    // The knob's centre runs over x 7..107 for positions 0..100.
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7 + 30, 12));
    SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(7 + 80, 12));
    SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(7 + 80, 14));  // same position
    // x 500 lies past the track and clamps to 100, giving three events in all: 30, 80 and 100.
    SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(500, 12));
    SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(500, 12));
    ASSERT_EQ(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[0].event.values[0], 30);
    EXPECT_EQ(g_seen[1].event.values[0], 80);
    EXPECT_EQ(g_seen[2].event.values[0], 100);
    EXPECT_EQ(slider->Position(), 100);

    // Positions set by code raise nothing, and -5 clamps to 0.
    slider->SetPosition(10);
    slider->SetPosition(-5);
    EXPECT_EQ(slider->Position(), 0);
    EXPECT_EQ(g_seen.size(), 3u);

    // A drag whose last moves never arrived as moves still ends where it was released.
    g_seen.clear();
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7 + 20, 12));
    // With no moves in between, the release at x 77 alone raises position 70.
    SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(7 + 70, 12));
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].event.values[0], 20);
    EXPECT_EQ(g_seen[1].event.values[0], 70);
    EXPECT_EQ(slider->Position(), 70);
}

TEST_F(UiWindowTest, DisplayBoxRaisesFiveSixAndEightForItsMouseActions) {
    HWND box = Control("显示框");
    // The left click raises event 6 with the click's coordinates, the right button raises event 5,
    // and the double click raises event 8, in that order.
    ClickMessages(box, {20, 30});
    SendMessageW(box, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 6));
    SendMessageW(box, WM_RBUTTONUP, 0, MAKELPARAM(5, 6));
    SendMessageW(box, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(1, 2));
    ASSERT_EQ(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[0].id, 7);  // event 6
    EXPECT_EQ(g_seen[0].event.values[0], 20);
    EXPECT_EQ(g_seen[0].event.values[1], 30);
    EXPECT_EQ(g_seen[1].id, 6);  // event 5
    EXPECT_EQ(g_seen[2].id, 8);  // event 8
}

TEST_F(UiWindowTest, EditBoxTextRoundTripsAsUtf16) {
    auto* edit = window_.FindAs<EditBox>("编辑框");
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->TextUtf16(), Utf16Of(L"初始"));
    // The texts cover CJK, an empty string and markup-like characters, each checked both as wide
    // text and after conversion to ANSI.
    for (const wchar_t* text : {L"海边 sunset", L"", L"a>b #<c>"}) {
        edit->SetTextUtf16(Utf16Of(text));
        EXPECT_EQ(WideOf(edit->TextUtf16()), text);
        EXPECT_EQ(Utf16ToAnsi(edit->TextUtf16()), Utf16ToAnsi(Utf16Of(text)));
    }
}

TEST_F(UiWindowTest, ResizingRaisesSizeChangedAndTheHostedWindowFollowsItsHost) {
    HWND host = Control("宿主");
    // A plain child of the host, which should be resized to fill the host's client area.
    HWND hosted = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, host,
                                  nullptr, nullptr, nullptr);
    window_.SetWidth(420);
    window_.SetHeight(300);
    EXPECT_EQ(g_sizeChanges, 2);
    EXPECT_EQ(window_.Width(), 420);
    EXPECT_EQ(window_.Height(), 300);
    // The host is resized to 150x90, and the hosted child's client rectangle must follow it.
    SetWindowPos(host, nullptr, 0, 0, 150, 90, SWP_NOMOVE | SWP_NOZORDER);
    RECT rect;
    GetClientRect(hosted, &rect);
    EXPECT_EQ(rect.right, 150);
    EXPECT_EQ(rect.bottom, 90);
}

// When event 1 of the frame is bound, a close-button click raises it with kFrameCloseButton and
// the window stays loaded; when it is unbound, the same click unloads the window.
TEST(UiWindowFrame, CloseButtonRaisesFrameEventWithButtonZeroOrClosesWhenUnbound) {
    WindowBindings bound;
    bound.events = {{"窗口EX", 1, Note<9>}};
    g_seen.clear();
    for (bool withHandler : {true, false}) {
        UiWindow window(TestDesign(), withHandler ? bound : WindowBindings{});
        ASSERT_TRUE(window.Load(WindowMode::Modeless));
        // The button's rectangle comes from the design size at kDesignDpi, and the click lands on
        // its horizontal centre at y 15.
        const RECT close = CloseButtonRect({300, 260}, kDesignDpi);
        ClickMessages(window.Handle(), {(close.left + close.right) / 2, 15});
        if (withHandler) {
            ASSERT_EQ(g_seen.size(), 1u);
            EXPECT_EQ(g_seen[0].event.values[0], kFrameCloseButton);
            EXPECT_TRUE(window.IsLoaded());
        } else {
            EXPECT_FALSE(window.IsLoaded());
        }
    }
}

// These are globals because a TIMERPROC cannot capture the test's locals.
UiWindow* g_modal = nullptr;
HWND g_owner = nullptr;
bool g_ownerEnabledWhileOpen = true;

TEST(UiWindowModal, LoadReturnsWhenClosedAndTheOwnerIsDisabledMeanwhile) {
    UiWindow owner(TestDesign(), {});
    ASSERT_TRUE(owner.Load(WindowMode::Modeless));
    g_owner = owner.Handle();
    UiWindow modal(TestDesign(), {});
    g_modal = &modal;
    // A timer is a message of the thread: it firing shows the nested loop dispatches.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        g_ownerEnabledWhileOpen = IsWindowEnabled(g_owner) != FALSE;
        SendMessageW(g_modal->Handle(), WM_CLOSE, 0, 0);
    });
    // Load in Modal mode runs its own message loop and returns only once the window has closed;
    // the timer fires inside that loop.
    ASSERT_TRUE(modal.Load(WindowMode::Modal, owner.Handle()));
    KillTimer(nullptr, timer);
    EXPECT_FALSE(modal.IsLoaded());
    EXPECT_FALSE(g_ownerEnabledWhileOpen);
    // The owner is disabled while the modal window is open and enabled again once Load returns.
    EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
}

// created posts WM_QUIT with code 7 during Load; the nested loop must end and still leave a
// WM_QUIT with that code for the outer loop to find.
TEST(UiWindowModal, QuitEndsTheNestedLoopAndReachesTheOuterLoop) {
    UiWindow modal(
        TestDesign(),
        {.created = [] { PostQuitMessage(7); }, .sizeChanged = nullptr, .events = {}, .menu = {}});
    ASSERT_TRUE(modal.Load(WindowMode::Modal));
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

}  // namespace
