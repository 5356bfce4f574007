#pragma once
// Popup menus with an icon and the caller's font on every item. A chosen item is
// reported through the menu's callback, with the item's handle and the menu number
// given at creation, after the menu has closed.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/handles.h"
#include "platform/text_types.h"
#include "ui/image.h"

// The event a menu callback receives when an item was chosen.
constexpr int kMenuItemChosen = 650;

// Identifies an item; unique across all menus of the process, never 0.
using MenuItemHandle = std::intptr_t;

// (ignored, event, item, ignored, menu number, ignored): the two ignored values at
// either end and the fourth are always 0.
using PopupMenuCallback =
    std::function<void(std::intptr_t first, int event, MenuItemHandle item, std::intptr_t fourth,
                       int menuNumber, std::intptr_t sixth)>;

// Where an item's parts go, from its text's size: icon at the left, text after it. The
// smallest size is a design size, scaled to `dpi` like the item's spacing.
struct MenuItemLayout {
    SIZE size;  // the whole item
    RECT icon;  // relative to the item's top-left corner
    RECT text;
};
MenuItemLayout LayoutMenuItem(SIZE textSize, int minWidth, int minHeight, int dpi);

class PopupMenu {
  public:
    // `packedFont` comes from PackFontInfo; bytes that are not a packed font give the
    // default face at 9 points. The menu is drawn at the DPI of the window it pops up
    // for (ui/window.h: WindowDpi), the system's without one.
    PopupMenu(const ByteBuffer& packedFont, PopupMenuCallback callback, int menuNumber);
    ~PopupMenu();
    // The owner window keeps a pointer to this object, so it stays where it was made.
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    // Adds an item at the end. `utf16Text` is UTF-16 (with its terminator); colours are
    // 0xAARRGGBB (see ToArgb), `hotTextArgb` used while the item is highlighted; the
    // item is at least `minWidth` by `minHeight` design pixels. The menu keeps its own
    // reference to `icon`.
    MenuItemHandle Append(ImageHandle icon, const ByteBuffer& utf16Text, std::uint32_t textArgb,
                          std::uint32_t hotTextArgb, int minWidth = 80, int minHeight = 22);
    // Shows the menu with its top-left corner at a screen point and returns when it
    // closes; the callback has run by then if an item was chosen. `owner` is the window
    // the menu belongs to: it is brought to the foreground so the menu takes the
    // keyboard and closes on a click elsewhere (may be null).
    void Popup(int screenX, int screenY, HWND owner);
    int Count() const { return static_cast<int>(items_.size()); }
    HMENU hmenu() const { return menu_.get(); }

    struct Item;

  private:
    static LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void NewMenu();
    bool AppendItem(const Item& item);
    void FollowDpi(int dpi);
    void Measure(MEASUREITEMSTRUCT& measure) const;
    void Draw(const DRAWITEMSTRUCT& draw) const;

    UniqueMenu menu_;
    UniqueWindow owner_;  // hidden: receives the menu's measure and draw messages
    ByteBuffer packedFont_;
    int dpi_;
    UniqueFont font_;
    UniqueBrush background_;
    PopupMenuCallback callback_;
    int menuNumber_;
    std::vector<std::unique_ptr<Item>> items_;
};
