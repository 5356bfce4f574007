#pragma once
// Turning one decoded video picture into the 32-bit pixels that GDI draws, stretched
// to the window's size in the same pass. The engine runs this once a frame on its
// decode thread, so it is a plain function over plain buffers: no Windows calls.
#include <cstdint>

enum class PictureLayout {
    Nv12,  // Y plane, then one plane of interleaved U,V at half width and half height
    I420,  // Y plane, U plane, V plane, chroma at half width and half height
    Yuy2,  // one plane of Y0 U Y1 V, chroma at half width
    Bgra,  // one plane of B, G, R, X bytes a pixel (what Windows calls RGB32)
};

enum class YuvMatrix { Bt601, Bt709 };
enum class YuvRange {
    Studio,  // Y 16-235, U and V 16-240: what video almost always carries
    Full,    // 0-255
};

struct SourcePicture {
    PictureLayout layout = PictureLayout::Nv12;
    // The picture as it is to be seen (the display aperture, not the coded size: an
    // H.264 1080-line picture is coded 1088 lines high), in pixels.
    int width = 0;
    int height = 0;
    // Plane 0: Y (Nv12, I420), the packed samples (Yuy2) or the pixels (Bgra); plane 1:
    // the interleaved U,V (Nv12) or U (I420); plane 2: V (I420). Each points at the
    // aperture's top-left sample; a negative stride walks a bottom-up picture upwards.
    const std::uint8_t* planes[3] = {};
    int strides[3] = {};
    YuvMatrix matrix = YuvMatrix::Bt601;
    YuvRange range = YuvRange::Studio;
    // Degrees clockwise the picture must be turned to stand upright: 0, 90, 180, 270.
    int rotation = 0;
};

struct TargetPicture {
    std::uint32_t* pixels = nullptr;  // top-down rows of 0x00RRGGBB (B, G, R, 0 in memory)
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes from one row to the next
};

// Converts `source`, turned upright, and stretches it over the whole of `target`
// (independently in each direction, as the wallpaper fills the screen). Each target
// pixel is the source at its centre: blended bilinearly from its neighbours where the
// picture grows (or keeps its size), averaged over the box it covers where it shrinks.
// Chroma sits as MPEG-2 and H.264 place it: on the even luma columns, halfway between
// two luma rows; samples past an edge repeat the edge. Writes only the target's width x
// height pixels, never the rest of a row's stride; reads only the source's samples
// (YUY2: whole Y0 U Y1 V groups). Sizes of 0 or above 16384, missing planes, a rotation
// that is not a whole quarter turn (negative and larger ones are taken modulo 360) or a
// target stride shorter than a row leave the target untouched. Keeps nothing between
// calls, so any thread may call it.
void ConvertPicture(const SourcePicture& source, const TargetPicture& target);
