#include "ui/font_pack.h"

#include <cstring>

namespace {

// The packed form is a tag followed by the record itself; the tag lets the
// reader refuse bytes that never came from here.
constexpr std::uint8_t kTag[4] = {'O', 'F', 'N', 'T'};
constexpr size_t kPackedSize = sizeof(kTag) + sizeof(FontDescriptionRecord);

std::uint8_t g_packBlock[8 + kPackedSize];

}  // namespace

const std::uint8_t* UiPackFontInfo(const FontDescriptionRecord* record) {
    FontDescriptionRecord copy = *record;
    copy.faceName[31] = L'\0';  // never trust the caller's terminator
    const std::uint32_t count = kPackedSize;
    std::memset(g_packBlock, 0, sizeof g_packBlock);
    std::memcpy(g_packBlock + 4, &count, sizeof count);
    std::memcpy(g_packBlock + 8, kTag, sizeof kTag);
    std::memcpy(g_packBlock + 8 + sizeof kTag, &copy, sizeof copy);
    return g_packBlock;
}

FontSpec UnpackFontInfo(const ByteBuffer& packed) {
    FontSpec font;
    if (packed.size() != kPackedSize || std::memcmp(packed.data(), kTag, sizeof kTag) != 0)
        return font;
    FontDescriptionRecord record;
    std::memcpy(&record, packed.data() + sizeof kTag, sizeof record);
    record.faceName[31] = L'\0';
    font.face = record.faceName;
    font.size = record.size;
    std::memcpy(font.style, record.style, sizeof font.style);
    return font;
}
