/*
 * Creates a visible top-level host window, of a class registered once per process. It also reads a
 * window's text and gives its rectangle relative to another window.
 */
#include "support/ui_host.h"

UiHost::UiHost(int width, int height, const wchar_t* title) {
    // The function-local static runs the registration once; a failed registration is ignored and
    // shows up as a failed CreateWindowExW.
    static const bool registered = [] {
        WNDCLASSEXW windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = L"OrvaTestHost";
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
    window_.reset(CreateWindowExW(0, L"OrvaTestHost", title,
                                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, width,
                                  height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
    // Dispatches the messages queued by creating and showing the window before the constructor
    // returns.
    PumpMessages();
}

std::wstring WindowTextOf(HWND window) {
    // The +1 leaves room for the terminator GetWindowTextW writes; the text is then cut to the
    // length it reports.
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
    return text;
}

RECT RectWithin(HWND window, HWND top) {
    RECT rect = {}, outer = {};
    GetWindowRect(window, &rect);
    GetWindowRect(top, &outer);
    // Both rectangles are in screen coordinates: a child at (210,230) in a window at (100,100)
    // gives (110,130).
    OffsetRect(&rect, -outer.left, -outer.top);
    return rect;
}
