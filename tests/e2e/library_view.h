#pragma once
// The library window's icon list as a user sees it: where each item's picture and
// title lie on the screen, what colour the picture is and which name the title reads,
// at the DPI the list is drawn at.
#include <windows.h>

#include <string>

#include "e2e/screen_looks.h"
#include "ui/icon_grid.h"

class LibraryView {
  public:
    // The icon list inside the library window `library` (NULL when it has none).
    explicit LibraryView(HWND library);
    HWND list() const { return list_; }

    // Item `position`'s picture box, and its middle, on the screen.
    RECT PictureBox(int position) const;
    POINT PictureMiddle(int position) const;
    // The colour in the middle of the picture box of `position` (black: no item there).
    Shade PictureShade(int position) const;
    // Whether the first title line of `position` shows `name` as the list draws titles.
    bool TitleReads(int position, const std::wstring& name) const;

  private:
    RECT CellOnScreen(int position) const;
    HWND list_ = nullptr;
    int dpi_ = 0;
    IconGrid grid_;
};

// Brings the library window to the front as a user does: a click on the panel's display
// box at `displayBox`, again if the first click went unnoticed.
bool BringLibraryToFront(HWND library, POINT displayBox);
