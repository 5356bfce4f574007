/*
 * Reads the image count from the header, checks that the whole directory fits in the data, then
 * decodes the chosen 16-byte entry with LittleEndian. It rejects an image that is empty or that
 * runs past the end of the data.
 */
#include "tray/ico_data.h"

#include <cstdint>

namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;

// Puts the byte at `at` lowest: the bytes 01 02 give 0x0201. The caller must already have checked
// that the range lies inside the data.
std::uint32_t LittleEndian(const ByteBuffer& data, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | data[at + i];
    return value;
}

}  // namespace

std::optional<IcoImage> FindIcoImage(const ByteBuffer& data, int index) {
    if (data.size() < kHeaderSize || index < 0)
        return std::nullopt;
    const std::size_t count = LittleEndian(data, 4, 2);
    if (static_cast<std::size_t>(index) >= count || data.size() < kHeaderSize + count * kEntrySize)
        return std::nullopt;

    const std::size_t entry = kHeaderSize + kEntrySize * static_cast<std::size_t>(index);
    IcoImage image{data[entry], data[entry + 1], LittleEndian(data, entry + 12, 4),
                   LittleEndian(data, entry + 8, 4)};
    // Both values are 32-bit, so their sum cannot wrap in a 64-bit size_t.
    if (image.size == 0 || image.offset + image.size > data.size())
        return std::nullopt;
    return image;
}
