#pragma once
// A top-level window made from design data: it creates the design's controls, draws
// the skinned frame, raises the controls' numbered events to the handlers bound by
// table, and offers the window's properties and form menu.
//
//   UiWindow g_libraryWindow(LibraryWindowDesign(), {OnLibraryWindowCreated, ...});
//   g_libraryWindow.Load(WindowMode::Modeless);
//
// The design must outlive the window (designs are static data). Design lengths are
// scaled to the window's DPI (ui/dpi.h); the window's properties (Left, Width ...)
// are screen pixels, as Windows has them.
#include <windows.h>

#include <memory>
#include <vector>

#include "platform/handles.h"
#include "ui/controls.h"
#include "ui/design.h"
#include "ui/dpi.h"

enum class WindowMode {
    StartUp,   // stays hidden after creation; the created handler decides
    Modeless,  // shown after the created handler
    Modal,     // shown; Load returns when the window has closed
};

class UiWindow {
  public:
    UiWindow(const WindowDesign& design, WindowBindings bindings);
    ~UiWindow();
    UiWindow(const UiWindow&) = delete;
    UiWindow& operator=(const UiWindow&) = delete;

    // Creates the window and its controls, runs the created handler, then shows it
    // as `mode` says. A modal window disables `owner` (if any) while it is open and
    // returns only when it has closed. Loading a loaded window does nothing.
    bool Load(WindowMode mode, HWND owner = nullptr);
    bool IsLoaded() const { return hwnd_ != nullptr; }
    // Destroys the window; a modal Load returns.
    void Close();

    HWND Handle() const { return hwnd_; }
    // The DPI the window is laid out at: its monitor's when it was made, then the one
    // each WM_DPICHANGED brings.
    int Dpi() const { return dpi_; }
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    bool IsVisible() const;
    void SetVisible(bool visible);
    void BringToFront();

    // A control by its design name; null when there is none.
    UiControl* Find(const Text& name) const;
    template <typename T>
    T* FindAs(const Text& name) const {
        return dynamic_cast<T*>(Find(name));
    }
    // The child window of a control (the window itself for the frame); null if none.
    HWND ControlHandle(const Text& name) const;

    // Pops the form menu `菜单` up at the cursor and runs the chosen item's handler.
    void PopupMenuAtCursor();

    // Used by the controls.
    void RaiseEvent(const Text& control, int event, const UiEvent& values);
    void ChooseOption(const OptionButton& chosen);
    const WindowDesign& Design() const { return design_; }

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    void LayOutControls();
    void SetDpi(int dpi);
    void AdoptMonitorDpi();
    void OnDpiChanged(int dpi, const RECT& suggested);
    void LoadSmallIcon();
    void BuildMenu();
    void Paint();
    void PaintFrame(HDC dc, const RECT& client);
    void TrackCloseButton(UINT message, POINT at);
    void PressFrameButton(int button);
    void Place(int left, int top, int width, int height);
    RECT Rect() const;

    const WindowDesign& design_;
    WindowBindings bindings_;
    const ControlDesign* frame_ = nullptr;
    HWND hwnd_ = nullptr;  // destroyed by Close or the destructor
    HWND modalOwner_ = nullptr;
    int dpi_ = kDesignDpi;  // until Load gives it the monitor's
    bool created_ = false;  // set as the created handler starts: size events flow from then
    bool closeHovered_ = false;
    bool closePressed_ = false;
    std::vector<std::unique_ptr<UiControl>> controls_;
    UniqueMenu menu_;
    UniqueIcon icon_;
};

// The DPI of a window of the widget layer, or of any window inside one: the one it is
// laid out at. Other windows: what Windows gives them. A design length as the window
// shows it is ScaleLength(designLength, WindowDpi(window)) (ui/dpi.h).
int WindowDpi(HWND window);
