#pragma once
// The controls a design can hold, one class per kind (see ControlKind).
#include <memory>

#include "platform/handles.h"
#include "ui/control.h"
#include "ui/image.h"

class PictureButton : public UiControl {
  public:
    PictureButton(UiWindow& window, const ControlDesign& design, COLORREF background);
    // Replaces the face with a picture from encoded file bytes (empty bytes: no face).
    // Hover and press then show as the one picture lightened and darkened.
    void SetPicture(const ByteBuffer& encodedBytes);

  protected:
    void Paint(HDC dc, const RECT& client) override;
    void OnClick(POINT) override { Raise(kEventClick); }

  private:
    ImageHandle normal_, hover_, pressed_;
};

class PushButton : public UiControl {
  public:
    using UiControl::UiControl;

  protected:
    void Paint(HDC dc, const RECT& client) override;
    void OnClick(POINT) override { Raise(kEventClick); }
};

class OptionButton : public UiControl {
  public:
    OptionButton(UiWindow& window, const ControlDesign& design, COLORREF background);
    bool IsChosen() const { return chosen_; }
    // Chooses or clears this button alone; raises nothing.
    void SetChosen(bool chosen);

  protected:
    void Paint(HDC dc, const RECT& client) override;
    void OnClick(POINT) override;

  private:
    bool chosen_;
};

// Slider geometry: the knob's centre runs from its radius to width - its radius; the
// radius is a design length, scaled to the slider's DPI.
constexpr int kSliderMax = 100;
constexpr int kSliderKnobRadius = 7;
int SliderPositionAt(int x, int width, int dpi);
int SliderKnobCentre(int position, int width, int dpi);

class Slider : public UiControl {
  public:
    Slider(UiWindow& window, const ControlDesign& design, COLORREF background);
    int Position() const { return position_; }
    void SetPosition(int position);  // clamped to 0..100; raises nothing

  protected:
    void Paint(HDC dc, const RECT& client) override;
    void OnPress(POINT at) override { MoveTo(at); }
    void OnDrag(POINT at) override { MoveTo(at); }

  private:
    void MoveTo(POINT at);
    int position_;
};

class DisplayBox : public UiControl {
  public:
    using UiControl::UiControl;

  protected:
    void Paint(HDC dc, const RECT& client) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A native edit control inside a skinned border. EditBox is one editable line,
// NoteBox several read-only lines.
class EditBox : public UiControl {
  public:
    EditBox(UiWindow& window, const ControlDesign& design, COLORREF background);
    ByteBuffer TextUtf16() const;  // with one terminating zero unit
    void SetTextUtf16(const ByteBuffer& utf16);
    HWND EditHandle() const { return edit_; }

  protected:
    void Paint(HDC dc, const RECT& client) override;
    void OnCreated() override;
    void OnDpiChanged() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    bool multiLine() const { return design_.kind == ControlKind::NoteBox; }
    HWND edit_ = nullptr;  // a child of this control, destroyed with it
    UniqueBrush fill_;
};

class Label : public UiControl {
  public:
    using UiControl::UiControl;

  protected:
    void Paint(HDC dc, const RECT& client) override;
};

// Container and GroupBox hold controls; Host holds a window of other code and keeps
// it filling the host when the host is resized.
class Container : public UiControl {
  public:
    using UiControl::UiControl;

  protected:
    void Paint(HDC dc, const RECT& client) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Makes the control of a design row; null for the frame, which the window draws.
std::unique_ptr<UiControl> MakeControl(UiWindow& window, const ControlDesign& design,
                                       COLORREF background);
// The fill a container kind paints, which its controls take as their background.
COLORREF FillOfContainer(ControlKind kind, COLORREF outer);
