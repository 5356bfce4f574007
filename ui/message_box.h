#pragma once
// A modal message with one button whose caption the caller chooses (the system's
// message box names its button after the system language instead).
#include <windows.h>

#include "platform/text_types.h"

// Where the parts of the box go, from the sizes of its text and button caption (in
// pixels), its margins and smallest sizes being design lengths scaled to `dpi`.
struct MessageBoxLayout {
    SIZE client;
    RECT text;
    RECT footer;  // the band along the bottom that holds the button
    RECT button;
};
MessageBoxLayout LayoutMessageBox(SIZE textSize, SIZE buttonTextSize, int dpi);
// The widest the text may run before it wraps, in design pixels.
constexpr int kMessageTextMaxWidth = 380;

// Shows `text` under the caption `title` with one button labelled `button` (all UTF-16,
// terminated) and returns when the box is closed: by the button, Enter, Escape or the
// caption's close button. `owner` (may be null) is disabled meanwhile, like a dialog's;
// the box takes its DPI (the system's without one).
void ShowMessageBox(HWND owner, const ByteBuffer& title, const ByteBuffer& text,
                    const ByteBuffer& button);
