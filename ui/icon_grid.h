#pragma once
// Geometry of the icon list: a grid of equal cells, each a picture box above a
// title of up to two lines, scrolled vertically. Plain values only, so the rules
// are checked without a window.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// The defaults are the design at 96 DPI.
struct IconGridMetrics {
    int cellWidth = 180;
    int cellHeight = 150;
    int gap = 12;            // between cells and around the grid
    int pictureWidth = 160;  // the picture box inside a cell, centred
    int pictureHeight = 90;
    int padding = 10;     // from the cell's top to the picture box
    int titleGap = 8;     // from the picture box to the title
    int titleMargin = 4;  // below the title, inside the cell
};

// The design metrics at `dpi` (ui/dpi.h).
IconGridMetrics ScaledGridMetrics(int dpi);

class IconGrid {
  public:
    explicit IconGrid(IconGridMetrics metrics = {}) : m_(metrics) {}

    const IconGridMetrics& metrics() const { return m_; }
    // Cells per row for a client width; at least one.
    int Columns(int clientWidth) const;
    // Height of all rows with their gaps, for the scroll range.
    int ContentHeight(int count, int clientWidth) const;
    // The largest scroll offset that still shows something: 0 when all fits.
    int MaxScroll(int count, int clientWidth, int clientHeight) const;
    // Where cell `index` lies in client coordinates when scrolled down by `scroll`.
    RECT CellRect(int index, int clientWidth, int scroll) const;
    RECT PictureBox(const RECT& cell) const;
    RECT TitleBox(const RECT& cell) const;
    // The item under a client point, or -1 on empty space.
    int HitTest(POINT point, int count, int clientWidth, int scroll) const;
    // Items [first, last) that intersect the visible rows.
    std::pair<int, int> VisibleRange(int count, int clientWidth, int clientHeight,
                                     int scroll) const;

  private:
    int LeftEdge(int clientWidth) const;
    IconGridMetrics m_;
};

// The largest rectangle of the picture's aspect that fits `box`, centred in it.
RECT FitPicture(int pictureWidth, int pictureHeight, const RECT& box);

// Splits a title into at most `maxLines` lines no wider than `maxWidth`. Lines break
// after the last blank that fits, else between any two characters (Chinese titles
// have no blanks). When text is left over, the last line ends in "…" and is cut
// until it fits. `measure` gives the width of a piece of text.
std::vector<std::wstring> WrapTitle(const std::wstring& title, int maxWidth, int maxLines,
                                    const std::function<int(const std::wstring&)>& measure);
