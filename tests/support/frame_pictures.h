#pragma once
// Pictures for the picture converter's tests and benchmark: source planes that end
// where unreadable memory begins, target rows ringed by guard bytes, and the
// converter's maths written out plainly, in floating point, pixel by pixel.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/handles.h"
#include "wallpaper/frame_convert.h"

// Where one channel's samples lie (Y, U, V; or B, G, R for Bgra).
struct ChannelPlace {
    int plane;
    int offset;  // bytes from a row's start to its first sample
    int step;    // bytes from one sample to the next
    int subX;    // luma columns per sample
    int subY;    // luma rows per sample
};
using ChannelPlaces = std::array<ChannelPlace, 3>;
ChannelPlaces PlacesOf(PictureLayout layout);

// Y, U, V or B, G, R of one pixel, in the layout's channel order.
using Channels = std::array<std::uint8_t, 3>;

// Bytes whose last one is followed by a no-access page: a read past the end faults.
class GuardedBytes {
  public:
    explicit GuardedBytes(size_t size);
    std::uint8_t* data() const { return data_; }

  private:
    UniqueVirtualMemory pages_;
    std::uint8_t* data_ = nullptr;
};

// A decoded picture in one of the layouts. Rows are a few bytes longer than their
// samples (so that blocks of 16 fall unaligned), and each plane's last row in memory
// ends at a no-access page. Bottom-up pictures walk their planes with negative strides.
class SourceFrame {
  public:
    SourceFrame(PictureLayout layout, int width, int height, bool bottomUp = false);
    // Sets every sample from the pixel it belongs to (a chroma sample from the top-left
    // luma pixel of the ones it covers).
    void Fill(const std::function<Channels(int x, int y)>& pixel);
    SourcePicture& picture() { return picture_; }

  private:
    SourcePicture picture_;
    std::vector<GuardedBytes> planes_;
};

// Target rows with two guard rows above, two below and three guard pixels at the end
// of each row, all holding a marker the converter never writes.
class TargetFrame {
  public:
    TargetFrame(int width, int height);
    TargetPicture picture();
    std::uint32_t At(int x, int y) const;
    bool OutsideUntouched() const;  // the guards still hold the marker
    bool Untouched() const;         // so does every pixel

  private:
    int width_, height_, stride_;
    std::vector<std::uint8_t> bytes_;
};

// Same contract as ConvertPicture, for well-formed pictures only.
void ReferenceConvert(const SourcePicture& source, const TargetPicture& target);
