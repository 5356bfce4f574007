#pragma once
// The base of every control: one child window made from a design row. One static
// window procedure attaches the object at WM_NCCREATE; painting is double-buffered
// over the control's background; hover and press are tracked here so that every
// clickable control behaves the same.
#include <windows.h>

#include <string>

#include "ui/design.h"

class UiWindow;

class UiControl {
  public:
    UiControl(UiWindow& window, const ControlDesign& design, COLORREF background);
    virtual ~UiControl();
    UiControl(const UiControl&) = delete;
    UiControl& operator=(const UiControl&) = delete;

    // Makes the child window inside `parent` at `rect`, its design geometry at the
    // window's DPI.
    bool Create(HWND parent, const RECT& rect);
    HWND Handle() const { return hwnd_; }
    const ControlDesign& Design() const { return design_; }
    Text Name() const { return design_.name; }
    // The background the control paints under itself (its container's fill).
    COLORREF Background() const { return background_; }

  protected:
    virtual void Paint(HDC dc, const RECT& client) = 0;
    virtual void OnCreated() {}
    // The window was laid out at another DPI: inner parts follow (the control's own
    // place is the window's business; it is redrawn afterwards).
    virtual void OnDpiChanged() {}
    virtual void OnPress(POINT) {}
    virtual void OnDrag(POINT) {}   // moved while pressed, and where it was released
    virtual void OnClick(POINT) {}  // released over the control after a press
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Hands an event to the window's bound handler. The handler may close the
    // window: callers touch nothing of the window after raising.
    void Raise(int event, const UiEvent& values = {});
    void Redraw();
    // The DPI the control is shown at, and a design length at it.
    int Dpi() const;
    int Scaled(int designLength) const;
    // The text font at the control's DPI.
    HFONT Font() const;
    bool hovered() const { return hovered_; }
    bool pressed() const { return pressed_; }
    std::wstring WideText() const;

    UiWindow& window_;
    const ControlDesign& design_;
    HWND hwnd_ = nullptr;  // destroyed with its parent window

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void PaintBuffered();

    COLORREF background_;
    bool hovered_ = false;
    bool pressed_ = false;
};

// The window class of the top-level windows and of the controls.
extern const wchar_t kUiWindowClass[];
extern const wchar_t kUiControlClass[];
// Design texts are GBK whatever the system's code page.
std::wstring WideFromGbk(const char* text);
