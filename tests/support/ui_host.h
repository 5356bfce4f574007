#pragma once
// A plain visible top-level window to put widgets in, and a message pump, for tests
// of the widget layer under a real window manager.
#include <windows.h>

#include "support/wait.h"

#include "platform/handles.h"

class UiHost {
  public:
    UiHost(int width, int height, const wchar_t* title = L"widget test");
    HWND hwnd() const { return window_.get(); }

  private:
    UniqueWindow window_;
};
