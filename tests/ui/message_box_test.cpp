/*
 * Tests the message box in two ways. First, LayoutMessageBox is checked as pure geometry. Then a
 * real box is shown and driven from a thread timer. ShowMessageBox does not return until the box
 * closes. A timer set beforehand therefore fires inside the box's message loop, where DriveBox
 * finds the box by its caption, records its label and button texts and whether the owner was
 * disabled, and then closes it by the method the test chose. The driver sits in a global because a
 * thread timer's callback gets no context pointer.
 */
#include "ui/message_box.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text_encoding.h"
#include "support/ui_host.h"
#include "ui/dpi.h"

namespace {

TEST(MessageBoxLayout, ButtonSitsBottomRightInsideTheBox) {
    for (SIZE text : {SIZE{40, 18}, SIZE{380, 90}}) {
        // The button size is 30x18 at the design DPI. The checks cover both a small and a large
        // text block.
        const MessageBoxLayout layout = LayoutMessageBox(text, {30, 18}, kDesignDpi);
        // The text's left edge serves as the margin, so the box must be at least the text plus a
        // margin on each side.
        EXPECT_GE(layout.client.cx, text.cx + 2 * (layout.text.left));
        EXPECT_GE(layout.text.bottom - layout.text.top, text.cy);
        EXPECT_GE(layout.footer.top, layout.text.bottom);
        EXPECT_EQ(layout.footer.bottom, layout.client.cy);
        EXPECT_GT(layout.button.top, layout.footer.top);
        EXPECT_LT(layout.button.bottom, layout.footer.bottom);
        EXPECT_LT(layout.button.right, layout.client.cx);
        EXPECT_GT(layout.button.left, layout.client.cx / 2);
    }
}

// What the timer saw of the open box, and how it closes it.
struct BoxDriver {
    void (*close)(HWND box, HWND button) = nullptr;
    bool found = false;
    bool ownerDisabled = false;
    std::wstring label, button;
    HWND owner = nullptr;
};
BoxDriver* g_driver = nullptr;

void CALLBACK DriveBox(HWND, UINT, UINT_PTR timer, DWORD) {
    // Polls every 20 ms for up to 200 ticks, about 4 seconds. The count is reset when the timer
    // stops, so the next test starts fresh.
    static int ticks = 0;
    HWND box = FindWindowW(nullptr, L"错误:");
    if (!(box && IsWindowVisible(box)) && ++ticks < 200)
        return;
    // A thread timer's id is the one SetTimer returned, which is why the id passed in here is used
    // to stop it.
    KillTimer(nullptr, timer);
    ticks = 0;
    if (!box)  // never showed: close nothing, the test fails on `found`
        return;
    g_driver->found = true;
    // The owner must be disabled while the box is open.
    g_driver->ownerDisabled = g_driver->owner && !IsWindowEnabled(g_driver->owner);
    HWND label = FindWindowExW(box, nullptr, L"Static", nullptr);
    HWND button = FindWindowExW(box, nullptr, L"Button", nullptr);
    g_driver->label = WindowTextOf(label);
    g_driver->button = WindowTextOf(button);
    g_driver->close(box, button);
}

void ShowDriven(BoxDriver& driver) {
    g_driver = &driver;
    // With no window, SetTimer ignores the id argument and makes a thread timer.
    SetTimer(nullptr, 0, 20, DriveBox);
    ShowMessageBox(driver.owner, AnsiToUtf16("错误:"), AnsiToUtf16("请输入文件名后重试。"),
                   AnsiToUtf16("确定"));
    g_driver = nullptr;
}

TEST(MessageBoxWindow, ShowsItsTextsAndReturnsWhenItsButtonIsClicked) {
    UiHost owner(500, 400);
    BoxDriver driver;
    driver.owner = owner.hwnd();
    driver.close = [](HWND, HWND button) { SendMessageW(button, BM_CLICK, 0, 0); };
    ShowDriven(driver);
    EXPECT_TRUE(driver.found);
    EXPECT_EQ(driver.label, L"请输入文件名后重试。");
    EXPECT_EQ(driver.button, L"确定");
    EXPECT_TRUE(driver.ownerDisabled);
    // After the box closes, the owner is enabled again and the box is gone.
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd()));
    EXPECT_EQ(FindWindowW(nullptr, L"错误:"), nullptr);
}

TEST(MessageBoxWindow, EnterEscapeAndTheCloseBoxAlsoClose) {
    // The keys are posted, so they reach the button through the box's own message loop rather than
    // by a direct call into its window procedure.
    void (*closers[])(HWND, HWND) = {
        [](HWND, HWND button) { PostMessageW(button, WM_KEYDOWN, VK_RETURN, 0); },
        [](HWND, HWND button) { PostMessageW(button, WM_KEYDOWN, VK_ESCAPE, 0); },
        [](HWND box, HWND) { PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); },
    };
    for (auto close : closers) {
        BoxDriver driver;  // no owner
        driver.close = close;
        ShowDriven(driver);
        EXPECT_TRUE(driver.found);
        EXPECT_EQ(FindWindowW(nullptr, L"错误:"), nullptr);
    }
}

}  // namespace
