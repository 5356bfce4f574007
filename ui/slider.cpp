#include <algorithm>

#include "ui/controls.h"
#include "ui/skin.h"

int SliderPositionAt(int x, int width) {
    const int span = width - 2 * kSliderKnobRadius;
    if (span <= 0)
        return 0;
    const int offset = std::clamp(x - kSliderKnobRadius, 0, span);
    return (offset * kSliderMax + span / 2) / span;  // rounded to the nearest step
}

int SliderKnobCentre(int position, int width) {
    const int span = std::max(width - 2 * kSliderKnobRadius, 0);
    return kSliderKnobRadius + std::clamp(position, 0, kSliderMax) * span / kSliderMax;
}

Slider::Slider(UiWindow& window, const ControlDesign& design, COLORREF background)
    : UiControl(window, design, background), position_(std::clamp(design.initial, 0, kSliderMax)) {}

void Slider::SetPosition(int position) {
    position_ = std::clamp(position, 0, kSliderMax);
    Redraw();
}

void Slider::MoveTo(POINT at) {
    RECT client;
    GetClientRect(hwnd_, &client);
    const int position = SliderPositionAt(at.x, client.right);
    if (position == position_)
        return;
    position_ = position;
    Redraw();
    Raise(kEventClick, {{position, 0, 0, 0}});
}

void Slider::Paint(HDC dc, const RECT& client) {
    const int mid = client.bottom / 2, knob = SliderKnobCentre(position_, client.right);
    const RECT track = {kSliderKnobRadius, mid - 2, client.right - kSliderKnobRadius, mid + 2};
    skin::RoundRect(dc, track, 2, skin::kBorder, skin::kNoBorder);
    const RECT done = {track.left, track.top, knob, track.bottom};
    skin::RoundRect(dc, done, 2, skin::kAccent, skin::kNoBorder);
    const int r = kSliderKnobRadius - (hovered() || pressed() ? 0 : 1);
    const RECT disc = {knob - r, mid - r, knob + r, mid + r};
    skin::RoundRect(dc, disc, r, skin::kText, skin::kNoBorder);
}
