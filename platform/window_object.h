#pragma once
// The object behind one of our windows: handed to CreateWindowEx as its last
// argument and kept in the window's user data from WM_NCCREATE to WM_NCDESTROY, so
// the class's one static window procedure finds it for every message in between.
// WM_NCDESTROY, the last message, still gets the object; the window lets go of it
// there, since the object may outlive the window.
#include <windows.h>

template <typename T>
T* WindowObject(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // lpCreateParams sits at the same place in CREATESTRUCTA and CREATESTRUCTW.
        auto* object = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
        return object;
    }
    auto* object = reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return object;
}
