/*
 * Fills a zeroed font description record from a face name, size and styles, packs it through the
 * widget layer, and copies the packed bytes out.
 */
#include "ui/font_info.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/text_encoding.h"
#include "ui/font_pack.h"

ByteBuffer PackFontInfo(const Text& faceName, std::int32_t size, std::int32_t style1,
                        std::int32_t style2, std::int32_t style3, std::int32_t style4) {
    const ByteBuffer face = AnsiToUtf16DoubleZ(faceName);
    auto record = std::make_unique<FontDescriptionRecord>();
    // Zeroed so unused face units and padding hold no stale bytes; 64 face bytes minus 2 leaves at
    // most 31 units.
    std::memset(record.get(), 0, sizeof *record);
    // Leave room for the terminator so the name never runs into the size field.
    const size_t faceBytes = std::min(face.size(), sizeof record->faceName - sizeof(wchar_t));
    std::memcpy(record->faceName, face.data(), faceBytes);
    record->size = size;
    record->style[0] = style1;
    record->style[1] = style2;
    record->style[2] = style3;
    record->style[3] = style4;

    const std::uint8_t* block = UiPackFontInfo(record.get());
    std::uint32_t count = 0;
    // Copied out at once, because the block belongs to the widget layer and the next packing
    // overwrites it.
    std::memcpy(&count, block + 4, sizeof count);
    return ByteBuffer(block + 8, block + 8 + count);
}
