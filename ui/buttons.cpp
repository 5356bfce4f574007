// Picture buttons, push buttons and option buttons.
#include "platform/handles.h"
#include "ui/controls.h"
#include "ui/skin.h"
#include "ui/window.h"

namespace {

ImageHandle ImageOf(PictureBytes bytes) {
    return ImageFromBytes(ByteBuffer(bytes.begin(), bytes.end()));
}

}  // namespace

PictureButton::PictureButton(UiWindow& window, const ControlDesign& design, COLORREF background)
    : UiControl(window, design, background),
      normal_(ImageOf(design.pictures.normal)),
      hover_(ImageOf(design.pictures.hover)),
      pressed_(ImageOf(design.pictures.pressed)) {}

// Only the normal face is replaced and the state pictures are cleared, so Paint then shows hover
// and press as tints over the new face rather than as pictures of the old one.
void PictureButton::SetPicture(const ByteBuffer& encodedBytes) {
    normal_ = ImageFromBytes(encodedBytes);
    hover_ = ImageFromBytes({});
    pressed_ = ImageFromBytes({});
    Redraw();
}

void PictureButton::Paint(HDC dc, const RECT& client) {
    // Pressed takes precedence over hovered, so a button held down under the mouse shows its
    // pressed picture.
    const ImageHandle& wanted = pressed() ? pressed_ : hovered() ? hover_ : normal_;
    if (!wanted->empty()) {
        wanted->Draw(dc, client);
        return;
    }
    // The wanted state has no picture of its own here, so the normal face is drawn and then
    // veiled.
    normal_->Draw(dc, client);
    // A face without its own state pictures shows the state as a light or dark veil.
    if (pressed())
        skin::Tint(dc, client, RGB(0, 0, 0), 60);
    else if (hovered())
        skin::Tint(dc, client, RGB(255, 255, 255), 36);
}

void PushButton::Paint(HDC dc, const RECT& client) {
    // A pressed button uses the accent colour for both its fill and its border, so it shows as one
    // solid shape.
    const COLORREF fill = pressed()   ? skin::kAccent
                          : hovered() ? skin::kSurfaceHover
                                      : skin::kSurface;
    skin::RoundRect(dc, client, Scaled(5), fill, pressed() ? skin::kAccent : skin::kBorder);
    skin::DrawText(dc, WideText(), client, skin::kText, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                   Font());
}

OptionButton::OptionButton(UiWindow& window, const ControlDesign& design, COLORREF background)
    : UiControl(window, design, background), chosen_(design.initial != 0) {}

void OptionButton::SetChosen(bool chosen) {
    // Redraws only when the state actually changes.
    if (chosen_ != chosen) {
        chosen_ = chosen;
        Redraw();
    }
}

void OptionButton::OnClick(POINT) {
    // The window settles the choice before the click is raised, so a handler already sees the new
    // chosen state.
    window_.ChooseOption(*this);
    Raise(kEventClick);
}

void OptionButton::Paint(HDC dc, const RECT& client) {
    // The ring is centred vertically: a client 24 high with d of 14 gives top = (24 - 14) / 2 = 5.
    const int d = Scaled(14), top = (client.bottom - d) / 2, inset = Scaled(4);
    const RECT ring = {Scaled(2), top, Scaled(2) + d, top + d};
    const COLORREF edge = chosen_ || hovered() ? skin::kAccent : skin::kDimText;
    skin::RoundRect(dc, ring, d / 2, skin::kEditFill, edge);
    // The dot sits `inset` inside the ring on every side.
    if (chosen_) {
        const RECT dot = {ring.left + inset, ring.top + inset, ring.right - inset,
                          ring.bottom - inset};
        skin::RoundRect(dc, dot, Scaled(3), skin::kAccent, skin::kNoBorder);
    }
    RECT text = client;
    // The text starts 6 scaled units to the right of the ring.
    text.left = ring.right + Scaled(6);
    skin::DrawText(dc, WideText(), text, skin::kText, DT_LEFT | DT_VCENTER | DT_SINGLELINE, Font());
}
