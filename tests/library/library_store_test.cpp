/*
 * Checks the library store, which fills g_videoPaths, g_thumbnailPaths and g_displayNames from
 * index 1 up to g_entryCount. ReloadStore fills them from the file at LibraryFilePath. AppendEntry
 * and RemoveEntry change that file and then refresh these globals. Each test gets its folder from
 * the fixture's LibraryOnDisk, writes the file text directly and compares the bytes afterwards.
 * The failure cases check that a refused or failed write leaves the old text unchanged and leaves
 * no ".new" file beside it.
 */
#include "library/library_store.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "library/pattern_matcher.h"
#include "platform/handles.h"
#include "support/library_on_disk.h"

namespace {

class LibraryStore : public ::testing::Test {
  protected:
    // An existing (empty) video file.
    Text Video(const Text& name) {
        // The video file must exist even if it is empty, because loading leaves out any entry
        // whose video file is missing.
        const Text path = library.dir().File(name);
        WriteFileText(path, "");
        return path;
    }
    // Builds the exact record that the store is expected to write, with the thumbnail in the
    // library folder named after the entry.
    Text Line(const Text& video, const Text& name) {
        return RecordLine({video, library.dir().File(name + ".jpg"), name});
    }
    Text FileText() const { return TextOf(ReadFileBytes(LibraryFilePath())); }
    void WriteLibrary(const Text& text) const { WriteFileText(LibraryFilePath(), text); }
    // A leftover file with this name would mean a write stopped halfway.
    bool TemporaryLeft() const { return FileExists(LibraryFilePath() + ".new"); }

    LibraryOnDisk library;  // no file until a test writes one
};

TEST_F(LibraryStore, NoFileIsAnEmptyLibraryAndTheFirstAppendWritesOneLine) {
    ReloadStore();
    EXPECT_EQ(g_entryCount, 0);
    const Text video = Video("a.mp4");
    ASSERT_TRUE(AppendEntry(video, library.dir().File("甲.jpg"), "甲"));
    EXPECT_EQ(FileText(), Line(video, "甲"));
    EXPECT_FALSE(TemporaryLeft());
    ReloadStore();
    ASSERT_EQ(g_entryCount, 1);
    // Entries are stored from index 1, so the first entry sits at index 1 and not at 0.
    EXPECT_EQ(g_videoPaths[1], video);
    EXPECT_EQ(g_thumbnailPaths[1], library.dir().File("甲.jpg"));
    EXPECT_EQ(g_displayNames[1], "甲");
}

TEST_F(LibraryStore, MissingVideoIsLeftOutUntilTheNextDeleteDropsIt) {
    const Text second = Video("b.mp4");
    WriteLibrary(Line(library.dir().File("gone.mp4"), "甲") + Line(second, "乙"));
    ReloadStore();
    ASSERT_EQ(g_entryCount, 1);
    EXPECT_EQ(g_videoPaths[1], second);
    EXPECT_EQ(g_videoPaths[2], "");  // never past the count
    // The rewrite uses only the loaded entries, so removing the single loaded entry also drops the
    // record whose video is missing, and the file ends up with zero bytes.
    RemoveEntry(0);
    EXPECT_EQ(ReadFileBytes(LibraryFilePath()).size(), 0u);
    EXPECT_EQ(g_entryCount, 0);
}

TEST_F(LibraryStore, LoadAppendsAndReloadReplaces) {
    WriteLibrary(Line(Video("a.mp4"), "甲"));
    TextArray paths, thumbs, names;
    // LoadEntries appends to the arrays it is given and returns how many entries it read on that
    // call, so two calls give 1 each and leave two paths.
    EXPECT_EQ(LoadEntries(paths, thumbs, names), 1);
    EXPECT_EQ(LoadEntries(paths, thumbs, names), 1);
    EXPECT_EQ(paths.size(), 2);
    // ReloadStore replaces the globals instead of adding to them, so loading twice still leaves
    // one entry.
    ReloadStore();
    ReloadStore();
    EXPECT_EQ(g_entryCount, 1);
    EXPECT_EQ(g_videoPaths.size(), 1);
}

TEST_F(LibraryStore, NameHoldingCloserIsWrittenAsIsAndReadsBackCut) {
    ASSERT_TRUE(AppendEntry(Video("a.mp4"), "t.jpg", "a>b"));
    // The name is written unescaped. On reading, the field ends at the first '>', so only "a"
    // comes back.
    EXPECT_NE(FileText().find("<a>b>\r\n"), Text::npos);
    ReloadStore();
    EXPECT_EQ(g_displayNames[1], "a");
}

TEST_F(LibraryStore, EntriesSharingALineWithOtherTextAreRead) {
    const Text a = Video("a.mp4"), b = Video("b.mp4");
    Text one = Line(a, "甲"), two = Line(b, "乙");
    // Removing the CR LF puts both records on one line between other text, which shows that the
    // parser finds records anywhere in a line.
    one.resize(one.size() - 2);  // no CR LF between them
    WriteLibrary("注释 " + one + " x " + two);
    ReloadStore();
    ASSERT_EQ(g_entryCount, 2);
    EXPECT_EQ(g_videoPaths[1], a);
    EXPECT_EQ(g_displayNames[2], "乙");
}

TEST_F(LibraryStore, AppendContinuesALastLineWithoutCrLf) {
    const Text old = "junk" + Line(Video("a.mp4"), "甲") + "tail";
    WriteLibrary(old);
    const Text b = Video("b.mp4");
    ASSERT_TRUE(AppendEntry(b, library.dir().File("乙.jpg"), "乙"));
    // The append adds the new record straight after the old bytes without adding a line break, so
    // "tail" and the new record share a line, and both entries still load.
    EXPECT_EQ(FileText(), old + Line(b, "乙"));
    ReloadStore();
    ASSERT_EQ(g_entryCount, 2);
    EXPECT_EQ(g_videoPaths[2], b);
}

TEST_F(LibraryStore, Utf8FileLoadsNothing) {
    const char8_t utf8[] = u8"视频文件<";
    const Text video = Video("a.mp4");
    WriteLibrary(reinterpret_cast<const char*>(utf8) + video +
                 Line(video, "x").substr(9 + video.size()));
    ReloadStore();
    EXPECT_EQ(g_entryCount, 0);
}

TEST_F(LibraryStore, DeletingTheFirstOfThreeWhileTheFirstPlays) {
    const Text a = Video("a.mp4"), b = Video("b.mp4"), c = Video("c.mp4");
    WriteLibrary(Line(a, "甲") + Line(b, "乙") + Line(c, "丙"));
    ReloadStore();
    SetCurrentIndex(1);
    // RemoveEntry takes a position from 0, as the rewritten text without the first record shows.
    // It returns the video path that follows the current entry.
    EXPECT_EQ(RemoveEntry(0), b) << "the entry after the playing one";
    EXPECT_EQ(FileText(), Line(b, "乙") + Line(c, "丙"));
    EXPECT_EQ(g_entryCount, 2);
    EXPECT_EQ(g_currentIndex, 2);
    EXPECT_EQ(g_videoPaths[1], b);
}

TEST_F(LibraryStore, DeletingTheOnlyEntryEmptiesTheFile) {
    WriteLibrary(Line(Video("a.mp4"), "甲"));
    ReloadStore();
    SetCurrentIndex(1);
    EXPECT_EQ(RemoveEntry(0), "") << "nothing follows";
    // The file stays in place with no bytes rather than being deleted.
    EXPECT_TRUE(FileExists(LibraryFilePath()));
    EXPECT_EQ(ReadFileBytes(LibraryFilePath()).size(), 0u);
    EXPECT_EQ(g_entryCount, 0);
}

TEST_F(LibraryStore, RecordsWithLineBreaksAreRefused) {
    const Text old = Line(Video("a.mp4"), "甲");
    WriteLibrary(old);
    const Text video = Video("b.mp4");
    EXPECT_FALSE(AppendEntry(video + "\r\n", "t.jpg", "n"));
    EXPECT_FALSE(AppendEntry(video, "t\n.jpg", "n"));
    EXPECT_FALSE(AppendEntry(video, "t.jpg", "第一行\r第二行"));
    // A CR or LF in any of the three fields is refused before anything is written.
    EXPECT_EQ(FileText(), old);
}

TEST_F(LibraryStore, ReadOnlyFileStaysWholeWhenAWriteFails) {
    const Text old = Line(Video("a.mp4"), "甲") + Line(Video("b.mp4"), "乙");
    WriteLibrary(old);
    ReloadStore();
    ASSERT_TRUE(SetFileAttributesA(LibraryFilePath().c_str(), FILE_ATTRIBUTE_READONLY));
    // The read-only attribute makes both the append and the following removal fail.
    EXPECT_FALSE(AppendEntry(Video("c.mp4"), "t.jpg", "丙"));
    RemoveEntry(0);
    EXPECT_EQ(FileText(), old);
    EXPECT_EQ(g_entryCount, 2);  // the reload shows the old entries again
    EXPECT_FALSE(TemporaryLeft());
}

TEST_F(LibraryStore, FileHeldOpenByAnotherWriterStaysWhole) {
    const Text old = Line(Video("a.mp4"), "甲") + Line(Video("b.mp4"), "乙");
    WriteLibrary(old);
    ReloadStore();
    {
        // Opened without sharing, as an editor holding the file might.
        UniqueHandle held(CreateFileA(LibraryFilePath().c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held.valid());
        // The handle shares nothing, so the store cannot even read the file. The reload after the
        // failed removal therefore finds 0 entries, although the file itself has not changed.
        EXPECT_FALSE(AppendEntry(Video("c.mp4"), "t.jpg", "丙"));
        RemoveEntry(0);
        EXPECT_EQ(g_entryCount, 0);  // the file could not even be read
        EXPECT_FALSE(TemporaryLeft());
    }
    // Once the handle is closed, the old text is intact and a reload finds both entries again.
    EXPECT_EQ(FileText(), old);
    ReloadStore();
    EXPECT_EQ(g_entryCount, 2);
}

TEST_F(LibraryStore, AppendNeverDropsAFileItCannotRead) {
    const Text old = Line(Video("a.mp4"), "甲");
    WriteLibrary(old);
    {
        // Unreadable, yet Windows lets it be renamed over (Wine refuses any rename
        // onto an open file): appending to "no bytes" would throw the library away.
        UniqueHandle held(CreateFileA(LibraryFilePath().c_str(), GENERIC_READ, FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held.valid());
        EXPECT_FALSE(AppendEntry(Video("b.mp4"), "t.jpg", "乙"));
        EXPECT_FALSE(TemporaryLeft());
    }
    EXPECT_EQ(FileText(), old);
}

TEST_F(LibraryStore, LoadsWithoutTheScriptingComponent) {
    const Text a = Video("a.mp4"), b = Video("b.mp4");
    WriteLibrary(Line(a, "甲") + Line(b, "乙"));
    SetMatcherEngine(MatcherEngine::StandardLibrary);
    ReloadStore();
    // The engine is set back before any assertion can end the test, so a failure does not leave
    // later tests on the standard library engine.
    SetMatcherEngine(MatcherEngine::Automatic);
    ASSERT_EQ(g_entryCount, 2);
    EXPECT_EQ(g_displayNames[2], "乙");
}

}  // namespace
