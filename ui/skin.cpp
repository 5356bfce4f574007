/*
 * Draws the shared look with GDI: fonts cached per design height and DPI, solid and rounded fills,
 * text and a translucent tint. FillRect puts the DC's background colour back, while DrawText
 * leaves its transparent mode and text colour set.
 */
#include "ui/skin.h"

#include <map>
#include <utility>

#include "platform/handles.h"
#include "ui/dpi.h"

namespace skin {

namespace {

// A negative height asks GDI for that character height without internal leading, rather than the
// cell height.
HFONT MakeFont(int pixelHeight, int weight) {
    return CreateFontW(-pixelHeight, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, L"微软雅黑");
}

// The fonts live as long as the process: every window of it at that DPI draws with them.
HFONT FontAt(int designHeight, int dpi) {
    static std::map<std::pair<int, int>, UniqueFont> fonts;
    // operator[] adds an empty entry the first time a pair is met, so each font is made once;
    // Font(96) and Font(144) are two entries, {13, 96} and {13, 144}.
    UniqueFont& font = fonts[{designHeight, dpi}];
    if (!font)
        font.reset(MakeFont(ScaleLength(designHeight, dpi), FW_NORMAL));
    return font.get();
}

}  // namespace

HFONT Font(int dpi) {
    return FontAt(13, dpi);
}

HFONT CaptionFont(int dpi) {
    return FontAt(14, dpi);
}

void FillRect(HDC dc, const RECT& rect, COLORREF color) {
    COLORREF old = SetBkColor(dc, color);
    // ETO_OPAQUE with no text fills the rectangle with the background colour, a solid fill without
    // a brush.
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

void RoundRect(HDC dc, const RECT& rect, int radius, COLORREF fill, COLORREF border) {
    UniqueBrush brush(CreateSolidBrush(fill));
    // With kNoBorder the stock null pen is selected, so only the brush draws.
    UniqueGdi<HPEN> pen(border == kNoBorder ? nullptr : CreatePen(PS_SOLID, 1, border));
    SelectedObject selectedBrush(dc, brush.get());
    SelectedObject selectedPen(dc,
                               pen ? static_cast<HGDIOBJ>(pen.get()) : GetStockObject(NULL_PEN));
    // Without a pen GDI leaves the right and bottom edge row unfilled.
    const int grow = pen ? 0 : 1;
    ::RoundRect(dc, rect.left, rect.top, rect.right + grow, rect.bottom + grow, radius * 2,
                radius * 2);
}

void DrawText(HDC dc, const std::wstring& text, RECT rect, COLORREF color, UINT format,
              HFONT font) {
    SelectedObject selected(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    // An ampersand is drawn as itself, never taken as an underline marker.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_NOPREFIX);
}

void Tint(HDC dc, const RECT& rect, COLORREF color, BYTE alpha) {
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // An empty or inverted rectangle draws nothing and creates no GDI objects.
    if (width <= 0 || height <= 0)
        return;
    UniqueMemoryDc memory(CreateCompatibleDC(dc));
    UniqueBitmap pixel(CreateCompatibleBitmap(dc, 1, 1));
    SelectedObject selected(memory.get(), pixel.get());
    SetPixel(memory.get(), 0, 0, color);
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, alpha, 0};
    // The 1x1 bitmap holding `color` is stretched over the whole rectangle at constant alpha: 0
    // leaves it unchanged, 255 covers it.
    AlphaBlend(dc, rect.left, rect.top, width, height, memory.get(), 0, 0, 1, 1, blend);
}

}  // namespace skin
