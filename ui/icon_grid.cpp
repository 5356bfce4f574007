/*
 * Lays out a list of items as a scrolled grid of equal cells and wraps their titles to fit.
 * IconGrid works in client pixels from the metrics in m_, which ScaledGridMetrics gives at a DPI.
 * Columns decides how many cells fit a row, and CellRect, HitTest, VisibleRange and ContentHeight
 * all derive rows and columns from it. Painting, hit testing and scroll limits therefore agree for
 * the same width and scroll. PictureBox, FitPicture and TitleBox place a cell's parts, and
 * WrapTitle breaks a title into lines with a measure the caller supplies.
 */
#include "ui/icon_grid.h"

#include <algorithm>

#include "ui/dpi.h"

// Each default metric is scaled on its own, to the nearest pixel.
IconGridMetrics ScaledGridMetrics(int dpi) {
    const IconGridMetrics design;
    auto scaled = [dpi](int length) { return ScaleLength(length, dpi); };
    return {scaled(design.cellWidth),    scaled(design.cellHeight),    scaled(design.gap),
            scaled(design.pictureWidth), scaled(design.pictureHeight), scaled(design.padding),
            scaled(design.titleGap),     scaled(design.titleMargin)};
}

int IconGrid::Columns(int clientWidth) const {
    // One gap leads and each cell brings its own trailing gap: with cellWidth 100, gap 8 and width
    // 500, (492)/108 gives 4. At least one column, so a narrow window still lays out.
    return std::max(1, (clientWidth - m_.gap) / (m_.cellWidth + m_.gap));
}

int IconGrid::ContentHeight(int count, int clientWidth) const {
    const int columns = Columns(clientWidth);
    // Rounded-up division; an empty list has no rows and its height is one gap.
    const int rows = (count + columns - 1) / columns;
    return m_.gap + rows * (m_.cellHeight + m_.gap);
}

int IconGrid::MaxScroll(int count, int clientWidth, int clientHeight) const {
    // Zero when everything fits, so scrolling never goes negative.
    return std::max(0, ContentHeight(count, clientWidth) - clientHeight);
}

// The grid is centred, so a wide list does not leave all its spare room on the right.
int IconGrid::LeftEdge(int clientWidth) const {
    const int columns = Columns(clientWidth);
    const int used = columns * m_.cellWidth + (columns - 1) * m_.gap;
    // Continuing the example, 4 cells use 424 pixels, leaving a left edge of 38; it never drops
    // below one gap.
    return std::max(m_.gap, (clientWidth - used) / 2);
}

RECT IconGrid::CellRect(int index, int clientWidth, int scroll) const {
    const int columns = Columns(clientWidth);
    const int left = LeftEdge(clientWidth) + (index % columns) * (m_.cellWidth + m_.gap);
    // The scroll offset moves every row up, so cells above the view get negative tops.
    const int top = m_.gap + (index / columns) * (m_.cellHeight + m_.gap) - scroll;
    return {left, top, left + m_.cellWidth, top + m_.cellHeight};
}

RECT IconGrid::PictureBox(const RECT& cell) const {
    const int left = cell.left + (m_.cellWidth - m_.pictureWidth) / 2;
    // The picture is centred across the cell and sits `padding` below its top.
    const int top = cell.top + m_.padding;
    return {left, top, left + m_.pictureWidth, top + m_.pictureHeight};
}

RECT IconGrid::TitleBox(const RECT& cell) const {
    const RECT picture = PictureBox(cell);
    // The title spans the picture's width, from titleGap below it to titleMargin above the cell's
    // bottom.
    return {picture.left, picture.bottom + m_.titleGap, picture.right,
            cell.bottom - m_.titleMargin};
}

int IconGrid::HitTest(POINT point, int count, int clientWidth, int scroll) const {
    const int columns = Columns(clientWidth);
    // Converts to content coordinates measured from the first cell's corner, so the cell
    // arithmetic ignores scroll.
    const int x = point.x - LeftEdge(clientWidth), y = point.y + scroll - m_.gap;
    if (x < 0 || y < 0)
        return -1;
    const int column = x / (m_.cellWidth + m_.gap), row = y / (m_.cellHeight + m_.gap);
    // Remainders past a cell's size fall in the gaps between cells, and a column past the last
    // lies in the right margin; both miss.
    if (column >= columns || x % (m_.cellWidth + m_.gap) >= m_.cellWidth ||
        y % (m_.cellHeight + m_.gap) >= m_.cellHeight)
        return -1;
    const int index = row * columns + column;
    // A point in an empty slot of the last row gives an index past count, which misses too.
    return index < count ? index : -1;
}

std::pair<int, int> IconGrid::VisibleRange(int count, int clientWidth, int clientHeight,
                                           int scroll) const {
    const int columns = Columns(clientWidth);
    const int rowStep = m_.cellHeight + m_.gap;
    const int firstRow = std::max(0, (scroll - m_.gap) / rowStep);
    // One row past the bottom is included so a partly shown row is drawn. The range is half-open
    // and clamped to count.
    const int lastRow = (scroll + clientHeight) / rowStep + 1;
    return {std::min(count, firstRow * columns), std::min(count, lastRow * columns)};
}

RECT FitPicture(int pictureWidth, int pictureHeight, const RECT& box) {
    const int boxWidth = box.right - box.left, boxHeight = box.bottom - box.top;
    if (pictureWidth <= 0 || pictureHeight <= 0 || boxWidth <= 0 || boxHeight <= 0)
        return {box.left, box.top, box.left, box.top};
    int width = boxWidth;
    // Fits the width first and falls back to the height: a 200×100 picture in a 100×80 box becomes
    // 100×50, placed 15 pixels down.
    int height = static_cast<int>(static_cast<long long>(pictureHeight) * boxWidth / pictureWidth);
    if (height > boxHeight) {
        height = boxHeight;
        width = static_cast<int>(static_cast<long long>(pictureWidth) * boxHeight / pictureHeight);
    }
    const int left = box.left + (boxWidth - width) / 2, top = box.top + (boxHeight - height) / 2;
    return {left, top, left + width, top + height};
}

namespace {

// How many leading characters of `text` fit `maxWidth`: at least one, so a line
// always moves on even when one character is wider than the box.
size_t FittingLength(const std::wstring& text,
                     const std::function<int(const std::wstring&)>& measure, int maxWidth) {
    size_t fits = 1;
    while (fits < text.size() && measure(text.substr(0, fits + 1)) <= maxWidth)
        ++fits;
    return fits;
}

std::wstring WithEllipsis(std::wstring line, int maxWidth,
                          const std::function<int(const std::wstring&)>& measure) {
    // Trailing spaces and characters are dropped until the line plus the ellipsis fits; a line
    // that cannot fit at all becomes the ellipsis alone.
    while (!line.empty() && (line.back() == L' ' || measure(line + L"\u2026") > maxWidth))
        line.pop_back();
    return line + L"\u2026";
}

}  // namespace

std::vector<std::wstring> WrapTitle(const std::wstring& title, int maxWidth, int maxLines,
                                    const std::function<int(const std::wstring&)>& measure) {
    std::vector<std::wstring> lines;
    std::wstring rest = title;
    // Lines stop at maxLines even when text remains; the leftover is marked below.
    while (!rest.empty() && static_cast<int>(lines.size()) < maxLines) {
        size_t length = FittingLength(rest, measure, maxWidth);
        if (length < rest.size()) {
            // Breaks after the last space at or before the first character that does not fit. If
            // "ab c" fits in "ab cdef", the space at 2 makes the line "ab" and the rest "cdef". A
            // space at 0 is not used, so no line comes out empty.
            const size_t blank = rest.rfind(L' ', length);
            if (blank != std::wstring::npos && blank > 0)
                length = blank + 1;
        }
        std::wstring line = rest.substr(0, length);
        rest.erase(0, length);
        while (!line.empty() && line.back() == L' ')
            line.pop_back();
        // Leading spaces of the rest are skipped; a rest of spaces only is cleared, so it earns no
        // ellipsis.
        rest.erase(0, rest.find_first_not_of(L' ') == std::wstring::npos
                          ? rest.size()
                          : rest.find_first_not_of(L' '));
        lines.push_back(line);
    }
    // Text that did not fit in maxLines ends the last line with an ellipsis.
    if (!rest.empty() && !lines.empty())
        lines.back() = WithEllipsis(lines.back(), maxWidth, measure);
    return lines;
}
