/*
 * Tests the helpers behind the file and font dialogs with fixed inputs, then the real dialogs. The
 * helpers cover the filter list, point-to-height conversion, joining a multi-select buffer,
 * cutting texts to a buffer by whole characters, and reading a chosen font. For the real dialogs a
 * DialogDriver, started before the blocking call, finds the dialog by caption, types a name and
 * presses a button, while the fixture's temporary folder holds the files to choose.
 */
#include "platform/file_dialogs.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/dialog_driver.h"
#include "support/temp_dir.h"

namespace {

// Display text and pattern separated by a bar, the form FilterText turns into a NUL-separated
// list.
const Text kVideoFilter = "视频文件（*.mp4;*.mov）|*.mp4;*.mov";

TEST(FilterText, BarsBecomeNulsAndTheListEndsWithTwoMore) {
    // "a|*.a|b|*.b" is 11 bytes; each bar becomes a NUL and two more end the list, making 13. An
    // empty filter gives just the two.
    struct Case {
        Text filter, list;
    } cases[] = {
        {"a|*.a|b|*.b", Text("a\0*.a\0b\0*.b\0\0", 13)},
        {"", Text("\0\0", 2)},
        {"视频|*.mp4", "视频" + Text("\0*.mp4\0\0", 8)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterText(c.filter), c.list) << c.filter;
}

TEST(FontHeight, PointsBecomeNegativeLogicalHeightAtTheScreensDpi) {
    struct Case {
        int points, dpi;
        LONG height;
    } cases[] = {{12, 96, -16}, {9, 96, -12}, {10, 96, -13}, {12, 120, -20}, {0, 96, 0}};
    // Height is minus points × dpi / 72: 12 pt at 96 is -16, 10 pt gives 13.33 and so -13, 12 pt
    // at 120 is -20, and 0 stays 0.
    for (const Case& c : cases)
        EXPECT_EQ(FontHeightForPoints(c.points, c.dpi), c.height) << c.points << "pt " << c.dpi;
}

TEST(FileDialogs, MultiSelectBufferBecomesFullPathsOnePerLine) {
    struct Case {
        Text buffer, joined;
    } cases[] = {
        {Text("D:\\v\\a.mp4\0\0", 12), "D:\\v\\a.mp4"},
        {Text("D:\\v\0a.mp4\0b.mp4\0\0", 18), "D:\\v\\a.mp4\r\nD:\\v\\b.mp4"},
        {Text("C:\\\0a.mp4\0b.mp4\0\0", 17), "C:\\a.mp4\r\nC:\\b.mp4"},
        // The last byte of "乗" is 0x5C, yet the folder does not end with a backslash.
        {"D:\\乗" + Text("\0a\0b\0\0", 6), "D:\\乗\\a\r\nD:\\乗\\b"},
        {Text(4, '\0'), ""},
    };
    // A lone path before the closing NULs is one selection; otherwise the first string is the
    // folder and each later one a name joined to it with a backslash, unless the folder already
    // ends in one as "C:\" does. Paths are separated by CRLF, and four NULs give nothing.
    for (const Case& c : cases)
        EXPECT_EQ(JoinSelectedPaths(c.buffer.data(), c.buffer.size()), c.joined) << c.joined;
}

TEST(FileDialogs, TextsAreCutToFitTheirBufferWithoutSplittingACharacter) {
    struct Case {
        Text text;
        std::size_t capacity;
        Text fitted;
    } cases[] = {
        {"abc", 4, "abc"},   {"abc", 3, "ab"},  {"a宋体", 6, "a宋体"},
        {"a宋体", 5, "a宋"}, {"a宋体", 3, "a"}, {Text(300, 'x'), 255, Text(254, 'x')},
        {"abc", 0, ""},
    };
    // Capacity counts the terminating NUL, and 宋 and 体 take two bytes each: "a宋体" is 5 bytes and
    // fits 6; in 5 only "a宋" fits, since 体 would fill all five with no room for the NUL; in 3 only
    // "a". 300 x's in 255 keep 254, and capacity 0 keeps nothing.
    for (const Case& c : cases)
        EXPECT_EQ(CutToFit(c.text, c.capacity), c.fitted) << c.text << " in " << c.capacity;
}

TEST(FileDialogs, ConfirmedFontGivesItsSizeAndExactlyBoldWeight) {
    struct Case {
        LONG weight;
        int tenths;
        bool bold;
        int size;
    } cases[] = {{FW_BOLD, 120, true, 12}, {800, 120, false, 12}, {FW_NORMAL, 125, false, 12}};
    for (const Case& c : cases) {
        LOGFONTA font = {};
        font.lfWeight = c.weight;
        font.lfItalic = 1;
        font.lfEscapement = 900;
        std::strcpy(font.lfFaceName, "黑体");
        // Only weight exactly FW_BOLD counts as bold, so 800 does not; size is tenths of a point
        // divided by ten with the fraction dropped, 125 giving 12. Italic, angle and face name
        // carry over; underline and strikeout stay off.
        const FontChoice choice = FontChoiceOf(font, c.tenths);
        EXPECT_EQ(choice.bold, c.bold) << c.weight;
        EXPECT_EQ(choice.size, c.size);
        EXPECT_TRUE(choice.italic);
        EXPECT_FALSE(choice.underline || choice.strikeout);
        EXPECT_EQ(choice.angle, 900);
        EXPECT_EQ(choice.faceName, "黑体");
    }
}

// The real dialogs, with a helper thread in the user's place.
class FileDialogsDriven : public testing::Test {
  protected:
    void SetUp() override {
        // Three one-byte files, one with a Chinese name, for the dialogs to pick.
        for (const char* name : {"clip.mp4", "视频.mp4", "b.mp4"})
            WriteFileText(dir_.File(name), "x");
    }
    TempDir dir_;
};

TEST_F(FileDialogsDriven, OpenFileGivesTheChosenPathOrNothing) {
    struct Case {
        Text typed;
        int button;
        Text chosen;  // a name in the folder, or empty
    } cases[] = {
        {"clip.mp4", IDOK, "clip.mp4"}, {"视频.mp4", IDOK, "视频.mp4"}, {"", IDCANCEL, ""}};
    for (const Case& c : cases) {
        DialogDriver user("添加视频文件:", c.button, c.typed);
        const Text path = g_fileDialogs.OpenFile(false, "添加视频文件:", "", kVideoFilter,
                                                 dir_.path(), "", false, true, true, true);
        ASSERT_TRUE(user.found());
        EXPECT_TRUE(user.closedByButton()) << user.leftOpen();
        // Cancel must give an empty path; a confirmed name gives its full path in the folder.
        EXPECT_EQ(path, c.chosen.empty() ? "" : dir_.File(c.chosen)) << c.typed;
    }
}

// With an empty title the dialog still has the system's caption, which the driver reports.
TEST_F(FileDialogsDriven, OpenFileWithoutTitleShowsTheSystemCaption) {
    DialogDriver user("", IDCANCEL);
    EXPECT_EQ(g_fileDialogs.OpenFile(false, "", "", "", dir_.path()), "");
    ASSERT_TRUE(user.found());
    EXPECT_FALSE(user.caption().empty());
}

TEST_F(FileDialogsDriven, SaveFileGivesTheTypedPathWithTheDefaultExtension) {
    struct Case {
        Text typed, chosen;
    } cases[] = {{"新文件.txt", "新文件.txt"}, {"report", "report.txt"}};
    for (const Case& c : cases) {
        DialogDriver user("保存", IDOK, c.typed);
        const Text path = g_fileDialogs.SaveFile(false, "保存", "", "文本|*.txt", dir_.path(),
                                                 "txt", true, true, true);
        ASSERT_TRUE(user.found());
        EXPECT_EQ(path, dir_.File(c.chosen)) << c.typed;
    }
}

// Several quoted names typed into the multi-select dialog come back as full paths separated by
// CRLF.
TEST_F(FileDialogsDriven, OpenFilesGivesEachChosenPathOnItsOwnLine) {
    struct Case {
        Text typed, joined;
    } cases[] = {
        {"clip.mp4", dir_.File("clip.mp4")},
        {"\"clip.mp4\" \"b.mp4\"", dir_.File("clip.mp4") + "\r\n" + dir_.File("b.mp4")},
    };
    for (const Case& c : cases) {
        DialogDriver user("选择", IDOK, c.typed);
        const Text paths = g_fileDialogs.OpenFiles(false, "选择", kVideoFilter, dir_.path());
        ASSERT_TRUE(user.found());
        EXPECT_EQ(paths, c.joined) << c.typed;
    }
}

TEST_F(FileDialogsDriven, PickFontCancelledGivesTheInitialChoiceWhateverWasAsked) {
    DialogDriver user("", IDCANCEL);
    // Whatever face, size, colour and styles are passed, a cancelled font dialog returns 9 pt 宋体,
    // neither bold nor italic.
    const FontChoice choice = g_fileDialogs.PickFont("Tahoma", 20, RGB(255, 0, 0), true, true);
    ASSERT_TRUE(user.found());
    EXPECT_EQ(choice.size, 9);
    EXPECT_EQ(choice.faceName, "宋体");
    EXPECT_FALSE(choice.bold || choice.italic);
}

}  // namespace
