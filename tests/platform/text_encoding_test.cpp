/*
 * Checks the conversions between the ANSI code page and UTF-16 byte buffers, and expects the
 * process to run under code page 936. Results are compared as little-endian byte buffers built by
 * Units. The cases pin down how many zero terminators each conversion appends, and how Utf16ToAnsi
 * treats terminators, odd trailing bytes and characters the code page lacks.
 */
#include "platform/text_encoding.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// Lays each UTF-16 unit out low byte first, so 0x786E becomes the bytes 6E 78, the order the
// conversions produce.
ByteBuffer Units(std::initializer_list<std::uint16_t> units) {
    ByteBuffer bytes;
    for (std::uint16_t u : units) {
        bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    return bytes;
}

TEST(TextEncoding, RunsUnderCodePage936) {
    // The other tests' expected units for the Chinese literals hold only when the ANSI code page
    // is 936.
    EXPECT_EQ(GetACP(), 936u);
}

TEST(TextEncoding, AnsiToUtf16HasOneTerminatorAndAnEmptyForm) {
    // Empty input gives an empty buffer, not a lone terminator, unlike the two variants tested
    // below.
    EXPECT_TRUE(AnsiToUtf16("").empty());
    EXPECT_EQ(AnsiToUtf16("确定"), Units({0x786E, 0x5B9A, 0}));
}

TEST(TextEncoding, AnsiToUtf16DoubleZHasTwoTerminators) {
    EXPECT_EQ(AnsiToUtf16DoubleZ(""), ByteBuffer(2, 0));
    EXPECT_EQ(AnsiToUtf16DoubleZ("打开设置"), Units({0x6253, 0x5F00, 0x8BBE, 0x7F6E, 0, 0}));
}

TEST(TextEncoding, AnsiToUtf16WithCodePageCountsWithoutTerminatorThenAddsOne) {
    EXPECT_EQ(AnsiToUtf16WithCodePage(""), ByteBuffer(2, 0));
    EXPECT_EQ(AnsiToUtf16WithCodePage("a.jpg"), Units({'a', '.', 'j', 'p', 'g', 0}));
    EXPECT_EQ(AnsiToUtf16WithCodePage("视频", 936), Units({0x89C6, 0x9891, 0}));
}

TEST(TextEncoding, Utf16ToAnsiStopsAtFirstZeroUnitAndIgnoresOddByte) {
    struct Case {
        const char* what;
        ByteBuffer input;
        Text expected;
    } cases[] = {
        {"terminated", Units({'a', 'b', 'c', 0}), "abc"},
        {"unterminated", Units({'a', 'b', 'c'}), "abc"},
        {"odd last byte",
         [] {
             auto b = Units({'a', 'b', 'c'});
             b.push_back('x');
             return b;
         }(),
         "abc"},
        {"embedded zero", Units({'a', 'b', 0, 'c', 'd'}), "ab"},
        {"empty", {}, ""},
        {"single byte", ByteBuffer{'a'}, ""},
        {"chinese", Units({0x89C6, 0x9891}), "视频"},
        {"not in 936 becomes default char", Units({0x0E01}), "?"},
    };
    // The case name is streamed into the failure message so a failing row can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(Utf16ToAnsi(c.input), c.expected) << c.what;
}

TEST(TextEncoding, RoundTripsThroughTheWideSide) {
    const Text name = "海边 sea-01";
    // Round trips through both the byte-buffer and the wide-string forms, with Chinese, a space
    // and ASCII mixed in one name.
    EXPECT_EQ(Utf16ToAnsi(AnsiToUtf16(name)), name);
    EXPECT_EQ(WideOf(AnsiToUtf16(name)), L"海边 sea-01");
    EXPECT_EQ(Utf16ToAnsi(Utf16Of(L"海边 sea-01")), name);
}

}  // namespace
