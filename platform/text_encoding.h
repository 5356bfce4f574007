#pragma once
// Conversions between the program's ANSI texts and the UTF-16 buffers that the
// widget layer, GDI+ and COM take. Each caller relies on its own function's code
// page, terminator count and empty form, so they stay four functions.
#include <string>

#include "platform/text_types.h"

constexpr unsigned kGbkCodePage = 936;

// Code page 936, one terminating zero unit; the empty text gives the empty buffer.
ByteBuffer AnsiToUtf16(const Text& text);
// System ANSI code page, two terminating zero units; empty or unconvertible text
// gives two zero bytes.
ByteBuffer AnsiToUtf16DoubleZ(const Text& text);
// The given code page, one terminating zero unit; empty text gives two zero bytes.
ByteBuffer AnsiToUtf16WithCodePage(const Text& text, unsigned codePage = kGbkCodePage);
// Code page 936; stops at the first zero unit, ignores an odd last byte.
Text Utf16ToAnsi(const ByteBuffer& utf16);

// Helpers for the wide Win32 calls: the buffer's units up to its first zero unit.
std::wstring WideOf(const ByteBuffer& utf16);
ByteBuffer Utf16Of(const std::wstring& wide);  // with one terminating zero unit
