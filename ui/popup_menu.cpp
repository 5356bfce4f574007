#include "ui/popup_menu.h"
#include "platform/window_object.h"

#include <algorithm>

#include "platform/text_encoding.h"
#include "ui/colors.h"
#include "ui/dpi.h"
#include "ui/font_pack.h"
#include "ui/icon_grid.h"
#include "ui/window.h"

struct PopupMenu::Item {
    MenuItemHandle handle;
    ImageHandle icon;
    std::wstring text;
    COLORREF textColour;
    COLORREF hotTextColour;
    int minWidth;
    int minHeight;
};

namespace {

constexpr wchar_t kOwnerClassName[] = L"OrvaMenuOwner";
constexpr int kIconSize = 16;
constexpr int kEdge = 10;           // left of the icon, and between icon and text
constexpr int kRightEdge = 24;      // after the text
constexpr int kVerticalSpace = 10;  // above and below the text together

constexpr COLORREF kMenuFill = RGB(255, 255, 255);
constexpr COLORREF kHotFill = RGB(226, 238, 255);

// Handles are unique across menus, so a handle from one menu never matches another's.
MenuItemHandle NextItemHandle() {
    static MenuItemHandle last = 0;
    return ++last;
}

bool RegisterOwnerClass(WNDPROC procedure) {
    static const bool registered = [procedure] {
        WNDCLASSEXW windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kOwnerClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    return registered;
}

// The packed size is in points; style values switch on bold, italic, underline and
// strike-out in that order.
UniqueFont FontFrom(const ByteBuffer& packed, int dpi) {
    FontSpec font = UnpackFontInfo(packed);
    if (font.face.empty()) {
        font.face = L"微软雅黑";
        font.size = 9;
    }
    const int height = -MulDiv(font.size, dpi, 72);
    return UniqueFont(CreateFontW(height, 0, 0, 0, font.style[0] ? FW_BOLD : FW_NORMAL,
                                  font.style[1] != 0, font.style[2] != 0, font.style[3] != 0,
                                  DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  CLEARTYPE_QUALITY, DEFAULT_PITCH, font.face.c_str()));
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

RECT Offset(RECT rect, int dx, int dy) {
    OffsetRect(&rect, dx, dy);
    return rect;
}

}  // namespace

MenuItemLayout LayoutMenuItem(SIZE textSize, int minWidth, int minHeight, int dpi) {
    auto scaled = [dpi](int designLength) { return ScaleLength(designLength, dpi); };
    const int edge = scaled(kEdge), icon = scaled(kIconSize), rightEdge = scaled(kRightEdge);
    const int width = std::max<int>(scaled(minWidth), edge + icon + edge + textSize.cx + rightEdge);
    const int height =
        std::max<int>({scaled(minHeight), icon + scaled(6), textSize.cy + scaled(kVerticalSpace)});
    const int iconTop = (height - icon) / 2;
    const int textLeft = edge + icon + edge;
    return {{width, height},
            {edge, iconTop, edge + icon, iconTop + icon},
            {textLeft, 0, width - rightEdge / 2, height}};
}

PopupMenu::PopupMenu(const ByteBuffer& packedFont, PopupMenuCallback callback, int menuNumber)
    : packedFont_(packedFont),
      dpi_(SystemDpi()),
      font_(FontFrom(packedFont, dpi_)),
      background_(CreateSolidBrush(kMenuFill)),
      callback_(std::move(callback)),
      menuNumber_(menuNumber) {
    if (RegisterOwnerClass(&PopupMenu::OwnerProc))
        CreateWindowExW(0, kOwnerClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                        GetModuleHandleW(nullptr), this);
    NewMenu();
}

PopupMenu::~PopupMenu() = default;

void PopupMenu::NewMenu() {
    menu_.reset(CreatePopupMenu());
    // The frame around the items in the menu's colour rather than the system's.
    MENUINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = MIM_BACKGROUND;
    info.hbrBack = background_.get();
    SetMenuInfo(menu_.get(), &info);
}

bool PopupMenu::AppendItem(const Item& item) {
    // The item record's address travels with WM_MEASUREITEM and WM_DRAWITEM.
    return AppendMenuW(menu_.get(), MF_OWNERDRAW, static_cast<UINT_PTR>(item.handle),
                       reinterpret_cast<LPCWSTR>(&item)) != FALSE;
}

MenuItemHandle PopupMenu::Append(ImageHandle icon, const ByteBuffer& utf16Text,
                                 std::uint32_t textArgb, std::uint32_t hotTextArgb, int minWidth,
                                 int minHeight) {
    auto item = std::make_unique<Item>(Item{NextItemHandle(), std::move(icon), WideOf(utf16Text),
                                            ColorrefOf(textArgb), ColorrefOf(hotTextArgb), minWidth,
                                            minHeight});
    if (!AppendItem(*item))
        return 0;
    items_.push_back(std::move(item));
    return items_.back()->handle;
}

// Windows measures an owner-drawn item once, the first time its menu shows; a menu
// for another DPI is made anew with the same items, so that they are measured again.
void PopupMenu::FollowDpi(int dpi) {
    if (dpi == dpi_)
        return;
    dpi_ = dpi;
    font_ = FontFrom(packedFont_, dpi);
    NewMenu();
    for (const auto& item : items_)
        AppendItem(*item);
}

void PopupMenu::Popup(int screenX, int screenY, HWND owner) {
    FollowDpi(owner ? WindowDpi(owner) : SystemDpi());
    // Without being the foreground thread the menu gets no keys and never closes on a
    // click elsewhere.
    SetForegroundWindow(owner ? owner : owner_.get());
    const UINT flags =
        TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON;
    const auto chosen = static_cast<MenuItemHandle>(
        TrackPopupMenu(menu_.get(), flags, screenX, screenY, 0, owner_.get(), nullptr));
    // Lets the owner's thread notice the switch away, so the next popup opens normally.
    PostMessageW(owner ? owner : owner_.get(), WM_NULL, 0, 0);
    if (chosen == 0)
        return;
    PopupMenuCallback callback = callback_;  // may replace itself while it runs
    if (callback)
        callback(0, kMenuItemChosen, chosen, 0, menuNumber_, 0);
}

LRESULT CALLBACK PopupMenu::OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* menu = WindowObject<PopupMenu>(window, message, lParam);
    if (message == WM_NCCREATE)
        menu->owner_.reset(window);
    if (menu && message == WM_MEASUREITEM) {
        menu->Measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    }
    if (menu && message == WM_DRAWITEM) {
        menu->Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void PopupMenu::Measure(MEASUREITEMSTRUCT& measure) const {
    const auto* item = reinterpret_cast<const Item*>(measure.itemData);
    if (measure.CtlType != ODT_MENU || !item)
        return;
    WindowDc screen(owner_.get());
    SelectedObject selectedFont(screen.get(), font_.get());
    SIZE text = {};
    GetTextExtentPoint32W(screen.get(), item->text.c_str(), static_cast<int>(item->text.size()),
                          &text);
    const MenuItemLayout layout = LayoutMenuItem(text, item->minWidth, item->minHeight, dpi_);
    // Windows adds room for a check mark to the width it is told; take it back.
    measure.itemWidth =
        static_cast<UINT>(std::max<int>(layout.size.cx - GetSystemMetrics(SM_CXMENUCHECK) + 1, 1));
    measure.itemHeight = static_cast<UINT>(layout.size.cy);
}

void PopupMenu::Draw(const DRAWITEMSTRUCT& draw) const {
    const auto* item = reinterpret_cast<const Item*>(draw.itemData);
    if (draw.CtlType != ODT_MENU || !item)
        return;
    const bool hot = (draw.itemState & ODS_SELECTED) != 0;
    const RECT& area = draw.rcItem;
    FillSolid(draw.hDC, area, hot ? kHotFill : kMenuFill);

    SIZE text = {};
    SelectedObject selectedFont(draw.hDC, font_.get());
    GetTextExtentPoint32W(draw.hDC, item->text.c_str(), static_cast<int>(item->text.size()), &text);
    const MenuItemLayout layout = LayoutMenuItem(text, item->minWidth, item->minHeight, dpi_);
    const RECT iconBox = Offset(layout.icon, area.left, area.top);
    item->icon->Draw(draw.hDC, FitPicture(item->icon->width(), item->icon->height(), iconBox));

    RECT textBox = Offset(layout.text, area.left, area.top);
    textBox.bottom = area.bottom;
    SetBkMode(draw.hDC, TRANSPARENT);
    SetTextColor(draw.hDC, hot ? item->hotTextColour : item->textColour);
    DrawTextW(draw.hDC, item->text.c_str(), static_cast<int>(item->text.size()), &textBox,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}
