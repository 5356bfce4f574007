/*
 * Tests the icon list in two layers. IconGrid, FitPicture and WrapTitle are layout functions
 * checked against worked numbers. The IconListWindow fixture drives a real IconList window with
 * sent or synthesized mouse messages and records each (event, position) pair its handler raises.
 * CentreOf takes cell geometry from IconGrid using the live client width and scroll position, so
 * the window tests pass only while the window lays out items on that same grid. Pictures are
 * checked by reading screen pixels, so the host window must be visible and uncovered while these
 * tests run.
 */
#include "ui/icon_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/text_encoding.h"
#include "support/pictures.h"
#include "support/ui_host.h"

namespace {

// Every character 10 pixels wide.
int TenEach(const std::wstring& text) {
    // WrapTitle is given a 50-pixel line below, so this measure fits exactly five characters on a
    // line.
    return static_cast<int>(text.size()) * 10;
}

TEST(IconListGrid, CellsAndHitTestAgree) {
    const IconGrid grid;
    // Widths 395 and 396 bracket the step from one column to two.
    struct Case {
        int clientWidth;
        int columns;
    } cases[] = {{100, 1}, {395, 1}, {396, 2}, {900, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clientWidth);
        EXPECT_EQ(grid.Columns(c.clientWidth), c.columns);
        // A nonzero scroll checks that CellRect and HitTest move cells by the same offset.
        for (int scroll : {0, 37}) {
            for (int index = 0; index < 7; ++index) {
                const RECT cell = grid.CellRect(index, c.clientWidth, scroll);
                EXPECT_EQ(grid.HitTest({cell.left, cell.top}, 7, c.clientWidth, scroll), index);
                // RECT right and bottom are exclusive, so right - 1 and bottom - 1 are the last
                // pixels still inside the cell.
                EXPECT_EQ(grid.HitTest({cell.right - 1, cell.bottom - 1}, 7, c.clientWidth, scroll),
                          index);
                // The gap right of and below a cell belongs to no item.
                EXPECT_EQ(grid.HitTest({cell.right + 2, cell.top}, 7, c.clientWidth, scroll), -1);
                EXPECT_EQ(grid.HitTest({cell.left, cell.bottom + 2}, 7, c.clientWidth, scroll), -1);
            }
        }
    }
}

// The grid has a place for index 3, but only 3 items exist, so that cell must hit nothing; the
// same holds below the last row.
TEST(IconListGrid, EmptySpaceAndRowEndsHitNothing) {
    const IconGrid grid;
    const RECT last = grid.CellRect(2, 900, 0);
    const RECT afterLast = grid.CellRect(3, 900, 0);  // same row, no item there
    EXPECT_EQ(grid.HitTest({afterLast.left + 5, afterLast.top + 5}, 3, 900, 0), -1);
    EXPECT_EQ(grid.HitTest({last.left + 5, last.bottom + 100}, 3, 900, 0), -1);
    // The point (2, 2) lies before the first cell, so it falls in the margin.
    EXPECT_EQ(grid.HitTest({2, 2}, 3, 900, 0), -1);
}

TEST(IconListGrid, ScrollRangeAndVisibleRows) {
    const IconGrid grid;
    // One row of items takes a cell height plus the gap between rows.
    const int rowStep = grid.metrics().cellHeight + grid.metrics().gap;
    EXPECT_EQ(grid.MaxScroll(4, 900, 600), 0);  // one row fits
    EXPECT_EQ(grid.MaxScroll(0, 900, 600), 0);
    // 100 items in 4 columns: 25 rows.
    EXPECT_EQ(grid.MaxScroll(100, 900, 600), grid.metrics().gap + 25 * rowStep - 600);
    // Scrolled down 10 rows with 4 columns, the first row on screen starts at item 40; the range
    // must cover every row that even partly shows, but must never run past the item count.
    const auto [first, last] = grid.VisibleRange(100, 900, 600, 10 * rowStep);
    EXPECT_LE(first, 40);
    EXPECT_GE(last, 40 + 4 * (600 / rowStep + 1));
    EXPECT_LE(last, 100);
}

// Each picture is scaled to fit its box, keeping its aspect, and centred along the axis it does
// not fill.
TEST(IconListGrid, PicturesKeepTheirShapeInsideTheBox) {
    struct Case {
        int width, height;
        RECT box, fitted;
    } cases[] = {
        {712, 400, {0, 0, 160, 90}, {0, 0, 160, 89}},        // a thumbnail: as wide as the box
        {100, 200, {10, 10, 170, 100}, {67, 10, 112, 100}},  // tall: centred across
        {400, 100, {0, 0, 160, 90}, {0, 25, 160, 65}},       // wide: centred down
        {0, 0, {0, 0, 160, 90}, {0, 0, 0, 0}},               // empty picture: nothing
    };
    for (const Case& c : cases) {
        // Worked case: 712x400 in a 160x90 box gives 160 wide and 400*160/712 = 89.9 tall, cut to
        // 89. A 100x200 picture in a 160x90 box is 45 wide, and the left edge is 10 + (160-45)/2 =
        // 67.
        const RECT r = FitPicture(c.width, c.height, c.box);
        EXPECT_EQ(r.left, c.fitted.left);
        EXPECT_EQ(r.top, c.fitted.top);
        EXPECT_EQ(r.right, c.fitted.right);
        EXPECT_EQ(r.bottom, c.fitted.bottom);
    }
}

// Titles wrap to at most two lines. A line breaks at a blank where there is one and between
// characters where there is not. An ellipsis ends a second line that had to be cut.
TEST(IconListTitle, WrapsIntoTwoLinesWithAnEllipsis) {
    using Lines = std::vector<std::wstring>;
    struct Case {
        std::wstring title;
        Lines lines;
    } cases[] = {
        {L"", {}},
        {L"short", {L"short"}},
        {L"ocean waves", {L"ocean", L"waves"}},             // breaks at the blank
        {L"海边的日落与晚霞", {L"海边的日落", L"与晚霞"}},  // no blanks: between characters
        {L"abcdefghijklmnop", {L"abcde", L"fghi\u2026"}},   // too long: cut, with "…"
        {L"one two three four", {L"one", L"two\u2026"}},
    };
    // At 10 pixels a character and 50 per line, "abcdefghijklmnop" keeps five characters on line
    // one and four plus the ellipsis on line two.
    for (const Case& c : cases)
        EXPECT_EQ(WrapTitle(c.title, 50, 2, TenEach), c.lines)
            << std::string(c.title.begin(), c.title.end());
}

class IconListWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // The list fills 800x560 of the 840x620 host. The handler only appends, so tests compare
        // the whole sequence of events.
        ASSERT_TRUE(list.Create(host.hwnd(), 0, 0, 800, 560));
        list.SetHandler([this](int event, int position) { events.push_back({event, position}); });
    }

    // One decoded picture is shared by every item. Each item's data is its index.
    void AppendItems(int count, COLORREF colour = RGB(200, 40, 40)) {
        ImageHandle picture = ImageFromBytes(SolidBmp(712, 400, colour));
        for (int i = 0; i < count; ++i)
            list.Append(picture, Utf16Of(L"视频 " + std::to_wstring(i)), i);
        // Lets queued messages run before the test looks at the window.
        PumpMessages();
    }

    POINT CentreOf(int index) const {
        RECT client;
        GetClientRect(list.hwnd(), &client);
        // Uses the live client width and scroll position, so the point follows scrolling and
        // resizing.
        const RECT cell = IconGrid().CellRect(index, client.right, Scroll());
        return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    }

    int Scroll() const {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_POS;
        GetScrollInfo(list.hwnd(), SB_VERT, &info);
        return info.nPos;
    }

    // Sends the press and release straight to the window in client coordinates. A release point
    // other than the press point tests a click that slides off an item.
    void Click(UINT down, UINT up, POINT at, POINT release) {
        SendMessageW(list.hwnd(), down, 0, MAKELPARAM(at.x, at.y));
        SendMessageW(list.hwnd(), up, 0, MAKELPARAM(release.x, release.y));
    }
    void LeftClick(POINT at) { Click(WM_LBUTTONDOWN, WM_LBUTTONUP, at, at); }
    void RightClick(POINT at) { Click(WM_RBUTTONDOWN, WM_RBUTTONUP, at, at); }

    // UpdateWindow forces any pending paint, and the pump lets it finish before the screen is
    // read.
    COLORREF PixelOnScreen(POINT client) {
        UpdateWindow(list.hwnd());
        PumpMessages(50);
        ClientToScreen(list.hwnd(), &client);
        WindowDc screen(nullptr);
        return GetPixel(screen.get(), client.x, client.y);
    }

    UiHost host{840, 620};
    IconList list;
    std::vector<std::pair<int, int>> events;
};

using Events = std::vector<std::pair<int, int>>;

TEST_F(IconListWindow, AppendCountsAndRemoveAllEmpties) {
    ImageHandle picture = ImageFromBytes(SolidBmp(4, 4, RGB(1, 2, 3)));
    for (int expected = 0; expected < 3; ++expected)
        EXPECT_EQ(list.Append(picture, Utf16Of(L"x"), 10 + expected), expected);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ItemData(1), 11);
    list.RemoveAll();
    EXPECT_EQ(list.Count(), 0);
    // After RemoveAll, indices start again at 0.
    EXPECT_EQ(list.Append(picture, Utf16Of(L"again"), 0), 0);
}

TEST_F(IconListWindow, OneLeftClickChoosesTheItemUnderIt) {
    AppendItems(3);
    LeftClick(CentreOf(1));
    EXPECT_EQ(events, (Events{{kIconListItemChosen, 1}}));
    EXPECT_EQ(list.Selected(), 1);

    events.clear();
    // Neither a click on empty space nor a press on item 0 released over item 2 chooses anything:
    // both halves of the click must land on one item.
    LeftClick({790, 500});                                          // empty space
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, CentreOf(0), CentreOf(2));  // slid off the item
    EXPECT_EQ(events, Events{});
}

TEST_F(IconListWindow, ARealMouseClickChoosesTheItem) {
    AppendItems(3);
    POINT at = CentreOf(1);
    ClientToScreen(list.hwnd(), &at);
    INPUT input[3] = {};
    for (INPUT& i : input)
        i.type = INPUT_MOUSE;
    // Absolute mouse input is given in 0..65535 across the primary screen, so screen pixels are
    // scaled by that range over the screen size minus one.
    input[0].mi.dx = at.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    input[0].mi.dy = at.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // Brings the host to the front so the synthesized input reaches the list and not some other
    // window.
    SetForegroundWindow(host.hwnd());
    ASSERT_EQ(SendInput(3, input, sizeof(INPUT)), 3u);
    // Real input arrives through the queue, so this waits up to about a second for the event.
    for (int i = 0; i < 100 && events.empty(); ++i)
        PumpMessages(10);
    EXPECT_EQ(events, (Events{{kIconListItemChosen, 1}}));
}

TEST_F(IconListWindow, RightClickRaisesTheItemEventThenTheListEvent) {
    AppendItems(3);
    RightClick(CentreOf(2));
    // A right click on an item raises the item event first and the list event second, both with
    // the item's position. On empty space only the list event comes, with -1.
    EXPECT_EQ(events, (Events{{kIconListItemRightClicked, 2}, {kIconListRightClicked, 2}}));
    events.clear();
    RightClick({790, 500});
    EXPECT_EQ(events, (Events{{kIconListRightClicked, -1}}));
}

TEST_F(IconListWindow, HandlerMayRebuildTheListWhileAClickIsRaised) {
    AppendItems(3);
    // The handler empties and refills the list inside the first event. The second event must still
    // arrive with the original position, and the list must end with the one new item.
    list.SetHandler([this](int event, int position) {
        events.push_back({event, position});
        if (event == kIconListItemRightClicked) {
            list.RemoveAll();
            AppendItems(1);
        }
    });
    RightClick(CentreOf(2));
    EXPECT_EQ(events, (Events{{kIconListItemRightClicked, 2}, {kIconListRightClicked, 2}}));
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(IconListWindow, ItemsKeepTheirPicturesAfterTheMakerDropsIt) {
    // The temporary handle is dropped as soon as Append returns; the green pixel shows the list
    // still holds the picture.
    list.Append(ImageFromBytes(SolidBmp(712, 400, RGB(0, 200, 0))), Utf16Of(L"绿"), 0);
    RECT client;
    GetClientRect(list.hwnd(), &client);
    const RECT box = IconGrid().PictureBox(IconGrid().CellRect(0, client.right, 0));
    EXPECT_EQ(PixelOnScreen({(box.left + box.right) / 2, (box.top + box.bottom) / 2}),
              RGB(0, 200, 0));
}

TEST_F(IconListWindow, ScrollingAndResizingMoveTheItemsUnderTheMouse) {
    AppendItems(100);
    // Down to the bottom with the scroll bar: the last item is then on screen.
    SendMessageW(list.hwnd(), WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_GT(Scroll(), 0);
    LeftClick(CentreOf(99));
    EXPECT_EQ(events, (Events{{kIconListItemChosen, 99}}));

    // The wheel scrolls back up; narrowed to one column, item 1 is under item 0.
    SendMessageW(list.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA * 100), 0);
    EXPECT_EQ(Scroll(), 0);
    // At 220 wide the grid has a single column, so item 1 sits under item 0.
    list.Move(0, 0, 220, 400);
    events.clear();
    const POINT second = CentreOf(1);
    EXPECT_LT(second.x, 220);
    LeftClick(second);
    EXPECT_EQ(events, (Events{{kIconListItemChosen, 1}}));
}

TEST_F(IconListWindow, DeferredPicturesAreMadeOnScreenAndLetGoWhenScrolledAway) {
    const ImageHandle red = ImageFromBytes(SolidBmp(712, 400, RGB(220, 30, 30)));
    std::vector<int> made;
    // Each maker records its index when called. Calls show which pictures were actually built.
    for (int i = 0; i < 2000; ++i)
        list.AppendDeferred(
            [&made, &red, i] {
                made.push_back(i);
                return red;
            },
            Utf16Of(L"视频 " + std::to_wstring(i)), i);
    PumpMessages();
    UpdateWindow(list.hwnd());
    // Only the first rows are on screen, and only they were made.
    ASSERT_FALSE(made.empty());
    // Only the pictures on screen are made. Made indices running from 0 to size - 1 show they are
    // the first rows.
    EXPECT_LT(made.size(), 40u);
    EXPECT_EQ(*std::max_element(made.begin(), made.end()), static_cast<int>(made.size()) - 1);
    EXPECT_EQ(list.PicturesHeld(), static_cast<int>(made.size()));
    const RECT box = IconGrid().PictureBox(IconGrid().CellRect(0, 800, 0));
    const COLORREF shown = PixelOnScreen({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    // Tests only the red channel above 180, which leaves room for scaling to blend colours.
    EXPECT_GT(GetRValue(shown), 180) << std::hex << shown;

    // At the bottom the last items are made and the first ones let go.
    const std::size_t madeAtTop = made.size();
    SendMessageW(list.hwnd(), WM_VSCROLL, SB_BOTTOM, 0);
    UpdateWindow(list.hwnd());
    EXPECT_EQ(made.back(), 1999);
    // The pictures held stay near the count of one screen, so those scrolled away were released.
    EXPECT_LE(list.PicturesHeld(), static_cast<int>(madeAtTop) + 8);
    // Back at the top, the first item is made again.
    SendMessageW(list.hwnd(), WM_VSCROLL, SB_TOP, 0);
    UpdateWindow(list.hwnd());
    // Item 0 is made once at first and again on return, because its picture was released at the
    // bottom.
    EXPECT_EQ(std::count(made.begin(), made.end(), 0), 2);
    list.RemoveAll();
    // RemoveAll releases every picture the list still held.
    EXPECT_EQ(list.PicturesHeld(), 0);
}

TEST_F(IconListWindow, AThousandItemsFillAndPaintQuickly) {
    const DWORD start = GetTickCount();
    AppendItems(1000);
    UpdateWindow(list.hwnd());
    SendMessageW(list.hwnd(), WM_VSCROLL, SB_BOTTOM, 0);
    UpdateWindow(list.hwnd());
    EXPECT_EQ(list.Count(), 1000);
    // Subtracting unsigned tick counts gives elapsed milliseconds even if the counter wraps.
    EXPECT_LT(GetTickCount() - start, 2000u);
}

}  // namespace
