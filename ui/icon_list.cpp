/*
 * Runs the icon list's own child window. Items live in a vector and are drawn as cells laid out by
 * IconGrid, whose metrics are rebuilt from the window's DPI together with the title font. Painting
 * walks only the visible range, loads deferred pictures for it and then lets the others go, so the
 * set of decoded pictures follows the scroll position. Mouse messages become hot, selected and
 * pressed positions and events passed to the handler. scroll_ is the one offset shared by
 * painting, hit testing and the scroll bar, and ScrollTo clamps it to the content.
 */
#include "ui/icon_list.h"
#include "platform/window_object.h"

#include <windowsx.h>

#include <algorithm>
#include <climits>

#include "platform/text_encoding.h"
#include "ui/dpi.h"
#include "ui/window.h"

namespace {

constexpr wchar_t kClassName[] = L"OrvaIconList";
// Scaled by the list's DPI before use; a wheel delta of one notch (WHEEL_DELTA) moves this far.
constexpr int kWheelStep = 80;  // design pixels per wheel notch
constexpr int kLineStep = 40;   // design pixels per scroll-bar arrow click
constexpr int kTitleFontHeight = 13;
constexpr int kCornerSize = 8;  // of the rounded hot and selected cells
// Private message that Append posts, so many appends update the scroll bar only once; WM_APP
// values stay clear of system messages.
constexpr UINT kUpdateScrollBar = WM_APP + 1;

// A flat dark look: the list sits in a skinned window, not on a system dialog.
constexpr COLORREF kBackground = RGB(30, 31, 35);
constexpr COLORREF kHotFill = RGB(44, 47, 54);
constexpr COLORREF kSelectedFill = RGB(35, 52, 82);
constexpr COLORREF kAccent = RGB(64, 140, 255);
constexpr COLORREF kPictureWell = RGB(18, 19, 22);
constexpr COLORREF kTitleText = RGB(230, 232, 236);

bool RegisterListClass(WNDPROC procedure) {
    // Registered once per process with the procedure given on the first call; later calls return
    // that first result.
    static const bool registered = [procedure] {
        WNDCLASSEXW windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_HREDRAW | CS_VREDRAW;  // the grid is centred: redraw all
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.lpszClassName = kClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    return registered;
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    SetBkColor(dc, colour);
    // ETO_OPAQUE with no text fills the rectangle in the background colour, so no brush is made;
    // the DC's background colour is left changed.
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void FillRounded(HDC dc, const RECT& rect, int corner, COLORREF fill, COLORREF edge) {
    // The brush and pen are made before their selection guards, so the guards put the old objects
    // back before these are deleted.
    UniqueBrush brush(CreateSolidBrush(fill));
    UniqueGdi<HPEN> pen(CreatePen(PS_SOLID, 1, edge));
    SelectedObject selectedBrush(dc, brush.get());
    SelectedObject selectedPen(dc, pen.get());
    RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, corner, corner);
}

int TextWidth(HDC dc, const std::wstring& text) {
    SIZE size = {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

}  // namespace

bool IconList::Create(HWND parent, int x, int y, int width, int height) {
    // One window per object: a second Create fails while the first window lives.
    if (window_ || !RegisterListClass(&IconList::WindowProc))
        return false;
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_CLIPSIBLINGS | WS_TABSTOP;
    // WindowProc takes ownership of the window at WM_NCCREATE.
    if (!CreateWindowExW(0, kClassName, L"", style, x, y, width, height, parent, nullptr,
                         GetModuleHandleW(nullptr), this))
        return false;
    // WindowDpi needs the window, so metrics and font are made here, after creation; with dpi_
    // still 0 the scroll offset is left as it is.
    FollowDpi();
    UpdateScrollBar();
    return true;
}

void IconList::FollowDpi() {
    const int dpi = WindowDpi(window_.get());
    if (dpi == dpi_)
        return;
    // The same rows stay in view: the offset grows with everything else.
    if (dpi_)
        scroll_ = MulDiv(scroll_, dpi, dpi_);
    dpi_ = dpi;
    grid_ = IconGrid(ScaledGridMetrics(dpi));
    // The negative height sets the character height rather than the cell height.
    font_.reset(CreateFontW(-Scaled(kTitleFontHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                            DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            CLEARTYPE_QUALITY, DEFAULT_PITCH, L"微软雅黑"));
}

int IconList::Scaled(int designLength) const {
    return ScaleLength(designLength, dpi_);
}

void IconList::Move(int x, int y, int width, int height) {
    MoveWindow(window_.get(), x, y, width, height, TRUE);
}

void IconList::RemoveAll() {
    items_.clear();
    // loaded_ holds positions into items_, so it is cleared with them; stale positions would reach
    // past the new items in ReleaseHiddenPictures.
    loaded_.clear();
    scroll_ = 0;
    // Old positions mean nothing now, so no item stays hot, selected or pressed.
    hot_ = selected_ = pressed_ = -1;
    UpdateScrollBar();
    InvalidateRect(window_.get(), nullptr, FALSE);
}

int IconList::Append(ImageHandle picture, const ByteBuffer& utf16Title, int data) {
    items_.push_back({std::move(picture), WideOf(utf16Title), data, nullptr});
    const int index = Count() - 1;
    // Setting the scroll bar redraws it at once; a list filled with a thousand items
    // sets it once, after the last.
    if (!scrollBarPending_ && PostMessageW(window_.get(), kUpdateScrollBar, 0, 0))
        scrollBarPending_ = true;
    // The pending flag is set only when the post succeeded, so after a failed post the next Append
    // tries again. Only the new cell is repainted, and only if it is in view.
    InvalidateItem(index);
    return index;
}

int IconList::AppendDeferred(PictureLoader load, const ByteBuffer& utf16Title, int data) {
    // Append only invalidates, and painting comes later from the message loop, so `load` is in
    // place before the item is first drawn.
    const int index = Append(nullptr, utf16Title, data);
    items_[index].load = std::move(load);
    return index;
}

int IconList::PicturesHeld() const {
    // Counts pictures given to Append as well as loaded deferred ones.
    return static_cast<int>(std::count_if(
        items_.begin(), items_.end(), [](const Item& item) { return item.picture != nullptr; }));
}

void IconList::ReleaseHiddenPictures(int first, int last) {
    // Only positions in loaded_ are touched, so pictures given to Append stay. Example: loaded_
    // {2, 3, 9} with visible [3, 9) releases 2 and 9 and keeps 3. Resetting drops only the list's
    // reference; a picture the caller still holds lives on.
    std::erase_if(loaded_, [&](int index) {
        if (index >= first && index < last)
            return false;
        items_[index].picture.reset();
        return true;
    });
}

int IconList::ItemData(int position) const {
    // Out of range gives 0, the same as an item whose data is 0.
    return position >= 0 && position < Count() ? items_[position].data : 0;
}

LRESULT CALLBACK IconList::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* list = WindowObject<IconList>(window, message, lParam);
    if (message == WM_NCCREATE)
        list->window_.reset(window);
    if (message == WM_NCDESTROY && list) {
        // The parent may destroy the window before this object goes away.
        list->window_.release();
        // The object has let go of the window, so this message goes to DefWindowProcW.
        list = nullptr;
    }
    return list ? list->Handle(message, wParam, lParam)
                : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT IconList::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // Read for every message but used only by the mouse ones; the macros keep the sign, so points
    // left of or above the client under capture come out negative.
    const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // Paint covers every pixel
        case WM_SIZE:
            // The limit of the clamp depends on the client size, so the offset is clamped again
            // before the scroll bar is set.
            ScrollTo(scroll_);
            UpdateScrollBar();
            return 0;
        case WM_LBUTTONDOWN:
            OnLeftDown(point);
            return 0;
        case WM_LBUTTONUP:
            OnLeftUp(point);
            return 0;
        case WM_RBUTTONDOWN:
            // Right button down only takes focus; selection and events wait for the button to go
            // up.
            SetFocus(window_.get());
            return 0;
        case WM_RBUTTONUP:
            OnRightUp(point);
            return 0;
        case WM_CONTEXTMENU:
            return 0;  // right clicks are raised above; keep the parent from seeing them twice
        case WM_MOUSEMOVE:
            OnMouseMove(point);
            return 0;
        case WM_MOUSELEAVE:
            trackingLeave_ = false;
            SetHot(-1);
            return 0;
        case WM_MOUSEWHEEL:
            // A notch down (delta −120) adds one scaled kWheelStep; smaller deltas from finer
            // wheels move proportionally, truncated toward zero.
            ScrollTo(scroll_ - GET_WHEEL_DELTA_WPARAM(wParam) * Scaled(kWheelStep) / WHEEL_DELTA);
            return 0;
        case WM_DPICHANGED_AFTERPARENT:
            FollowDpi();
            ScrollTo(scroll_);
            UpdateScrollBar();
            InvalidateRect(window_.get(), nullptr, FALSE);
            return 0;
        case WM_VSCROLL:
            OnScrollBar(LOWORD(wParam));
            return 0;
        case kUpdateScrollBar:
            // Cleared first, so appends after this one post again.
            scrollBarPending_ = false;
            UpdateScrollBar();
            return 0;
        case WM_CAPTURECHANGED:
            // Any loss of capture, including the ReleaseCapture in OnLeftUp, ends the press.
            pressed_ = -1;
            return 0;
    }
    return DefWindowProcW(window_.get(), message, wParam, lParam);
}

SIZE IconList::ClientSize() const {
    RECT client = {};
    GetClientRect(window_.get(), &client);
    // The client rectangle starts at 0, 0, so its far corner is the size.
    return {client.right, client.bottom};
}

int IconList::HitTest(POINT point) const {
    return grid_.HitTest(point, Count(), ClientSize().cx, scroll_);
}

void IconList::Paint() {
    PAINTSTRUCT paint;
    HDC target = BeginPaint(window_.get(), &paint);
    const SIZE size = ClientSize();
    // Drawn off-screen first so scrolling and hovering do not flicker.
    UniqueMemoryDc dc(CreateCompatibleDC(target));
    UniqueBitmap canvas(
        CreateCompatibleBitmap(target, std::max<LONG>(size.cx, 1), std::max<LONG>(size.cy, 1)));
    {
        // The selections are undone at the end of this block, before EndPaint and before the
        // bitmap and memory DC are deleted.
        SelectedObject selectedCanvas(dc.get(), canvas.get());
        SelectedObject selectedFont(dc.get(), font_.get());
        // The whole client is drawn every time, whatever the update region.
        FillSolid(dc.get(), {0, 0, size.cx, size.cy}, kBackground);
        const auto [first, last] = grid_.VisibleRange(Count(), size.cx, size.cy, scroll_);
        for (int index = first; index < last; ++index)
            PaintItem(dc.get(), index, grid_.CellRect(index, size.cx, scroll_));
        // Runs after the visible items have loaded theirs, so only pictures of items now out of
        // view go.
        ReleaseHiddenPictures(first, last);
        BitBlt(target, 0, 0, size.cx, size.cy, dc.get(), 0, 0, SRCCOPY);
    }
    EndPaint(window_.get(), &paint);
}

void IconList::PaintItem(HDC dc, int index, const RECT& cell) {
    Item& item = items_[index];
    // Made on the item's first paint in view; its position is recorded so ReleaseHiddenPictures
    // can let it go later.
    if (!item.picture && item.load) {
        item.picture = item.load();
        loaded_.push_back(index);
    }
    // Selection wins over hot; the hot cell's edge has its fill colour, so only the selected cell
    // shows an outline.
    if (index == selected_)
        FillRounded(dc, cell, Scaled(kCornerSize), kSelectedFill, kAccent);
    else if (index == hot_)
        FillRounded(dc, cell, Scaled(kCornerSize), kHotFill, kHotFill);

    const RECT well = grid_.PictureBox(cell);
    FillSolid(dc, well, kPictureWell);
    if (item.picture)
        item.picture->Draw(dc, FitPicture(item.picture->width(), item.picture->height(), well));

    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    const int lineHeight = metrics.tmHeight;
    RECT line = grid_.TitleBox(cell);
    // Whole lines that fit the title box, at least one. Example: a box 40 high with tmHeight 17
    // gives 2 lines.
    const int maxLines = std::max(1, static_cast<int>((line.bottom - line.top) / lineHeight));
    SetTextColor(dc, kTitleText);
    SetBkMode(dc, TRANSPARENT);
    auto measure = [dc](const std::wstring& text) { return TextWidth(dc, text); };
    for (const std::wstring& text :
         WrapTitle(item.title, line.right - line.left, maxLines, measure)) {
        line.bottom = line.top + lineHeight;
        // Each line gets a box one line high, stepping down; DT_NOCLIP lets wide glyphs spill out
        // and DT_NOPREFIX shows an ampersand as it is.
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &line,
                  DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        line.top = line.bottom;
    }
}

void IconList::OnLeftDown(POINT point) {
    SetFocus(window_.get());
    // A press on empty space records -1, so the next button-up chooses nothing and the selection
    // stays.
    pressed_ = HitTest(point);
    if (pressed_ < 0)
        return;
    SetSelected(pressed_);
    // Capture makes the button-up arrive even when it is released outside the window.
    SetCapture(window_.get());
}

// An item is chosen when the button goes up over the item it went down on, so a
// press that slides off the item chooses nothing.
void IconList::OnLeftUp(POINT point) {
    // Copied before ReleaseCapture, which sends WM_CAPTURECHANGED and so sets pressed_ to -1.
    const int pressed = pressed_;
    if (GetCapture() == window_.get())
        ReleaseCapture();
    if (pressed >= 0 && HitTest(point) == pressed)
        Raise(kIconListItemChosen, pressed);
}

void IconList::OnRightUp(POINT point) {
    const int hit = HitTest(point);
    if (hit >= 0) {
        SetSelected(hit);
        Raise(kIconListItemRightClicked, hit);
    }
    // Raised for every right click, after the item event when there is one; the position is -1 on
    // empty space.
    Raise(kIconListRightClicked, hit);
}

void IconList::OnMouseMove(POINT point) {
    if (!trackingLeave_) {
        TRACKMOUSEEVENT track = {};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = window_.get();
        track.dwHoverTime = 0;
        // WM_MOUSELEAVE comes once per request and clears the flag, so tracking is asked for again
        // on the next entry; a failed request is tried again on the next move.
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
    }
    SetHot(HitTest(point));
}

void IconList::OnScrollBar(WORD request) {
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    // SIF_ALL brings nTrackPos, a full 32-bit thumb position, unlike the 16-bit one in wParam.
    GetScrollInfo(window_.get(), SB_VERT, &info);
    const int page = static_cast<int>(info.nPage);
    switch (request) {
        case SB_LINEUP:
            ScrollTo(scroll_ - Scaled(kLineStep));
            break;
        case SB_LINEDOWN:
            ScrollTo(scroll_ + Scaled(kLineStep));
            break;
        case SB_PAGEUP:
            ScrollTo(scroll_ - page);
            break;
        case SB_PAGEDOWN:
            ScrollTo(scroll_ + page);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            ScrollTo(info.nTrackPos);
            break;
        case SB_TOP:
            ScrollTo(0);
            break;
        case SB_BOTTOM:
            // nMax lies past the last offset, but ScrollTo clamps it to MaxScroll.
            ScrollTo(info.nMax);
            // Other requests, such as SB_ENDSCROLL, change nothing.
            break;
    }
}

void IconList::ScrollTo(int offset) {
    const SIZE size = ClientSize();
    // Clamped to [0, MaxScroll], which is 0 when everything fits, so the list never scrolls past
    // its content.
    offset = std::clamp(offset, 0, grid_.MaxScroll(Count(), size.cx, size.cy));
    if (offset == scroll_)
        return;
    scroll_ = offset;
    // Every cell moves, so the whole client is repainted.
    SetScrollPos(window_.get(), SB_VERT, scroll_, TRUE);
    InvalidateRect(window_.get(), nullptr, FALSE);
}

void IconList::UpdateScrollBar() {
    const SIZE size = ClientSize();
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // The range is inclusive, hence the -1. Example: content 600 high and a client 400 high give
    // range 0..599 with page 400, so the thumb's highest position is 200. When the page covers the
    // range, Windows hides the bar.
    info.nMax = grid_.ContentHeight(Count(), size.cx) - 1;
    info.nPage = static_cast<UINT>(std::max<LONG>(size.cy, 0));
    info.nPos = scroll_;
    SetScrollInfo(window_.get(), SB_VERT, &info, TRUE);
}

void IconList::SetHot(int index) {
    if (index == hot_)
        return;
    // Only the old and the new hot cells are repainted.
    InvalidateItem(hot_);
    hot_ = index;
    InvalidateItem(hot_);
}

void IconList::SetSelected(int index) {
    if (index == selected_)
        return;
    InvalidateItem(selected_);
    selected_ = index;
    InvalidateItem(selected_);
}

void IconList::InvalidateItem(int index) {
    if (index < 0 || index >= Count())
        return;
    const SIZE size = ClientSize();
    const RECT cell = grid_.CellRect(index, size.cx, scroll_);
    // Cells wholly above or below the client are not invalidated.
    if (cell.bottom > 0 && cell.top < size.cy)
        InvalidateRect(window_.get(), &cell, FALSE);
}

void IconList::Raise(int event, int position) {
    // A copy: the handler may set a new handler or rebuild the list while it runs.
    IconListHandler handler = handler_;
    if (handler)
        handler(event, position);
}
