/*
 * Tests the popup menu's pieces. ToArgb and ColorrefOf convert between COLORREF and ARGB.
 * LayoutMenuItem sizes an item. A real menu is also opened. The menu's callback is recorded as
 * six-field Call entries. Popup is expected to return only after the menu closes, so a thread
 * timer set before it fires inside the menu loop. DriveMenu then waits for the visible menu
 * window, checks that the icon colour was painted, and posts the test's keys. The MenuDriver is
 * reached through a global because a thread timer has no context pointer.
 */
#include "ui/popup_menu.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "ui/font_info.h"
#include "platform/text_encoding.h"
#include "support/pictures.h"
#include "support/ui_host.h"
#include "ui/colors.h"
#include "ui/dpi.h"

namespace {

// A COLORREF holds 0x00BBGGRR and ARGB holds 0xAARRGGBB, so red and blue trade places; ColorrefOf
// reverses this and drops the alpha.
TEST(ToArgb, SwapsRedAndBlueAndPutsAlphaOnTop) {
    struct Case {
        COLORREF colour;
        BYTE alpha;
        std::uint32_t argb;
    } cases[] = {
        {0, 255, 0xFF000000u},
        {RGB(0x12, 0x34, 0x56), 255, 0xFF123456u},
        {RGB(255, 255, 255), 0x80, 0x80FFFFFFu},
        {0xAB0000FFu, 255, 0xFFFF0000u},  // the COLORREF's fourth byte is dropped
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToArgb(c.colour, c.alpha), c.argb);
        EXPECT_EQ(ColorrefOf(c.argb), c.colour & 0xFFFFFF);
    }
    EXPECT_EQ(ToArgb(RGB(1, 2, 3)), 0xFF010203u);  // alpha defaults to opaque
}

TEST(PopupMenuLayout, ItemsAreAtLeastTheGivenSizeAndGrowWithTheirText) {
    // Text of 10x12 fits inside the 80x22 minimum, so the minimum is used; 200-wide text needs
    // more than 200 for the icon and padding.
    const MenuItemLayout small = LayoutMenuItem({10, 12}, 80, 22, kDesignDpi);
    EXPECT_EQ(small.size.cx, 80);
    EXPECT_EQ(small.size.cy, 22);
    const MenuItemLayout large = LayoutMenuItem({200, 25}, 80, 22, kDesignDpi);
    EXPECT_GT(large.size.cx, 200);
    EXPECT_GE(large.size.cy, 25);
    for (const MenuItemLayout& item : {small, large}) {
        EXPECT_EQ(item.icon.bottom - item.icon.top, 16);
        // A 16-pixel icon is centred when top + bottom equals the height, within 1 pixel for odd
        // leftovers.
        EXPECT_NEAR(item.icon.top + item.icon.bottom, item.size.cy, 1);  // centred down
        EXPECT_GE(item.text.left, item.icon.right);
        EXPECT_LE(item.text.right, item.size.cx);
    }
}

// Holds the callback's six arguments in order; the defaulted == lets a test compare whole call
// lists.
struct Call {
    std::intptr_t first;
    int event;
    MenuItemHandle item;
    std::intptr_t fourth;
    int menuNumber;
    std::intptr_t sixth;
    bool operator==(const Call&) const = default;
};

// Keys typed into the menu once it is open, and what the open menu looked like.
struct MenuDriver {
    std::vector<WPARAM> keys;
    COLORREF iconColour = 0;
    bool sawMenu = false;
    bool sawIcon = false;
};
MenuDriver* g_driver = nullptr;

HWND OpenMenuWindow() {
    // "#32768" is the system class for popup menu windows.
    HWND menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu) ? menu : nullptr;
}

// Whether the icon's colour shows anywhere in the menu's first item.
bool MenuShowsColour(HWND menu, COLORREF colour) {
    WindowDc dc(menu);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (GetPixel(dc.get(), x, y) == colour)
                return true;
    return false;
}

void CALLBACK DriveMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    static int ticks = 0;
    HWND menu = OpenMenuWindow();
    // Waits up to 200 ticks of 20 ms for the menu to show, then gives up, leaving sawMenu false.
    if (!menu && ++ticks < 200)
        return;
    KillTimer(nullptr, timer);
    ticks = 0;
    if (!menu)
        return;
    g_driver->sawMenu = true;
    g_driver->sawIcon = MenuShowsColour(menu, g_driver->iconColour);
    // The keys are posted, so the menu handles them in order once this callback returns.
    for (WPARAM key : g_driver->keys)
        PostMessageW(menu, WM_KEYDOWN, key, 0);
}

class PopupMenuWindow : public ::testing::Test {
  protected:
    std::unique_ptr<PopupMenu> MakeMenu(int number) {
        return std::make_unique<PopupMenu>(
            PackFontInfo("微软雅黑", 14, 0, 0, 0, 0),
            [this](std::intptr_t a, int event, MenuItemHandle item, std::intptr_t d, int menu,
                   std::intptr_t f) {
                calls.push_back({a, event, item, d, menu, f});
            },
            number);
    }
    MenuItemHandle AddItem(PopupMenu& menu, const char* text) {
        // Every item's icon is a 16x16 block of kIconColour, which MenuShowsColour looks for. Item
        // colours are black, and the minimum size is 80x22.
        return menu.Append(ImageFromBytes(SolidBmp(16, 16, kIconColour)), AnsiToUtf16DoubleZ(text),
                           ToArgb(0), ToArgb(0), 80, 22);
    }
    // Opens the menu near the host and types `keys` into it once it shows.
    void PopupAndType(PopupMenu& menu, std::vector<WPARAM> keys) {
        driver.keys = std::move(keys);
        driver.iconColour = kIconColour;
        g_driver = &driver;
        SetTimer(nullptr, 0, 20, DriveMenu);
        menu.Popup(100, 100, host.hwnd());
        g_driver = nullptr;
    }

    static constexpr COLORREF kIconColour = RGB(0, 180, 60);
    UiHost host{400, 300};
    MenuDriver driver;
    std::vector<Call> calls;
};

TEST_F(PopupMenuWindow, ItemHandlesAreDistinctAcrossMenus) {
    auto first = MakeMenu(1), second = MakeMenu(2);
    std::set<MenuItemHandle> handles;
    for (const char* text : {"打开设置", "添加视频", "退出应用"})
        handles.insert(AddItem(*first, text));
    handles.insert(AddItem(*second, "删除该项"));
    EXPECT_EQ(handles.size(), 4u);
    // No item is ever given handle 0.
    EXPECT_EQ(handles.count(0), 0u);
    EXPECT_EQ(first->Count(), 3);
}

TEST_F(PopupMenuWindow, ChoosingAnItemReportsItsHandleAndTheMenuNumber) {
    auto menu = MakeMenu(2);
    AddItem(*menu, "打开设置");
    const MenuItemHandle add = AddItem(*menu, "添加视频");
    AddItem(*menu, "退出应用");
    // The first Down highlights the first item and the second moves to the second; Return chooses
    // it, so one call must come with that item's handle and menu number 2.
    PopupAndType(*menu, {VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_TRUE(driver.sawMenu);
    EXPECT_TRUE(driver.sawIcon) << "the item's icon is drawn in the menu";
    EXPECT_EQ(calls, (std::vector<Call>{{0, kMenuItemChosen, add, 0, 2, 0}}));
    EXPECT_EQ(OpenMenuWindow(), nullptr);
}

TEST_F(PopupMenuWindow, ClosingWithoutChoosingReportsNothing) {
    auto menu = MakeMenu(1);
    AddItem(*menu, "删除该项");
    PopupAndType(*menu, {VK_DOWN, VK_ESCAPE});
    EXPECT_TRUE(driver.sawMenu);
    // Escape closes the menu without any callback.
    EXPECT_TRUE(calls.empty());
}

}  // namespace
