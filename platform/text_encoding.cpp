/*
 * Converts between ANSI texts and UTF-16 byte buffers with the Win32 converters, each entry
 * differing in code page, terminator count and empty form; each conversion sizes the output first,
 * then fills a zeroed buffer.
 */
#include "platform/text_encoding.h"

#include <windows.h>

#include <cstring>

namespace {

// Converts `length` bytes (-1: up to and including the terminator) into a zeroed
// buffer of `units` + `extraUnits` units; returns the empty buffer when the text
// cannot be converted.
ByteBuffer Widen(unsigned codePage, const Text& text, int length, int extraUnits) {
    // With a length of -1 the count includes the terminator, so "ab" gives 3 units.
    const int units = MultiByteToWideChar(codePage, 0, text.c_str(), length, nullptr, 0);
    if (units <= 0)
        return {};
    // Extra units stay zero and act as terminators: "ab" with length -1 and one extra unit gives 8
    // bytes.
    ByteBuffer buffer(2 * static_cast<size_t>(units + extraUnits), 0);
    MultiByteToWideChar(codePage, 0, text.c_str(), length,
                        reinterpret_cast<wchar_t*>(buffer.data()), units);
    return buffer;
}

ByteBuffer TwoZeroBytes() {
    return ByteBuffer(2, 0);
}

// All whole units of the buffer, zero units included; an odd last byte is dropped.
std::wstring UnitsOf(const ByteBuffer& utf16) {
    // Copying into a wstring relies on wchar_t being a 2-byte little-endian unit, as on Windows.
    std::wstring units(utf16.size() / 2, L'\0');
    if (!units.empty())
        std::memcpy(units.data(), utf16.data(), units.size() * 2);
    return units;
}

}  // namespace

ByteBuffer AnsiToUtf16(const Text& text) {
    if (text.empty())
        return {};
    return Widen(kGbkCodePage, text, -1, 0);
}

ByteBuffer AnsiToUtf16DoubleZ(const Text& text) {
    if (text.empty())
        return TwoZeroBytes();
    ByteBuffer buffer = Widen(CP_ACP, text, -1, 1);
    return buffer.empty() ? TwoZeroBytes() : buffer;
}

ByteBuffer AnsiToUtf16WithCodePage(const Text& text, unsigned codePage) {
    if (text.empty())
        return TwoZeroBytes();
    // The explicit length leaves out the terminator, so the extra unit supplies it: "ab" gives 6
    // bytes.
    ByteBuffer buffer = Widen(codePage, text, static_cast<int>(text.size()), 1);
    return buffer.empty() ? TwoZeroBytes() : buffer;
}

Text Utf16ToAnsi(const ByteBuffer& utf16) {
    const std::wstring units = UnitsOf(utf16);
    const int count = static_cast<int>(units.size());
    if (count == 0)
        return {};
    const int bytes = WideCharToMultiByte(kGbkCodePage, WC_COMPOSITECHECK, units.data(), count,
                                          nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return {};
    Text text(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(kGbkCodePage, WC_COMPOSITECHECK, units.data(), count, text.data(), bytes,
                        nullptr, nullptr);
    // The whole buffer was converted, zero units included, so the result is cut at its first NUL
    // to keep Text free of NULs.
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::wstring WideOf(const ByteBuffer& utf16) {
    std::wstring units = UnitsOf(utf16);
    units.resize(std::wcslen(units.c_str()));
    return units;
}

ByteBuffer Utf16Of(const std::wstring& wide) {
    // Sized for the units plus one zero unit, which the zero fill supplies.
    ByteBuffer buffer((wide.size() + 1) * 2, 0);
    std::memcpy(buffer.data(), wide.c_str(), wide.size() * 2);
    return buffer;
}
