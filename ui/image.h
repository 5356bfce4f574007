#pragma once
// Pictures of the widget layer: decoded once from encoded PNG, JPEG or BMP bytes and
// shared by reference. Whoever shows a picture (a list item, a menu item, a button)
// keeps its own ImageHandle, so the maker may drop its handle at once.
#include <windows.h>

#include <memory>
#include <vector>

#include "platform/handles.h"
#include "platform/text_types.h"

class UiImage {
  public:
    UiImage(int width, int height, std::vector<std::uint32_t> premultipliedBgra);
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // Draws the picture scaled into `rect`, blending its transparency over what is
    // there. An empty picture draws nothing. A scaled copy for the last size drawn is
    // kept, so repainting a list of thumbnails does not rescale them every time.
    void Draw(HDC dc, const RECT& rect) const;

  private:
    HBITMAP ScaledTo(int width, int height) const;

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;  // premultiplied 0xAARRGGBB, top-down rows
    mutable UniqueBitmap scaled_;
    mutable SIZE scaledSize_ = {0, 0};
};

using ImageHandle = std::shared_ptr<const UiImage>;

// Never null: empty or broken bytes give a picture that draws nothing.
ImageHandle ImageFromBytes(const ByteBuffer& encoded);
