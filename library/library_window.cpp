/*
 * Builds the library window's contents and routes its input. When the window is created, an icon
 * list fills the host control, the tray icon is added and both popup menus are built. Icon-list
 * events arrive through OnIconListEvent. Menu choices arrive through OnMenuCommand, which matches
 * the chosen item against the handles BuildMenus saved. Work beyond the window goes to the
 * registered library actions. A delete goes through the store and then refills the list from it,
 * so a 0-based list position always names store position one higher.
 */
#include "library/library_window.h"

#include <memory>

#include "library/add_video.h"
#include "library/library_actions.h"
#include "library/library_store.h"
#include "platform/program_directory.h"
#include "platform/text_encoding.h"
#include "platform/whole_file.h"
#include "tray/tray_icon.h"
#include "ui/colors.h"
#include "ui/designs.h"
#include "ui/font_info.h"
#include "ui/icon_list.h"
#include "ui/popup_menu.h"
#include "ui/window_frame.h"

namespace {

constexpr char kListHost[] = "图标列表框EX";
constexpr char kTrayTip[] = "ORVA_壁纸";
// Each popup is given its number, and OnMenuCommand tells the two menus apart by it, so a
// list-menu handle can never trigger a delete.
constexpr int kListMenuNumber = 1;
constexpr int kItemMenuNumber = 2;

WindowBindings LibraryWindowBindings() {
    WindowBindings bindings;
    bindings.created = OnLibraryWindowCreated;
    bindings.sizeChanged = OnLibraryWindowResized;
    bindings.events = {
        {"窗口EX", kEventFrameButton, [](const UiEvent& e) { OnFrameButton(e.values[0]); }},
    };
    bindings.menu = {
        {"打开设置", [] { GetLibraryActions().openSettings(); }},
        {"添加视频", AddVideo},
        {"退出应用", [] { GetLibraryActions().exitApplication(); }},
    };
    return bindings;
}

UiWindow g_libraryWindow(LibraryWindowDesign(), LibraryWindowBindings());
IconList g_iconList;
std::unique_ptr<PopupMenu> g_listMenu;
std::unique_ptr<PopupMenu> g_itemMenu;

}  // namespace

MenuItemHandle g_menuItemOpenSettings = 0;
MenuItemHandle g_menuItemAddVideo = 0;
MenuItemHandle g_menuItemExit = 0;
MenuItemHandle g_menuItemDelete = 0;
// Set by an item right-click and read when that item menu's delete is chosen, which may be after
// the list has changed.
int g_menuTargetPosition = 0;
// Set by an item right-click and cleared by the next list right-click, which then shows no menu,
// so one click opens only the item menu.
int g_suppressListMenu = 0;

namespace {

// Each code is tested on its own, so an unknown event code does nothing.
void OnIconListEvent(int event, int position) {
    if (event == kIconListItemChosen)
        OnItemChosen(position);
    if (event == kIconListItemRightClicked)
        OnItemRightClick(position);
    if (event == kIconListRightClicked)
        OnListRightClick();
}

// Both menus share one font and one callback. The callback forwards its event, item and number
// arguments to OnMenuCommand, which reads the number as the menu's.
std::unique_ptr<PopupMenu> NewPopupMenu(int menuNumber) {
    return std::make_unique<PopupMenu>(
        PackFontInfo("微软雅黑", 14, 0, 0, 0, 0),
        [](std::intptr_t, int event, MenuItemHandle item, std::intptr_t, int number,
           std::intptr_t) { OnMenuCommand(event, item, number); },
        menuNumber);
}

// Icons are read from the ico folder beside the program.
ImageHandle MenuIcon(const char* file) {
    return ImageFromBytes(ReadWholeFile(ProgramDirectory() + "\\ico\\" + file));
}

MenuItemHandle AppendMenuItem(PopupMenu& menu, const ImageHandle& icon, const Text& text) {
    return menu.Append(icon, AnsiToUtf16DoubleZ(text), ToArgb(0), ToArgb(0), 80, 22);
}

void PopupAtCursor(PopupMenu& menu) {
    POINT cursor;
    GetCursorPos(&cursor);
    menu.Popup(cursor.x, cursor.y, g_libraryWindow.Handle());
}

}  // namespace

UiWindow& LibraryWindow() {
    return g_libraryWindow;
}
IconList& LibraryIconList() {
    return g_iconList;
}

// The list is sized to the host's client area only here; later sizes come from
// OnLibraryWindowResized. The tray icon and both menus are also set up here, once.
void OnLibraryWindowCreated() {
    HWND window = g_libraryWindow.Handle();
    HWND host = g_libraryWindow.ControlHandle(kListHost);
    RECT area;
    GetClientRect(host, &area);
    g_iconList.Create(host, 0, 0, area.right, area.bottom);
    g_iconList.SetHandler(OnIconListEvent);

    g_trayIcon.Add(window, {}, kTrayTip);
    g_trayIcon.AttachToWindow(OnTrayEvent);
    BuildMenus();
}

// Replaces both menus and refreshes the stored item handles together with them, because
// OnMenuCommand compares against these handles.
void BuildMenus() {
    g_listMenu = NewPopupMenu(kListMenuNumber);
    g_itemMenu = NewPopupMenu(kItemMenuNumber);
    ImageHandle settings = MenuIcon("设置.png"), remove = MenuIcon("删除.png"),
                add = MenuIcon("添加.png"), exit = MenuIcon("退出.png");
    g_menuItemOpenSettings = AppendMenuItem(*g_listMenu, settings, "打开设置");
    g_menuItemAddVideo = AppendMenuItem(*g_listMenu, add, "添加视频");
    g_menuItemExit = AppendMenuItem(*g_listMenu, exit, "退出应用");
    g_menuItemDelete = AppendMenuItem(*g_itemMenu, remove, "删除该项");
}

// Items are appended in store order, so list position p shows store entry p + 1.
void FillIconList() {
    g_iconList.RemoveAll();
    // Each thumbnail is read and decoded when its item comes on screen: decoding all
    // of a large library up front took gigabytes and minutes before the panel showed.
    for (int i = 1; i <= g_entryCount; ++i)
        g_iconList.AppendDeferred(
            [path = g_thumbnailPaths[i]] { return ImageFromBytes(ReadWholeFile(path)); },
            AnsiToUtf16(g_displayNames[i]), 0);
}

// RemoveEntry has already reloaded the store, so the refill shows the new file. The after-delete
// action runs last and sees the rebuilt list.
void DeleteEntry(int listPosition) {
    const Text next = RemoveEntry(listPosition);
    FillIconList();
    GetLibraryActions().afterDelete(next);
}

int AddIconItem(IconList& list, const ByteBuffer& pictureBytes, const Text& title, int data) {
    return list.Append(ImageFromBytes(pictureBytes), AnsiToUtf16(title), data);
}

// List position p is store position p + 1: choosing the first item (0) sets and plays entry 1.
void OnItemChosen(int position) {
    SetCurrentIndex(position + 1);
    GetLibraryActions().playEntry(g_currentIndex);
}

void OnItemRightClick(int position) {
    g_suppressListMenu = 1;
    g_menuTargetPosition = position;
    PopupAtCursor(*g_itemMenu);
}

void OnListRightClick() {
    if (g_suppressListMenu == 1) {
        g_suppressListMenu = 0;  // the item's menu was shown for this same click
        return;
    }
    PopupAtCursor(*g_listMenu);
}

// Only chosen items act. The list menu's three handles are each compared in turn. A delete needs
// both menu number 2 and a position still inside 0 .. g_entryCount - 1.
void OnMenuCommand(int event, std::intptr_t item, int menuNumber) {
    if (event != kMenuItemChosen)
        return;
    if (menuNumber == kListMenuNumber) {
        if (item == g_menuItemAddVideo)
            AddVideo();
        if (item == g_menuItemExit)
            GetLibraryActions().exitApplication();
        if (item == g_menuItemOpenSettings)
            GetLibraryActions().openSettings();
    }
    // A stale position (the list changed under the menu) names no entry to delete.
    if (menuNumber == kItemMenuNumber && item == g_menuItemDelete && g_menuTargetPosition >= 0 &&
        g_menuTargetPosition < g_entryCount)
        DeleteEntry(g_menuTargetPosition);
}

// Left button up toggles visibility and raises the window when it has become visible. Right button
// up shows the window's own menu.
void OnTrayEvent(int code) {
    if (code == WM_LBUTTONUP) {
        g_libraryWindow.SetVisible(!g_libraryWindow.IsVisible());
        if (g_libraryWindow.IsVisible())
            g_libraryWindow.BringToFront();
    }
    if (code == WM_RBUTTONUP)
        g_libraryWindow.PopupMenuAtCursor();
    if (code == TrayEventTaskbarCreated) {
        // A new shell: the old one took the icon and the video window with it.
        g_trayIcon.Add(g_libraryWindow.Handle(), {}, kTrayTip);
        GetLibraryActions().shellRestarted();
    }
}

// The host sits below the DPI-dependent caption band. For example, a 600-pixel-tall window with a
// 40-pixel band gives the host 560 pixels at y 40. The list then fills the host from the host's
// own origin.
void OnLibraryWindowResized() {
    const int band = CaptionBandHeight(g_libraryWindow.Dpi());
    const int width = g_libraryWindow.Width(), height = g_libraryWindow.Height() - band;
    MoveWindow(g_libraryWindow.ControlHandle(kListHost), 0, band, width, height, TRUE);
    g_iconList.Move(0, 0, width, height);
}

// Only button 0 is handled: it hides the window instead of closing it.
void OnFrameButton(int button) {
    if (button == 0)
        g_libraryWindow.SetVisible(false);
}
