#pragma once
// Fresh GUIDs in their registry text form, for file names nobody else picks.
#include <array>
#include <cstdint>

#include "platform/text_types.h"

using GuidBytes = std::array<std::uint8_t, 16>;

// "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" in upper-case hexadecimal, without braces:
// the first three groups are the little-endian 32- and 16-bit fields, the last two
// the remaining bytes in order. Always 36 characters.
Text GuidText(const GuidBytes& bytes);

// The text of a new GUID (all zeros in the unlikely case the system has none to give).
Text NewGuidText();
