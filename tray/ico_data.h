#pragma once
// Finding one image inside the bytes of an ICO file: a 6-byte header (reserved, type,
// image count) followed by one 16-byte directory entry per image (width, height, colour
// count, reserved, planes, bit count, image size, image offset), little-endian.
#include <cstddef>
#include <optional>

#include "platform/text_types.h"

struct IcoImage {
    int width;  // the entry's bytes as stored: 0 stands for 256
    int height;
    std::size_t offset;  // where the image's bytes start in the file
    std::size_t size;
};

// The image at `index` of the directory, or nothing when the data is too short for the
// header or for the directory its count announces, the index is outside the directory, or
// the image is empty or does not lie wholly inside the data. Never reads beyond the data.
std::optional<IcoImage> FindIcoImage(const ByteBuffer& data, int index);
