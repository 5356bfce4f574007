#pragma once
// The widget layer's packed font description: what a menu or list keeps so that it
// can make its font again later. The packed bytes are the widget layer's own; the
// rest of the program only stores them and hands them back.
#include <cstdint>
#include <string>

#include "platform/text_types.h"

// The record a caller fills before packing: 84 bytes, zero-filled.
struct FontDescriptionRecord {
    wchar_t faceName[32];  // UTF-16, zero-terminated
    std::int32_t size;     // in points
    std::int32_t style[4];
};
static_assert(sizeof(FontDescriptionRecord) == 84, "the record layout is fixed");

// Packs a record. The result is a block owned by the widget layer (valid until the
// next call): a 32-bit byte count at offset 4, the packed bytes from offset 8.
const std::uint8_t* UiPackFontInfo(const FontDescriptionRecord* record);

struct FontSpec {
    std::wstring face;
    int size = 0;
    std::int32_t style[4] = {};
};

// Reads packed bytes back; bytes that are not a packed description give an empty face.
FontSpec UnpackFontInfo(const ByteBuffer& packed);
