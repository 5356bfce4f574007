#include "ui/design.h"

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
