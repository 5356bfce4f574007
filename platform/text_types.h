#pragma once
// The program's two value types for text and bytes.
//   Text:       a byte string in the system ANSI code page (code page 936 on the
//               systems the program is written for); never holds a NUL.
//   ByteBuffer: an owned, length-counted run of bytes: file contents, encoded
//               pictures, and UTF-16 text (little-endian units) for the wide side.
#include <cstdint>
#include <string>
#include <vector>

using Text = std::string;
using ByteBuffer = std::vector<std::uint8_t>;

inline ByteBuffer BytesOf(const Text& text) {
    return ByteBuffer(text.begin(), text.end());
}
inline Text TextOf(const ByteBuffer& bytes) {
    return Text(bytes.begin(), bytes.end());
}
