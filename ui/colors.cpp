/*
 * Moves the three colour bytes between COLORREF order and ARGB order; ColorrefOf drops the alpha
 * byte.
 */
#include "ui/colors.h"

std::uint32_t ToArgb(COLORREF colour, BYTE alpha) {
    return (std::uint32_t{alpha} << 24) | (std::uint32_t{GetRValue(colour)} << 16) |
           (std::uint32_t{GetGValue(colour)} << 8) | GetBValue(colour);
}

COLORREF ColorrefOf(std::uint32_t argb) {
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}
