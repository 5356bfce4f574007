#include "ui/window.h"
#include "platform/window_object.h"

#include <windowsx.h>

#include "ui/dpi.h"
#include "ui/message_loop.h"
#include "ui/skin.h"
#include "ui/window_frame.h"

namespace {

// The DPI a window is laid out at, kept on the window itself, so that whatever lies
// inside it (the controls, a list that other code put there) finds it from its handle.
constexpr wchar_t kDpiProperty[] = L"OrvaUiDpi";

BOOL CALLBACK TellDpiChanged(HWND child, LPARAM) {
    // Only this thread's windows: another's (a video renderer's) is none of ours to
    // wait for.
    if (GetWindowThreadProcessId(child, nullptr) == GetCurrentThreadId())
        SendMessageW(child, WM_DPICHANGED_AFTERPARENT, 0, 0);
    return TRUE;
}

}  // namespace

int WindowDpi(HWND window) {
    HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
    const auto dpi = root ? reinterpret_cast<INT_PTR>(GetPropW(root, kDpiProperty)) : 0;
    return dpi > 0 ? static_cast<int>(dpi) : PlatformWindowDpi(window);
}

UiWindow::UiWindow(const WindowDesign& design, WindowBindings bindings)
    : design_(design), bindings_(std::move(bindings)) {
    for (const ControlDesign& control : design_.controls)
        if (control.kind == ControlKind::Frame)
            frame_ = &control;
}

UiWindow::~UiWindow() {
    Close();
}

bool UiWindow::Load(WindowMode mode, HWND owner) {
    if (hwnd_)
        return true;
    static const bool registered = [] {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = &UiWindow::Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
        wc.lpszClassName = kUiWindowClass;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
    controls_.clear();
    created_ = false;
    // A borderless popup; a resizable one keeps WS_THICKFRAME for the system's sizing
    // loop, and WM_NCCALCSIZE gives the whole window to the client area.
    const DWORD style =
        WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | (design_.resizable ? WS_THICKFRAME : 0);
    // Made at the system's DPI; WM_CREATE corrects it for a monitor of another scale.
    dpi_ = SystemDpi();
    const RECT at = ScaledWindowRect(design_, dpi_);
    CreateWindowExW(0, kUiWindowClass, WideFromGbk(design_.caption).c_str(), style, at.left, at.top,
                    at.right - at.left, at.bottom - at.top, owner, nullptr,
                    GetModuleHandleW(nullptr), this);
    if (!hwnd_)
        return false;
    created_ = true;
    if (bindings_.created)
        bindings_.created();
    if (!hwnd_)  // the created handler closed it
        return true;
    if (mode == WindowMode::Modeless)
        ShowWindow(hwnd_, SW_SHOW);
    if (mode != WindowMode::Modal)
        return true;
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    if (owner && IsWindowEnabled(owner)) {
        modalOwner_ = owner;
        EnableWindow(owner, FALSE);
    }
    RunModalLoop(hwnd_);
    return true;
}

void UiWindow::Close() {
    if (!hwnd_)
        return;
    // The owner comes back before the dialog goes, so activation returns to it.
    if (modalOwner_)
        EnableWindow(std::exchange(modalOwner_, nullptr), TRUE);
    DestroyWindow(hwnd_);
}

void UiWindow::CreateControls() {
    for (const ControlDesign& row : design_.controls) {
        UiControl* container = Find(row.container);
        HWND parent = container ? container->Handle() : hwnd_;
        const COLORREF outer = container ? container->Background() : skin::kPanel;
        const COLORREF background =
            container ? FillOfContainer(container->Design().kind, outer) : skin::kPanel;
        std::unique_ptr<UiControl> control = MakeControl(*this, row, background);
        if (!control)
            continue;
        control->Create(parent, ScaledRectInContainer(design_, row, dpi_));
        // Later rows lie above earlier ones where they overlap, as in the design.
        SetWindowPos(control->Handle(), HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        controls_.push_back(std::move(control));
    }
}

void UiWindow::LayOutControls() {
    for (const auto& control : controls_) {
        const RECT at = ScaledRectInContainer(design_, control->Design(), dpi_);
        SetWindowPos(control->Handle(), nullptr, at.left, at.top, at.right - at.left,
                     at.bottom - at.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void UiWindow::SetDpi(int dpi) {
    dpi_ = dpi;
    SetPropW(hwnd_, kDpiProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(dpi)));
}

// A window made at the system's DPI that lies on a monitor of another scale takes the
// size for that one before its controls are made.
void UiWindow::AdoptMonitorDpi() {
    const int dpi = PlatformWindowDpi(hwnd_);
    const bool other = dpi != dpi_;
    SetDpi(dpi);
    if (!other)
        return;
    const RECT at = ScaledWindowRect(design_, dpi_);
    SetWindowPos(hwnd_, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Moved to a monitor of another scale: the window takes the rectangle Windows suggests
// and lays itself out again at the new DPI.
void UiWindow::OnDpiChanged(int dpi, const RECT& suggested) {
    if (dpi <= 0)
        return;
    SetDpi(dpi);
    LoadSmallIcon();
    // The controls first: a resizable window's size handler, run by the move below,
    // then fits what it sizes itself (the library's list) to the new size.
    LayOutControls();
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Windows tells a per-monitor window's children after this; Wine never does. Told
    // twice, they do the same twice.
    EnumChildWindows(hwnd_, TellDpiChanged, 0);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void UiWindow::LoadSmallIcon() {
    if (!design_.iconResource)
        return;
    // The program's icon; a build without it (the tests) shows none.
    const int size = ScaleLength(16, dpi_);
    UniqueIcon icon(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                                  MAKEINTRESOURCEW(design_.iconResource),
                                                  IMAGE_ICON, size, size, 0)));
    // The window lets go of the old icon before it is destroyed.
    if (icon)
        SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon.get()));
    icon_ = std::move(icon);
}

void UiWindow::BuildMenu() {
    if (design_.menuItems.empty())
        return;
    menu_.reset(CreatePopupMenu());
    UINT id = 1;
    for (const char* item : design_.menuItems)
        AppendMenuW(menu_.get(), MF_STRING, id++, WideFromGbk(item).c_str());
}

void UiWindow::PopupMenuAtCursor() {
    if (!hwnd_ || !menu_)
        return;
    POINT at;
    GetCursorPos(&at);
    // A hidden window (the library window reached from the tray icon) made foreground
    // hands the focus straight back under Wine and the menu closes before it shows; a
    // hidden owner made for the menu alone does not.
    UniqueWindow standIn;
    if (!IsWindowVisible(hwnd_))
        standIn.reset(CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0,
                                      nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
    HWND owner = standIn ? standIn.get() : hwnd_;
    // Without this the menu of a non-activating window takes no keys and stays open
    // when the user clicks elsewhere.
    SetForegroundWindow(owner);
    const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(
        menu_.get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, owner, nullptr));
    PostMessageW(owner, WM_NULL, 0, 0);
    if (chosen == 0 || chosen > design_.menuItems.size())
        return;
    if (ActionHandler handler = FindMenuHandler(bindings_, design_.menuItems[chosen - 1]))
        handler();
}

UiControl* UiWindow::Find(const Text& name) const {
    for (const auto& control : controls_)
        if (name == control->Design().name)
            return control.get();
    return nullptr;
}

HWND UiWindow::ControlHandle(const Text& name) const {
    if (frame_ && name == frame_->name)
        return hwnd_;
    UiControl* control = Find(name);
    return control ? control->Handle() : nullptr;
}

void UiWindow::RaiseEvent(const Text& control, int event, const UiEvent& values) {
    if (EventHandler handler = FindEventHandler(bindings_, control, event))
        handler(values);
}

void UiWindow::ChooseOption(const OptionButton& chosen) {
    const Text group = chosen.Design().container;
    for (const auto& control : controls_)
        if (auto* option = dynamic_cast<OptionButton*>(control.get());
            option && group == option->Design().container)
            option->SetChosen(option == &chosen);
}

// --- Properties --------------------------------------------------------------------

RECT UiWindow::Rect() const {
    RECT rect = {};
    if (hwnd_)
        GetWindowRect(hwnd_, &rect);
    return rect;
}
int UiWindow::Left() const {
    return Rect().left;
}
int UiWindow::Top() const {
    return Rect().top;
}
int UiWindow::Width() const {
    return Rect().right - Rect().left;
}
int UiWindow::Height() const {
    return Rect().bottom - Rect().top;
}

void UiWindow::Place(int left, int top, int width, int height) {
    if (hwnd_)
        SetWindowPos(hwnd_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}
void UiWindow::SetLeft(int left) {
    Place(left, Top(), Width(), Height());
}
void UiWindow::SetTop(int top) {
    Place(Left(), top, Width(), Height());
}
void UiWindow::SetWidth(int width) {
    Place(Left(), Top(), width, Height());
}
void UiWindow::SetHeight(int height) {
    Place(Left(), Top(), Width(), height);
}

bool UiWindow::IsVisible() const {
    return hwnd_ && IsWindowVisible(hwnd_);
}

void UiWindow::SetVisible(bool visible) {
    if (hwnd_)
        ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE);
}

void UiWindow::BringToFront() {
    if (!hwnd_)
        return;
    if (IsIconic(hwnd_))
        ShowWindow(hwnd_, SW_RESTORE);
    BringWindowToTop(hwnd_);
    SetForegroundWindow(hwnd_);
}

// --- Window procedure --------------------------------------------------------------

LRESULT CALLBACK UiWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = WindowObject<UiWindow>(hwnd, message, lParam);
    if (!self)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCCREATE)
        self->hwnd_ = hwnd;
    if (message == WM_NCDESTROY) {
        RemovePropW(hwnd, kDpiProperty);
        self->hwnd_ = nullptr;
        self->menu_.reset();
        self->icon_.reset();
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->OnMessage(message, wParam, lParam);
}

LRESULT UiWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            AdoptMonitorDpi();
            LoadSmallIcon();
            CreateControls();
            BuildMenu();
            return 0;
        case WM_NCCALCSIZE:  // both forms: the whole window is client area, edges included
            return 0;
        case WM_NCHITTEST: {
            POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ScreenToClient(hwnd_, &at);
            RECT client;
            GetClientRect(hwnd_, &client);
            return HitTestCode(FramePartAt({client.right, client.bottom}, at, frame_ != nullptr,
                                           design_.resizable, dpi_));
        }
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_DPICHANGED:
            OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_SIZE:
            if (created_ && bindings_.sizeChanged)
                bindings_.sizeChanged();
            return 0;
        case WM_MOUSEMOVE:
        case WM_MOUSELEAVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            TrackCloseButton(message, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_CLOSE:  // Alt+F4 and the like go the way of the close button
            PressFrameButton(kFrameCloseButton);
            return 0;
        case WM_DESTROY:
            if (modalOwner_)
                EnableWindow(std::exchange(modalOwner_, nullptr), TRUE);
            return 0;
        default:
            return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

// The frame's own action for its close button is to close the window; a handler
// bound to the frame's button event takes its place (the library window hides).
void UiWindow::PressFrameButton(int button) {
    EventHandler handler =
        frame_ ? FindEventHandler(bindings_, frame_->name, kEventFrameButton) : nullptr;
    if (handler)
        handler({{button, 0, 0, 0}});
    else if (button == kFrameCloseButton)
        Close();
}

void UiWindow::TrackCloseButton(UINT message, POINT at) {
    if (!frame_)
        return;
    RECT client;
    GetClientRect(hwnd_, &client);
    const RECT close = CloseButtonRect({client.right, client.bottom}, dpi_);
    const bool over = message != WM_MOUSELEAVE && PtInRect(&close, at);
    if (message == WM_MOUSEMOVE && over && !closeHovered_) {
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, hwnd_, 0};
        TrackMouseEvent(&track);
    }
    const bool wasPressed = closePressed_;
    if (message == WM_LBUTTONDOWN && over) {
        closePressed_ = true;
        SetCapture(hwnd_);
    } else if (message == WM_LBUTTONUP || message == WM_CAPTURECHANGED) {
        closePressed_ = false;
        if (message == WM_LBUTTONUP && wasPressed)
            ReleaseCapture();
    }
    if (over != closeHovered_ || wasPressed != closePressed_) {
        closeHovered_ = over;
        InvalidateRect(hwnd_, &close, FALSE);
    }
    if (message == WM_LBUTTONUP && wasPressed && over)
        PressFrameButton(kFrameCloseButton);
}

void UiWindow::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT client;
    GetClientRect(hwnd_, &client);
    UniqueMemoryDc memory(CreateCompatibleDC(dc));
    UniqueBitmap canvas(CreateCompatibleBitmap(dc, client.right, client.bottom));
    {
        SelectedObject selected(memory.get(), canvas.get());
        skin::FillRect(memory.get(), client, skin::kPanel);
        if (frame_)
            PaintFrame(memory.get(), client);
        // A hairline edge keeps the dark window apart from a dark desktop.
        UniqueBrush edge(CreateSolidBrush(skin::kBorder));
        FrameRect(memory.get(), &client, edge.get());
        BitBlt(dc, 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
    }
    EndPaint(hwnd_, &ps);
}

void UiWindow::PaintFrame(HDC dc, const RECT& client) {
    auto scaled = [this](int designLength) { return ScaleLength(designLength, dpi_); };
    const int bandHeight = CaptionBandHeight(dpi_);
    const RECT band = {0, 0, client.right, bandHeight};
    skin::FillRect(dc, band, skin::kCaption);
    int textLeft = scaled(12);
    if (icon_) {
        const int size = scaled(16);
        DrawIconEx(dc, scaled(10), (bandHeight - size) / 2, icon_.get(), size, size, 0, nullptr,
                   DI_NORMAL);
        textLeft = scaled(34);
    }
    RECT text = {textLeft, 0, client.right - scaled(kFrameButtonWidth), bandHeight};
    const char* caption = *frame_->text ? frame_->text : design_.caption;
    skin::DrawText(dc, WideFromGbk(caption), text, skin::kText,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, skin::CaptionFont(dpi_));
    const RECT close = CloseButtonRect({client.right, client.bottom}, dpi_);
    if (closeHovered_ || closePressed_)
        skin::FillRect(dc, close, skin::kClose);
    // The cross, its strokes 1.5 design pixels wide: as many offset 1-pixel lines as
    // that takes at the window's DPI (two at 96).
    const int cx = (close.left + close.right) / 2, cy = bandHeight / 2, r = scaled(5);
    UniqueGdi<HPEN> pen(CreatePen(PS_SOLID, 1, closeHovered_ ? RGB(255, 255, 255) : skin::kText));
    SelectedObject selected(dc, pen.get());
    for (int shift = 0; shift < scaled(2); ++shift) {
        MoveToEx(dc, cx - r + shift, cy - r, nullptr);
        LineTo(dc, cx + r + 1 + shift, cy + r + 1);
        MoveToEx(dc, cx + r + shift, cy - r, nullptr);
        LineTo(dc, cx - r - 1 + shift, cy + r + 1);
    }
}
