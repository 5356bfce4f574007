#include "ui_test_support.h"

#include "platform/handles.h"

RECT RectWithin(HWND window, HWND top) {
    RECT rect, outer;
    GetWindowRect(window, &rect);
    GetWindowRect(top, &outer);
    OffsetRect(&rect, -outer.left, -outer.top);
    return rect;
}

COLORREF ScreenPixelAt(HWND window, int x, int y) {
    POINT at = {x, y};
    ClientToScreen(window, &at);
    WindowDc screen(nullptr);
    return GetPixel(screen.get(), at.x, at.y);
}

int PixelsOtherThan(HWND window, COLORREF background) {
    RECT client;
    GetClientRect(window, &client);
    int count = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            count += ScreenPixelAt(window, x, y) != background;
    return count;
}
