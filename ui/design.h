#pragma once
// Design data of a window: what it holds, where, and with which texts and pictures.
// A design is plain data read at a glance next to the window's layout table; the
// Win32 side (ui/window.h) turns it into windows and raises the controls' events to
// handlers bound by table (control name + event number).
#include <windows.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/text_types.h"

using PictureBytes = std::span<const std::uint8_t>;  // an encoded PNG, JPEG or BMP

enum class ControlKind {
    Frame,          // the window's skinned frame: caption band and close button
    DisplayBox,     // a framed area with mouse events 5, 6 and 8
    PictureButton,  // a face picture per state; event 0 = click
    Button,         // a captioned push button; event 0 = click
    OptionButton,   // one of a group (same container); event 0 = chosen
    Slider,         // 0..100; event 0 = new position
    EditBox,        // single line, editable
    NoteBox,        // several lines, read-only
    Label,          // a line of text
    Container,      // a plain area holding other controls
    GroupBox,       // a framed area holding other controls
    Host,           // an empty child window into which other code puts its own
};

struct PictureSet {
    PictureBytes normal;
    PictureBytes hover;    // empty: the normal picture, lightened
    PictureBytes pressed;  // empty: the normal picture, darkened
};

struct ControlDesign {
    const char* name;  // GBK, unique in the window
    ControlKind kind;
    const char* container;         // "" for the window itself
    int left, top, width, height;  // relative to the container's client area
    const char* text = "";         // GBK caption or initial content
    PictureSet pictures = {};
    int initial = 0;  // slider position; an option button starts chosen when 1
};

struct WindowDesign {
    const char* name;     // the window's name in code, e.g. "ControlPanel"
    const char* caption;  // GBK; the window text
    int left, top, width, height;
    bool resizable = false;
    std::vector<ControlDesign> controls;  // containers come before what they hold
    std::vector<const char*> menuItems;   // the form menu `菜单`, in order
    int iconResource = 0;  // a small icon from the exe's resources; 0 or missing: none
};

// --- Handlers bound by table -------------------------------------------------------

struct UiEvent {
    int values[4] = {};
};
using EventHandler = void (*)(const UiEvent& event);
using ActionHandler = void (*)();

struct EventBinding {
    const char* control;
    int event;
    EventHandler handler;
};
struct MenuBinding {
    const char* item;  // the item's caption
    ActionHandler handler;
};
struct WindowBindings {
    ActionHandler created = nullptr;      // runs during creation, before the window shows
    ActionHandler sizeChanged = nullptr;  // the window's size changed
    std::vector<EventBinding> events;
    std::vector<MenuBinding> menu;
};

// Event numbers the controls raise.
constexpr int kEventClick = 0;        // buttons, picture buttons, option buttons, slider
constexpr int kEventFrameButton = 1;  // frame: first value = button number, 0 = close
constexpr int kEventRightClick = 5;   // display box
constexpr int kEventLeftClick = 6;    // display box
constexpr int kEventDoubleClick = 8;  // display box
constexpr int kFrameCloseButton = 0;

// --- Rules over design data ------------------------------------------------------

// The handler bound to a control's event, or null.
EventHandler FindEventHandler(const WindowBindings& bindings, const Text& control, int event);
ActionHandler FindMenuHandler(const WindowBindings& bindings, const Text& item);
// A control's design row, or null.
const ControlDesign* FindControlDesign(const WindowDesign& design, const Text& name);
// A control's rectangle in the window's client coordinates: its geometry offset by
// every container it lies in. An unknown container counts as the window.
RECT RectInWindow(const WindowDesign& design, const ControlDesign& control);

// The same at `dpi`: the window's rectangle scaled as a whole, so that controls which
// meet in the design meet on the screen too, whichever containers they lie in.
RECT ScaledRectInWindow(const WindowDesign& design, const ControlDesign& control, int dpi);
// Where a control's child window goes at `dpi`: its scaled rectangle relative to its
// container's scaled rectangle.
RECT ScaledRectInContainer(const WindowDesign& design, const ControlDesign& control, int dpi);
// The window's own rectangle on the screen at `dpi`.
RECT ScaledWindowRect(const WindowDesign& design, int dpi);
