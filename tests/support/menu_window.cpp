/*
 * Returns the first visible popup-menu window among all "#32768" windows, or null.
 */
#include "support/menu_window.h"

HWND OpenMenuWindow() {
    for (HWND menu = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); menu;
         menu = FindWindowExW(nullptr, menu, L"#32768", nullptr))
        if (IsWindowVisible(menu))
            return menu;
    return nullptr;
}
