/*
 * Checks the helpers that fill a shell notification-icon record. FillIconRecord sets the fixed
 * version-2 fields, SetRecordTip and SetRecordBalloon copy texts cut to fit their fixed-size
 * arrays, and ClearRecordBalloon empties the balloon texts. The cut comes from FittingLength,
 * which never splits a double-byte character of the given code page. Each test starts from a
 * zeroed NOTIFYICONDATAA, so any field the helpers leave alone reads as zero.
 */
#include "tray/notify_record.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Appended after runs of single-byte letters so that its lead byte lands either just inside or
// exactly on the last free byte of a field.
const Text kGbkChar = "中";  // two bytes in code page 936

Text Repeat(char c, std::size_t n) {
    return Text(n, c);
}

TEST(TrayRecord, AddFillsTheVersion2RecordTheShellReads) {
    NOTIFYICONDATAA record = {};
    const HWND owner = reinterpret_cast<HWND>(0x1234);
    const HICON icon = reinterpret_cast<HICON>(0x5678);
    FillIconRecord(record, owner, icon, "ORVA_壁纸");
    EXPECT_EQ(record.cbSize, NOTIFYICONDATAA_V2_SIZE);
    EXPECT_EQ(record.hWnd, owner);
    EXPECT_EQ(record.uID, 1u);
    // 0x17 is NIF_MESSAGE 1 + NIF_ICON 2 + NIF_TIP 4 + NIF_INFO 0x10.
    EXPECT_EQ(record.uFlags, 0x17u);
    EXPECT_EQ(record.uCallbackMessage, 0x2DA5u);
    EXPECT_EQ(record.uTimeout, 10000u);
    EXPECT_EQ(record.hIcon, icon);
    EXPECT_STREQ(record.szTip, "ORVA_壁纸");
    // OR-ing the three fields checks in one assertion that none of them was set.
    EXPECT_EQ(record.dwState | record.dwStateMask | record.dwInfoFlags, 0u);
}

// Which field a text goes to, and the bytes of it the shell is given.
struct CutCase {
    const char* field;
    Text text;
    std::size_t kept;
};

// Fills one text field of a fresh record and reads it back as a C string, so the result ends at
// the terminator the setter wrote. Any field name other than tip or title means the balloon text.
Text Stored(const char* field, const Text& text) {
    NOTIFYICONDATAA record = {};
    if (std::strcmp(field, "tip") == 0) {
        SetRecordTip(record, text);
        return record.szTip;
    }
    if (std::strcmp(field, "title") == 0) {
        SetRecordBalloon(record, text, "", 0, 0);
        return record.szInfoTitle;
    }
    SetRecordBalloon(record, "", text, 0, 0);
    return record.szInfo;
}

TEST(TrayRecord, TextsAreCutToFitTheirFieldsWithTheTerminator) {
    // Each field keeps one byte for the terminator: 127 of the tip's 128, 63 of the title's 64,
    // 255 of the text's 256. With 125 letters plus the two-byte character, 127 bytes fit exactly.
    // With 126 letters the lead byte would be byte 127 and its trail byte lost, so the whole
    // character is dropped and 126 remain.
    const CutCase cases[] = {
        {"tip", "", 0},
        {"tip", Repeat('a', 127), 127},
        {"tip", Repeat('a', 128), 127},
        {"tip", Repeat('a', 400), 127},
        {"title", Repeat('b', 63), 63},
        {"title", Repeat('b', 64), 63},
        {"text", Repeat('c', 255), 255},
        {"text", Repeat('c', 256), 255},
        // A double-byte character that would lose its second byte is left out whole.
        {"tip", Repeat('a', 125) + kGbkChar, 127},
        {"tip", Repeat('a', 126) + kGbkChar, 126},
        {"title", Repeat('b', 62) + kGbkChar, 62},
        {"text", Repeat('c', 254) + kGbkChar + "x", 254},
    };
    // substr keeps the input's first kept bytes, so the check pins which bytes survive, not only
    // how many.
    for (const CutCase& c : cases) {
        EXPECT_EQ(Stored(c.field, c.text), c.text.substr(0, c.kept))
            << c.field << " of " << c.text.size() << " bytes";
    }
}

TEST(TrayRecord, FittingLengthKeepsDoubleByteCharactersWhole) {
    // Room counts the terminator, so at most room - 1 bytes are kept. Two two-byte characters in
    // room 4 give 2 under 936, because the second would straddle byte 3. In room 5 both fit. Under
    // 1252 every byte is a whole character, so room 4 gives 3.
    EXPECT_EQ(FittingLength(kGbkChar + kGbkChar, 4, 936), 2u);
    EXPECT_EQ(FittingLength(kGbkChar + kGbkChar, 5, 936), 4u);
    EXPECT_EQ(FittingLength(kGbkChar + kGbkChar, 4, 1252), 3u);  // single-byte page
    // A lead byte with nothing after it is not cut, and room 0 gives 0 rather than underflowing
    // when the terminator is subtracted.
    EXPECT_EQ(FittingLength("a\xD6", 8, 936), 2u);  // a stray lead byte at the end stays
    EXPECT_EQ(FittingLength("abc", 0, 936), 0u);
}

// A zero timeout is stored as 3000 and any nonzero one as given, even 1. The flags pass through
// unchanged.
TEST(TrayRecord, BalloonTimeoutAndFlags) {
    struct Case {
        DWORD flags;
        UINT timeout;
        UINT storedTimeout;
    } const cases[] = {{0, 0, 3000}, {NIIF_INFO, 5000, 5000}, {NIIF_WARNING, 1, 1}};
    for (const Case& c : cases) {
        NOTIFYICONDATAA record = {};
        FillIconRecord(record, nullptr, nullptr, "");
        SetRecordBalloon(record, "t", "x", c.flags, c.timeout);
        EXPECT_EQ(record.uTimeout, c.storedTimeout) << c.timeout;
        EXPECT_EQ(record.dwInfoFlags, c.flags) << c.timeout;
    }
}

// SetRecordTip leaves the balloon fields alone, so the balloon goes out again with later updates
// until ClearRecordBalloon empties both texts. Clearing leaves the tip.
TEST(TrayRecord, BalloonStaysUntilCleared) {
    NOTIFYICONDATAA record = {};
    FillIconRecord(record, nullptr, nullptr, "tip");
    SetRecordBalloon(record, "title", "text", NIIF_INFO, 0);
    SetRecordTip(record, "other");
    EXPECT_STREQ(record.szInfoTitle, "title");
    EXPECT_STREQ(record.szInfo, "text");
    ClearRecordBalloon(record);
    EXPECT_STREQ(record.szInfoTitle, "");
    EXPECT_STREQ(record.szInfo, "");
    EXPECT_STREQ(record.szTip, "other");
}

}  // namespace
