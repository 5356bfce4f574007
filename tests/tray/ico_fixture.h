#pragma once
// ICO file bytes made on the spot: square 32-bit images of one colour each.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/text_types.h"

struct IcoImageSpec {
    int size;  // width and height in pixels
    COLORREF color;
};

inline void PutLittleEndian(ByteBuffer& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The image as an icon resource stores it: a BITMAPINFOHEADER of double height, the
// colour pixels bottom-up, then an all-clear AND mask with rows padded to 32 bits.
inline ByteBuffer IcoImageBits(const IcoImageSpec& image) {
    ByteBuffer bits;
    PutLittleEndian(bits, sizeof(BITMAPINFOHEADER), 4);
    PutLittleEndian(bits, image.size, 4);
    PutLittleEndian(bits, 2 * image.size, 4);
    PutLittleEndian(bits, 1, 2);   // planes
    PutLittleEndian(bits, 32, 2);  // bit count
    bits.resize(sizeof(BITMAPINFOHEADER), 0);
    for (int i = 0; i < image.size * image.size; ++i) {
        bits.push_back(GetBValue(image.color));
        bits.push_back(GetGValue(image.color));
        bits.push_back(GetRValue(image.color));
        bits.push_back(0xFF);
    }
    bits.resize(bits.size() + image.size * ((image.size + 31) / 32 * 4), 0);
    return bits;
}

inline ByteBuffer IcoFile(const std::vector<IcoImageSpec>& images) {
    ByteBuffer file;
    PutLittleEndian(file, 0, 2);
    PutLittleEndian(file, 1, 2);  // type: icon
    PutLittleEndian(file, static_cast<std::uint32_t>(images.size()), 2);
    std::vector<ByteBuffer> bits;
    std::size_t offset = 6 + 16 * images.size();
    for (const IcoImageSpec& image : images) {
        bits.push_back(IcoImageBits(image));
        file.push_back(static_cast<std::uint8_t>(image.size));
        file.push_back(static_cast<std::uint8_t>(image.size));
        PutLittleEndian(file, 0, 2);  // colour count, reserved
        PutLittleEndian(file, 1, 2);
        PutLittleEndian(file, 32, 2);
        PutLittleEndian(file, static_cast<std::uint32_t>(bits.back().size()), 4);
        PutLittleEndian(file, static_cast<std::uint32_t>(offset), 4);
        offset += bits.back().size();
    }
    for (const ByteBuffer& b : bits)
        file.insert(file.end(), b.begin(), b.end());
    return file;
}
