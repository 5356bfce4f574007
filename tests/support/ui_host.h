#pragma once
// A plain visible top-level window to put widgets in, and a message pump, for tests
// of the widget layer under a real window manager.
#include <windows.h>

#include <string>

#include "platform/handles.h"
#include "support/wait.h"

class UiHost {
  public:
    UiHost(int width, int height, const wchar_t* title = L"widget test");
    HWND hwnd() const { return window_.get(); }

  private:
    UniqueWindow window_;
};

// The window's text (its caption, a control's content), as UTF-16.
std::wstring WindowTextOf(HWND window);
// The window's rectangle relative to the top-left corner of `top`.
RECT RectWithin(HWND window, HWND top);
