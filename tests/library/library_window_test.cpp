#include "library/library_window.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/library_actions.h"
#include "library/library_store.h"
#include "platform/handles.h"
#include "support/library_on_disk.h"
#include "support/menu_window.h"
#include "support/pictures.h"
#include "support/program_runner.h"
#include "support/test_media.h"
#include "support/wait.h"
#include "support/user_input.h"
#include "tray/tray_icon.h"
#include "ui/icon_grid.h"
#include "ui/icon_list.h"

namespace {

constexpr UINT kTrayCallbackMessage = 0x2DA5;

// --- Popup menus opened by the window under test ------------------------------------
// Menus run their own modal loop inside the click's handler, so a thread timer looks
// for the open menu, notes how many items it has and types keys into it.

struct MenuWatch {
    std::vector<int> itemCounts;  // one per menu seen, in order
    std::vector<WPARAM> keys;     // typed into every menu seen
};
MenuWatch* g_watch = nullptr;
HWND g_lastMenu = nullptr;

void CALLBACK WatchMenus(HWND, UINT, UINT_PTR, DWORD) {
    HWND menu = OpenMenuWindow();
    if (!g_watch || !menu || menu == g_lastMenu)
        return;
    g_lastMenu = menu;
    HMENU items = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
    g_watch->itemCounts.push_back(GetMenuItemCount(items));
    for (WPARAM key : g_watch->keys)
        PostMessageW(menu, WM_KEYDOWN, key, 0);
}

// Watches menus while alive; `keys` go into each menu that opens.
class MenuWatcher {
  public:
    explicit MenuWatcher(std::vector<WPARAM> keys) {
        watch_.keys = std::move(keys);
        g_watch = &watch_;
        g_lastMenu = nullptr;
        timer_ = SetTimer(nullptr, 0, 20, WatchMenus);
    }
    ~MenuWatcher() {
        KillTimer(nullptr, timer_);
        g_watch = nullptr;
    }
    // The item counts of the menus that opened, once one has opened and every menu
    // has closed again (the list's second event would open its menu right after).
    std::vector<int> MenusSeen() {
        WaitUntil([&] { return !watch_.itemCounts.empty() && !OpenMenuWindow(); }, 5000);
        PumpMessages(300);
        return watch_.itemCounts;
    }

  private:
    MenuWatch watch_;
    UINT_PTR timer_ = 0;
};

// --- The fixture: five entries, the window loaded and filled -------------------------

struct Clip {
    const char* file;
    const char* name;
    COLORREF colour;
};
const Clip kClips[] = {
    {"red-3s.mp4", "红色的海", RGB(255, 0, 0)}, {"green-3s.mp4", "绿色森林", RGB(0, 255, 0)},
    {"blue-3s.mp4", "蓝天", RGB(0, 0, 255)},    {"moving-5s.mp4", "测试图案", RGB(0, 0, 0)},
    {"red-1s.mp4", "短片", RGB(255, 0, 0)},
};
constexpr int kEntries = 5;

// What the window asked of the rest of the program, through its actions.
struct ActionsSeen {
    std::vector<int> played;        // playEntry's indexes
    std::vector<Text> afterDelete;  // afterDelete's paths
};
ActionsSeen* g_seen = nullptr;

LibraryActions RecordingActions() {
    LibraryActions actions;
    actions.playEntry = [](int index) { g_seen->played.push_back(index); };
    actions.afterDelete = [](const Text& next) { g_seen->afterDelete.push_back(next); };
    return actions;
}

class LibraryWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TestMediaExists("blue-3s.mp4"))
            GTEST_SKIP() << "no test clips (ffmpeg missing at build time)";
        CreateDirectoryA(File("ico").c_str(), nullptr);
        for (const char* icon : {"设置.png", "删除.png", "添加.png", "退出.png"})
            CopyFileA((DistDirectory() + "\\ico\\" + icon).c_str(),
                      File(Text("ico\\") + icon).c_str(), FALSE);
        library_.Write(Entries());
        ASSERT_EQ(g_entryCount, kEntries);
        g_seen = &seen_;
        SetLibraryActions(RecordingActions());

        if (!LibraryWindow().IsLoaded()) {
            ASSERT_TRUE(LibraryWindow().Load(WindowMode::Modeless));
        }
        SetWindowPos(window(), HWND_TOP, 50, 50, 928, 550, SWP_SHOWWINDOW);
        FillIconList();
        PumpMessages(100);
    }
    void TearDown() override {
        LibraryWindow().SetVisible(false);
        SetLibraryActions({});
        g_seen = nullptr;
    }

    Text File(const Text& name) const { return library_.dir().File(name); }
    Text Thumbnail(int index) const { return File("thumb" + std::to_string(index) + ".bmp"); }
    // The fourth entry's thumbnail is never written: it is still listed.
    std::vector<LibraryEntry> Entries() const {
        std::vector<LibraryEntry> entries;
        for (int i = 0; i < kEntries; ++i) {
            if (i != 3)
                WriteFileBytes(Thumbnail(i), SolidBmp(160, 90, kClips[i].colour));
            entries.push_back({TestMediaPath(kClips[i].file), Thumbnail(i), kClips[i].name});
        }
        return entries;
    }
    Text Line(int index) const { return RecordLine(Entries()[index]); }
    Text LibraryText() const {
        Text text;
        for (int i = 0; i < kEntries; ++i)
            text += Line(i);
        return text;
    }

    HWND window() const { return LibraryWindow().Handle(); }
    HWND list() const { return LibraryIconList().hwnd(); }
    // Screen points of an item's middle and of empty list space.
    POINT ItemPoint(int position) const {
        RECT client;
        GetClientRect(list(), &client);
        const RECT cell = IconGrid().CellRect(position, client.right, 0);
        POINT at = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
        ClientToScreen(list(), &at);
        return at;
    }
    POINT EmptyPoint() const {
        RECT client;
        GetClientRect(list(), &client);
        POINT at = {client.right - 30, client.bottom - 30};
        ClientToScreen(list(), &at);
        return at;
    }

    ComInit com;
    LibraryOnDisk library_;
    ActionsSeen seen_;
};

TEST_F(LibraryWindowTest, ListsOneItemPerEntryEvenWithoutThumbnail) {
    EXPECT_EQ(LibraryIconList().Count(), kEntries);
    EXPECT_TRUE(IsWindowVisible(window()));
    // Filling again rebuilds rather than appends.
    FillIconList();
    EXPECT_EQ(LibraryIconList().Count(), kEntries);
}

TEST_F(LibraryWindowTest, ClickingAnItemMakesItCurrentAndAsksForItAtOnce) {
    const POINT at = ItemPoint(2);
    UserClick({at.x, at.y});
    ASSERT_TRUE(WaitUntil([&] { return !seen_.played.empty(); }, 3000));
    EXPECT_EQ(seen_.played, std::vector<int>{3});
    EXPECT_EQ(g_currentIndex, 3);
    EXPECT_EQ(TextOf(ReadFileBytes(LibraryFilePath())), LibraryText()) << "nothing written";
}

TEST_F(LibraryWindowTest, RightClickShowsTheItemMenuOnItemsAndTheListMenuElsewhere) {
    struct Case {
        bool onItem;
        std::vector<int> menus;  // item counts of the menus that opened
    } cases[] = {{true, {1}}, {false, {3}}, {true, {1}}};
    for (const Case& c : cases) {
        MenuWatcher watcher({VK_ESCAPE});
        const POINT at = c.onItem ? ItemPoint(1) : EmptyPoint();
        UserClick({at.x, at.y}, true);
        EXPECT_EQ(watcher.MenusSeen(), c.menus) << (c.onItem ? "on an item" : "on empty space");
    }
    EXPECT_EQ(LibraryIconList().Count(), kEntries) << "escape deletes nothing";
}

TEST_F(LibraryWindowTest, DeletingTheThirdOfFiveRewritesRebuildsAndHandsOnTheNext) {
    {
        MenuWatcher watcher({VK_DOWN, VK_RETURN});
        const POINT at = ItemPoint(2);
        UserClick({at.x, at.y}, true);
        EXPECT_EQ(watcher.MenusSeen(), std::vector<int>{1});
    }
    EXPECT_EQ(TextOf(ReadFileBytes(LibraryFilePath())), Line(0) + Line(1) + Line(3) + Line(4));
    EXPECT_EQ(g_entryCount, 4);
    EXPECT_EQ(LibraryIconList().Count(), 4);
    EXPECT_EQ(g_currentIndex, 2);
    EXPECT_EQ(seen_.afterDelete, std::vector<Text>{TestMediaPath(kClips[1].file)})
        << "the entry after the playing one is to play next";
}

// The tray icon's messages reach the library window through the icon's subclass.
class TrayWiring : public LibraryWindowTest {};

TEST_F(TrayWiring, LeftClickTogglesTheHiddenWindowAndRightClickOpensTheFormMenu) {
    LibraryWindow().SetVisible(false);
    SendMessageA(window(), kTrayCallbackMessage, 1, WM_LBUTTONUP);
    EXPECT_TRUE(IsWindowVisible(window()));
    EXPECT_EQ(GetForegroundWindow(), window());
    SendMessageA(window(), kTrayCallbackMessage, 1, WM_LBUTTONUP);
    EXPECT_FALSE(IsWindowVisible(window()));

    MenuWatcher watcher({VK_ESCAPE});
    PostMessageA(window(), kTrayCallbackMessage, 1, WM_RBUTTONUP);
    EXPECT_EQ(watcher.MenusSeen(), std::vector<int>{3});
}

TEST_F(LibraryWindowTest, TheCloseButtonHidesWithoutDestroying) {
    RECT frame;
    GetWindowRect(window(), &frame);
    UserClick({frame.right - 20, frame.top + 15});
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(window()); }, 3000));
    EXPECT_TRUE(IsWindow(window()));
    EXPECT_TRUE(LibraryWindow().IsLoaded());
}

TEST_F(LibraryWindowTest, ResizingTheWindowResizesTheListBelowTheCaption) {
    SetWindowPos(window(), nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages(50);
    RECT listRect;
    GetWindowRect(list(), &listRect);
    RECT windowRect;
    GetWindowRect(window(), &windowRect);
    EXPECT_EQ(listRect.right - listRect.left, 800);
    EXPECT_EQ(listRect.bottom - listRect.top, 570);
    EXPECT_EQ(listRect.top - windowRect.top, 30);
}

TEST_F(TrayWiring, TaskbarRecreationPutsTheIconBack) {
    // The shell lost the icon, as when the taskbar is re-created.
    NOTIFYICONDATAA record = g_trayIcon.record();
    ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &record));
    ASSERT_FALSE(Shell_NotifyIconA(NIM_MODIFY, &record));

    SendMessageA(window(), g_trayIcon.taskbarCreatedMessage(), 0, 0);
    EXPECT_TRUE(Shell_NotifyIconA(NIM_MODIFY, &record)) << "the icon is shown again";
}

}  // namespace
