/*
 * Checks the record format that the library file uses. RecordLine writes one entry as three tagged
 * fields, each value in angle brackets, ending in CR LF. FitsOnOneLine refuses an entry that has a
 * line break in any field. LibraryTextWithout rebuilds the file text with one entry left out.
 * ParseLibraryText reads back what RecordLine writes and skips bytes between records. The tests
 * share only kSea and can run in any order.
 */
#include "library/library_file.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const LibraryEntry kSea{"D:\\v\\sea.mp4", "C:\\app\\screenshot\\a.jpg", "海"};

TEST(LibraryFile, RecordIsTaggedGbkEndingInCrLf) {
    // The expected bytes are literal, so any change to the tags, the brackets, the line end or the
    // encoding of the fields breaks this test.
    EXPECT_EQ(RecordLine(kSea),
              "\xCA\xD3\xC6\xB5\xCE\xC4\xBC\xFE<D:\\v\\sea.mp4>"
              "\xCA\xD3\xC6\xB5\xCD\xBC\xC6\xAC<C:\\app\\screenshot\\a.jpg>"
              "\xCA\xD3\xC6\xB5\xC3\xFB\xB3\xC6<\xBA\xA3>\r\n");
}

TEST(LibraryFile, LineBreaksDoNotFitARecord) {
    struct Case {
        LibraryEntry entry;
        bool fits;
    };
    // A '>' inside a field still fits, because only CR or LF disqualify an entry and they do so in
    // any of the three fields.
    const Case cases[] = {
        {kSea, true},
        {{"a>b", "c", "名>称"}, true},
        {{"a\rb", "c", "d"}, false},
        {{"a", "c\n", "d"}, false},
        {{"a", "c", "d\r\n"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitsOnOneLine(c.entry), c.fits) << c.entry.videoPath << c.entry.displayName;
}

TEST(LibraryFile, TextWithoutOneEntry) {
    const std::vector<LibraryEntry> three = {
        {"1", "t1", "n1"}, {"2", "t2", "n2"}, {"3", "t3", "n3"}};
    const Text l1 = RecordLine(three[0]), l2 = RecordLine(three[1]), l3 = RecordLine(three[2]);
    struct Case {
        int skipped;
        Text text;
    };
    // The skipped index counts from 1. Index 1 drops the first entry, while 0 and 4 lie outside
    // the three entries and drop nothing.
    const Case cases[] = {
        {1, l2 + l3}, {2, l1 + l3}, {3, l1 + l2}, {0, l1 + l2 + l3}, {4, l1 + l2 + l3}};
    for (const Case& c : cases)
        EXPECT_EQ(LibraryTextWithout(three, c.skipped), c.text) << c.skipped;
    // Leaving out the only entry gives empty text, not a lone line end.
    EXPECT_EQ(LibraryTextWithout({three[0]}, 1), "");
}

TEST(LibraryFile, ParseReadsWhatRecordWrites) {
    const LibraryEntry other{"E:\\x y\\b.mkv", "C:\\s\\b.jpg", "名字 Name"};
    const std::vector<LibraryEntry> parsed = ParseLibraryText(RecordLine(kSea) + RecordLine(other));
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[1].videoPath, other.videoPath);
    EXPECT_EQ(parsed[1].thumbnailPath, other.thumbnailPath);
    EXPECT_EQ(parsed[1].displayName, other.displayName);
}

TEST(LibraryFile, NulBytesAndALeadingByteOrderMarkHideNoEntry) {
    const LibraryEntry river{"D:\\v\\river.mp4", "C:\\app\\screenshot\\b.jpg", "河"};
    const Text sea = RecordLine(kSea), riverLine = RecordLine(river);
    const Text nul(1, '\0');
    const Text bom = "\xEF\xBB\xBF";
    // NULs, junk or a byte order mark placed before or between whole records must not hide either
    // of the two entries.
    const Text cases[] = {
        sea + nul + riverLine, nul + nul + sea + riverLine, sea + "junk" + nul + "junk" + riverLine,
        bom + sea + riverLine, bom + sea + nul + riverLine,
    };
    for (const Text& text : cases) {
        const std::vector<LibraryEntry> entries = ParseLibraryText(text);
        ASSERT_EQ(entries.size(), 2u) << text.size() << " bytes";
        EXPECT_EQ(entries[0].displayName, kSea.displayName);
        EXPECT_EQ(entries[1].videoPath, river.videoPath);
    }
    // A NUL inside a record breaks it, as a line break does.
    Text broken = sea;
    // Putting a NUL inside the first record's video path makes that record unreadable, and the
    // parse then finds no entry at all.
    broken[sea.find("sea")] = '\0';
    EXPECT_TRUE(ParseLibraryText(broken).empty());
}

TEST(LibraryFile, Utf8FileHasNoEntries) {
    const char8_t utf8[] = u8"视频文件<a>视频图片<b>视频名称<c>\r\n";
    // The same tags written in UTF-8 do not match the record's tags, so the parse finds nothing
    // rather than misreading the fields.
    EXPECT_TRUE(ParseLibraryText(reinterpret_cast<const char*>(utf8)).empty());
}

}  // namespace
