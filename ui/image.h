#pragma once
// Pictures of the widget layer: made from encoded PNG, JPEG or BMP bytes and shared by
// reference. Whoever shows a picture (a list item, a menu item, a button) keeps its
// own ImageHandle, so the maker may drop its handle at once.
#include <windows.h>

#include <memory>
#include <vector>

#include "platform/handles.h"
#include "platform/text_types.h"

class UiImage {
  public:
    UiImage(int width, int height, std::vector<std::uint32_t> premultipliedBgra);
    // Decoded when first asked for its size or drawn: a library of thousands of
    // thumbnails decodes only those that come into view.
    explicit UiImage(ByteBuffer encoded);
    int width() const;
    int height() const;
    bool empty() const { return width() == 0 || height() == 0; }

    // Draws the picture scaled into `rect`, blending its transparency over what is
    // there. An empty picture draws nothing. A scaled copy for the last size drawn is
    // kept, so repainting a list of thumbnails does not rescale them every time; a
    // picture made from bytes then lets its full-size pixels go (a 712 x 400 thumbnail
    // holds 1.1 MB of them) and decodes again only for another size.
    void Draw(HDC dc, const RECT& rect) const;

  private:
    void Decode() const;
    HBITMAP ScaledTo(int width, int height) const;

    mutable ByteBuffer encoded_;  // empty for a picture made from pixels (or broken bytes)
    mutable bool measured_ = false;
    mutable int width_ = 0;
    mutable int height_ = 0;
    mutable std::vector<std::uint32_t> pixels_;  // premultiplied 0xAARRGGBB, top-down rows
    mutable UniqueBitmap scaled_;
    mutable SIZE scaledSize_ = {0, 0};
};

using ImageHandle = std::shared_ptr<const UiImage>;

// Never null: empty or broken bytes give a picture that draws nothing (and is empty).
ImageHandle ImageFromBytes(const ByteBuffer& encoded);
