#include "ui/design.h"

#include "ui/dpi.h"

EventHandler FindEventHandler(const WindowBindings& bindings, const Text& control, int event) {
    for (const EventBinding& binding : bindings.events)
        if (binding.event == event && control == binding.control)
            return binding.handler;
    return nullptr;
}

ActionHandler FindMenuHandler(const WindowBindings& bindings, const Text& item) {
    for (const MenuBinding& binding : bindings.menu)
        if (item == binding.item)
            return binding.handler;
    return nullptr;
}

const ControlDesign* FindControlDesign(const WindowDesign& design, const Text& name) {
    for (const ControlDesign& control : design.controls)
        if (name == control.name)
            return &control;
    return nullptr;
}

RECT RectInWindow(const WindowDesign& design, const ControlDesign& control) {
    RECT rect = {control.left, control.top, control.left + control.width,
                 control.top + control.height};
    // Bounded by the row count, so a design whose containers form a loop still ends.
    const ControlDesign* inner = &control;
    for (size_t depth = 0; depth < design.controls.size(); ++depth) {
        const ControlDesign* outer = FindControlDesign(design, inner->container);
        if (!outer || outer == inner)
            break;
        OffsetRect(&rect, outer->left, outer->top);
        inner = outer;
    }
    return rect;
}

RECT ScaledRectInWindow(const WindowDesign& design, const ControlDesign& control, int dpi) {
    return ScaleRect(RectInWindow(design, control), dpi);
}

RECT ScaledRectInContainer(const WindowDesign& design, const ControlDesign& control, int dpi) {
    RECT rect = ScaledRectInWindow(design, control, dpi);
    const ControlDesign* container = FindControlDesign(design, control.container);
    if (container && container != &control) {
        const RECT outer = ScaledRectInWindow(design, *container, dpi);
        OffsetRect(&rect, -outer.left, -outer.top);
    }
    return rect;
}

// The size is scaled, not the far edges: the controls are scaled from the client
// area's corner, and the last of them must end where the window ends.
RECT ScaledWindowRect(const WindowDesign& design, int dpi) {
    const int left = ScaleLength(design.left, dpi), top = ScaleLength(design.top, dpi);
    return {left, top, left + ScaleLength(design.width, dpi),
            top + ScaleLength(design.height, dpi)};
}
