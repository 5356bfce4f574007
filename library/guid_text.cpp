/*
 * Formats 16 GUID bytes as 36-character upper-case hex text, and draws fresh GUIDs from the system
 * for that formatter. The system GUID is copied byte for byte, so its in-memory field order
 * reaches GuidText unchanged.
 */
#include "library/guid_text.h"

#include <objbase.h>

#include <cstring>

namespace {

// Appends the low `digits` nibbles of value, most significant first: value 0x2A with 4 digits
// gives "002A".
void AppendHex(Text& text, std::uint32_t value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        text += kDigits[(value >> shift) & 0xF];
}

// Reads count bytes from first as a little-endian number: bytes 78 56 34 12 give 0x12345678.
std::uint32_t LittleEndian(const GuidBytes& bytes, int first, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[first + i];
    return value;
}

}  // namespace

Text GuidText(const GuidBytes& bytes) {
    Text text;
    text.reserve(36);
    AppendHex(text, LittleEndian(bytes, 0, 4), 8);
    text += '-';
    AppendHex(text, LittleEndian(bytes, 4, 2), 4);
    text += '-';
    AppendHex(text, LittleEndian(bytes, 6, 2), 4);
    text += '-';
    for (int i = 8; i < 16; ++i) {
        if (i == 10)
            text += '-';
        AppendHex(text, bytes[i], 2);
    }
    return text;
}

Text NewGuidText() {
    GUID guid = {};
    CoCreateGuid(&guid);  // on failure the zero GUID still makes a valid name
    GuidBytes bytes = {};
    static_assert(sizeof guid == sizeof bytes);
    std::memcpy(bytes.data(), &guid, sizeof bytes);
    return GuidText(bytes);
}
