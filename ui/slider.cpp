/*
 * Maps between pointer x and slider position in both directions over one track, inset by a knob
 * radius at each edge. The slider keeps its position within 0..kSliderMax, and only a pointer move
 * that changes it raises a click.
 */
#include <algorithm>

#include "ui/controls.h"
#include "ui/dpi.h"
#include "ui/skin.h"

int SliderPositionAt(int x, int width, int dpi) {
    const int radius = ScaleLength(kSliderKnobRadius, dpi);
    const int span = width - 2 * radius;
    // A control no wider than the knob has no track, so every point maps to 0.
    if (span <= 0)
        return 0;
    const int offset = std::clamp(x - radius, 0, span);
    // Adding span/2 before dividing rounds to the nearest step: with span 200, offset 100 gives
    // half of kSliderMax, x at or left of radius gives 0, and x at or past width minus radius
    // gives kSliderMax.
    return (offset * kSliderMax + span / 2) / span;  // rounded to the nearest step
}

int SliderKnobCentre(int position, int width, int dpi) {
    const int radius = ScaleLength(kSliderKnobRadius, dpi);
    const int span = std::max(width - 2 * radius, 0);
    // The inverse of SliderPositionAt: position 0 puts the knob's centre one radius in from the
    // left, and kSliderMax one radius in from the right.
    return radius + std::clamp(position, 0, kSliderMax) * span / kSliderMax;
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
    const int position = SliderPositionAt(at.x, client.right, Dpi());
    // No redraw and no event while the pointer stays within the same step.
    if (position == position_)
        return;
    position_ = position;
    Redraw();
    Raise(kEventClick, {{position, 0, 0, 0}});
}

void Slider::Paint(HDC dc, const RECT& client) {
    const int mid = client.bottom / 2, knob = SliderKnobCentre(position_, client.right, Dpi());
    const int radius = Scaled(kSliderKnobRadius), half = Scaled(2);
    const RECT track = {radius, mid - half, client.right - radius, mid + half};
    skin::RoundRect(dc, track, half, skin::kBorder, skin::kNoBorder);
    const RECT done = {track.left, track.top, knob, track.bottom};
    skin::RoundRect(dc, done, half, skin::kAccent, skin::kNoBorder);
    // The knob grows by a design pixel under the pointer.
    const int r = radius - (hovered() || pressed() ? 0 : Scaled(1));
    const RECT disc = {knob - r, mid - r, knob + r, mid + r};
    skin::RoundRect(dc, disc, r, skin::kText, skin::kNoBorder);
}
