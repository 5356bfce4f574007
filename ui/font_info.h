#pragma once
#include <cstdint>

#include "platform/text_types.h"

// Packs a face name (system ANSI code page), a size and four style values into the
// widget layer's font description. A face longer than 31 UTF-16 units is cut to 31.
ByteBuffer PackFontInfo(const Text& faceName, std::int32_t size, std::int32_t style1 = 0,
                        std::int32_t style2 = 0, std::int32_t style3 = 0, std::int32_t style4 = 0);
