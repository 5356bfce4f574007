/*
 * Finds the program's icon list inside a library window and maps its grid cells to screen
 * rectangles at the list's own DPI, so tests can sample a picture's colour or check a title by its
 * pixels. TitleReads draws the expected name off screen with the list's title font and colours,
 * then compares bright pixels against a capture of the title box. BringLibraryToFront clicks the
 * panel's display box until the library window is in the foreground.
 */
#include "e2e/library_view.h"

#include <vector>

#include "e2e/wallpaper_program.h"
#include "platform/handles.h"
#include "support/program_runner.h"
#include "support/wait.h"
#include "support/user_input.h"
#include "ui/dpi.h"

namespace {

// The list's title face, design height and colours: light text on the dark list.
constexpr wchar_t kTitleFace[] = L"微软雅黑";
constexpr int kTitleHeight = 13;
constexpr COLORREF kListBackground = RGB(30, 31, 35);
constexpr COLORREF kTitleText = RGB(230, 232, 236);

// Text pixels: bright on every background the list uses (plain, hovered, selected).
bool IsInk(DWORD pixel) {
    // Sums the red, green and blue bytes against 384: the title text (230, 232, 236) sums to 698
    // and is ink, while the list background (30, 31, 35) sums to 96 and is not.
    return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) > 3 * 128;
}

UniqueFont TitleFont(int dpi) {
    // A negative height asks for that character height in pixels, with the design height of 13
    // scaled to the DPI.
    return UniqueFont(CreateFontW(-ScaleLength(kTitleHeight, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                                  FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  CLEARTYPE_QUALITY, DEFAULT_PITCH, kTitleFace));
}

// The name drawn as the list draws a title line, `width` by `height` pixels.
std::vector<DWORD> DrawnTitle(const std::wstring& name, int width, int height, int dpi) {
    WindowDc screen(nullptr);
    UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
    BITMAPINFO info = TopDownDib(width, height);
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    UniqueFont font = TitleFont(dpi);
    {
        SelectedObject selectedBitmap(dc.get(), bitmap.get());
        SelectedObject selectedFont(dc.get(), font.get());
        RECT all = {0, 0, width, height};
        SetBkColor(dc.get(), kListBackground);
        // ExtTextOutW with ETO_OPAQUE and no string only fills the whole rectangle with the
        // background colour.
        ExtTextOutW(dc.get(), 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
        SetTextColor(dc.get(), kTitleText);
        SetBkMode(dc.get(), TRANSPARENT);
        // DT_NOCLIP lets a name wider than `width` spill past the edges; only the pixels inside
        // the bitmap are compared.
        DrawTextW(dc.get(), name.c_str(), static_cast<int>(name.size()), &all,
                  DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        // GDI drawing can be batched, so it is flushed before the DIB's memory is read.
        GdiFlush();
    }
    const auto* first = static_cast<const DWORD*>(bits);
    // The bitmap is still alive here, and its bits are copied out as width*height pixels, one row
    // after another.
    return std::vector<DWORD>(first, first + static_cast<size_t>(width) * height);
}

int TitleLineHeight(int dpi) {
    WindowDc screen(nullptr);
    UniqueFont font = TitleFont(dpi);
    SelectedObject selected(screen.get(), font.get());
    TEXTMETRICW metrics = {};
    GetTextMetricsW(screen.get(), &metrics);
    // The full line height of the title font, so the comparison covers just one title line.
    return metrics.tmHeight;
}

}  // namespace

LibraryView::LibraryView(HWND library) {
    list_ = FindWindowExW(library, nullptr, L"OrvaIconList", nullptr);
    // Searches one level down, among the library window's direct children; if nothing matches,
    // list_ stays null.
    if (!list_)  // inside the window's list host
        for (HWND child = GetWindow(library, GW_CHILD); child && !list_;
             child = GetWindow(child, GW_HWNDNEXT))
            list_ = FindWindowExW(child, nullptr, L"OrvaIconList", nullptr);
    dpi_ = PlatformWindowDpi(list_);
    grid_ = IconGrid(ScaledGridMetrics(dpi_));
}

RECT LibraryView::CellOnScreen(int position) const {
    RECT client = {};
    GetClientRect(list_, &client);
    // The cell's rectangle in client coordinates, laid out for the list's current client width.
    RECT cell = grid_.CellRect(position, client.right, 0);
    // A RECT is passed as two POINTs so that both corners are mapped to screen coordinates.
    MapWindowPoints(list_, nullptr, reinterpret_cast<POINT*>(&cell), 2);
    return cell;
}

RECT LibraryView::PictureBox(int position) const {
    return grid_.PictureBox(CellOnScreen(position));
}

POINT LibraryView::PictureMiddle(int position) const {
    const RECT box = PictureBox(position);
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

Shade LibraryView::PictureShade(int position) const {
    const POINT middle = PictureMiddle(position);
    return ShadeOf(ScreenPixel(middle.x, middle.y));
}

// The ink of the drawn name and of the screen must fall on the same pixels, but for a
// few at the letters' soft edges.
bool LibraryView::TitleReads(int position, const std::wstring& name) const {
    const RECT box = grid_.TitleBox(CellOnScreen(position));
    const int width = box.right - box.left, height = TitleLineHeight(dpi_);
    const std::vector<DWORD> wanted = DrawnTitle(name, width, height, dpi_);
    const std::vector<DWORD> shown = ScreenArea(box.left, box.top, width, height);
    int ink = 0, differing = 0;
    for (size_t i = 0; i < wanted.size(); ++i) {
        ink += IsInk(wanted[i]);
        differing += IsInk(wanted[i]) != IsInk(shown[i]);
    }
    // At most one pixel in ten may differ: for example, 200 ink pixels allow 20 mismatches. A name
    // that draws no ink never counts as read.
    return ink > 0 && differing * 10 <= ink;
}

bool BringLibraryToFront(HWND library, POINT displayBox) {
    // At most two clicks, each followed by up to 3 s of waiting for the window to come to the
    // foreground.
    for (int attempt = 0; attempt < 2; ++attempt) {
        UserClick(displayBox);
        if (WaitUntil([&] { return GetForegroundWindow() == library; }, 3000))
            return true;
    }
    return false;
}
