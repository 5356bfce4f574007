// The library as a user keeps it: a library file with more in it than entries, the
// list that shows it, and choosing and deleting videos in the library window. Judged
// by the wallpaper's colour, the list's pictures and titles on the screen, and the
// library file. No desktop shell runs, so the video reaches the screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "e2e/library_view.h"
#include "e2e/program_setup.h"
#include "e2e/screen_looks.h"
#include "e2e/wallpaper_program.h"
#include "library/library_file.h"
#include "platform/whole_file.h"
#include "support/menu_window.h"
#include "support/pictures.h"
#include "support/test_media.h"
#include "support/wait.h"
#include "support/wine_version.h"
#include "support/user_input.h"

namespace {

constexpr int kStartTimeoutMs = 20000;
constexpr UINT kTrayCallbackMessage = 0x2DA5;
constexpr int kDeleteItem = 0;  // the item menu's only item, "删除该项"

struct Clip {
    const char* file;
    const char* name;
    const wchar_t* wideName;
    COLORREF thumbnail;
};

const Clip kRed1 = {"red-1s.mp4", "红色", L"红色", RGB(220, 40, 40)};
const Clip kGreen1 = {"green-1s.mp4", "绿色的海", L"绿色的海", RGB(40, 200, 60)};
const Clip kBlue1 = {"blue-1s.mp4", "Blue 蓝", L"Blue 蓝", RGB(40, 60, 220)};
const Clip kMissing = {"no-such-clip.mp4", "缺失", L"缺失", RGB(200, 200, 40)};
const Clip kRed3 = {"red-3s.mp4", "红色", L"红色", RGB(220, 40, 40)};
const Clip kGreen3 = {"green-3s.mp4", "绿色的海", L"绿色的海", RGB(40, 200, 60)};
const Clip kBlue3 = {"blue-3s.mp4", "Blue 蓝", L"Blue 蓝", RGB(40, 60, 220)};

class LibraryScenario : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* clip : {"red-1s.mp4", "green-1s.mp4", "blue-1s.mp4", "red-3s.mp4",
                                 "green-3s.mp4", "blue-3s.mp4"})
            if (!TestMediaExists(clip))
                GTEST_SKIP() << "no test clips";
        ASSERT_EQ(FindWindowA("Progman", nullptr), nullptr) << "a desktop shell is running";
    }

    void TearDown() override {
        if (!program_)
            return;
        DWORD exitCode = 1;
        DWORD_PTR answer = 0;
        EXPECT_TRUE(EndWithHotkey(*program_, 10000, &exitCode))
            << "panel answers: "
            << SendMessageTimeoutA(panel_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer)
            << " foreground " << GetForegroundWindow() << " library " << library_ << " menu "
            << OpenMenuWindow();
        EXPECT_EQ(exitCode, 0u);
    }

    // The entry of `clip` as the library file holds it, with a thumbnail of its colour.
    LibraryEntry EntryOf(const Clip& clip) {
        const Text thumbnail = folder_.File(Text(clip.name) + ".bmp");
        WriteFileBytes(thumbnail, SolidBmp(160, 90, clip.thumbnail));
        return {TestMediaPath(clip.file), thumbnail, clip.name};
    }

    // Starts the program on `library` (the library file's text) and waits for the
    // panel and the library window.
    void Start(const Text& library) {
        WriteFileText(LibraryFile(), library);
        program_.emplace(folder_.Exe());
        ASSERT_TRUE(program_->started());
        panel_ = WaitForPanel(program_->pid(), kStartTimeoutMs);
        ASSERT_NE(panel_, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(panel_) != FALSE; }, kStartTimeoutMs));
        library_ = FindProcessWindow(program_->pid(), nullptr, "ORVA_壁纸");
        ASSERT_NE(library_, nullptr);
    }

    // The library window shown and in front, as the tray icon and the display box
    // bring it.
    void ShowLibrary() {
        if (!IsWindowVisible(library_))
            PostMessageA(library_, kTrayCallbackMessage, 1, WM_LBUTTONUP);
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(library_) != FALSE; }, 3000));
        RECT panel;
        GetWindowRect(panel_, &panel);
        ASSERT_TRUE(BringLibraryToFront(library_, {panel.left + 108, panel.top + 64}))
            << "foreground " << GetForegroundWindow();
    }

    // Waits until the list shows exactly `clips`, in order: each picture in its
    // colour, each title its name, and no item after the last.
    void ExpectListShows(const LibraryView& view, const std::vector<Clip>& clips) {
        const int count = static_cast<int>(clips.size());
        const bool shown = WaitUntil(
            [&] {
                for (int i = 0; i < count; ++i)
                    if (view.PictureShade(i) != ShadeOf(clips[i].thumbnail) ||
                        !view.TitleReads(i, clips[i].wideName))
                        return false;
                return view.PictureShade(count) == Shade::Black;
            },
            5000);
        for (int i = 0; shown == false && i <= count; ++i)
            ADD_FAILURE() << "item " << i << ": picture " << NameOf(view.PictureShade(i))
                          << (i < count && view.TitleReads(i, clips[i].wideName)
                                  ? ", title right"
                                  : ", title not the expected one");
        // The check reads names, not any ink: a neighbour's name does not pass.
        if (count >= 2) {
            EXPECT_FALSE(view.TitleReads(0, clips[1].wideName));
        }
    }

    Text LibraryFile() const { return folder_.File("spconfiguration_file.ini"); }

    WineReportedVersion version_{"OrvaWallpaper.exe", ReportedWindows::Windows10};
    ProgramFolder folder_;
    std::optional<RunningProgram> program_;
    HWND panel_ = nullptr;
    HWND library_ = nullptr;
};

// A record without its line end, to put two on one line.
Text Inline(const LibraryEntry& entry) {
    Text line = RecordLine(entry);
    return line.substr(0, line.size() - 2);
}

TEST_F(LibraryScenario, MessyLibraryFilePlaysAndListsOnlyItsPlayableEntriesInOrder) {
    // Words around the records, a record whose video is gone, two records on one line
    // and a broken record at the end without a line end.
    Start("我的壁纸列表 (edited by hand)\r\n" + RecordLine(EntryOf(kRed1)) +
          "下面两个在同一行: " + Inline(EntryOf(kMissing)) + " ; " + Inline(EntryOf(kGreen1)) +
          " 注释\r\n" + RecordLine(EntryOf(kBlue1)) + "视频文件<C:\\half.mp4>视频图片<");

    const std::vector<Shade> expected = {Shade::Red, Shade::Green, Shade::Blue, Shade::Red};
    const std::vector<Shade> seen = ShadesInTurn(expected.size(), 15000);
    EXPECT_EQ(seen, expected) << "seen: " << NamesOf(seen);

    ShowLibrary();
    const LibraryView view(library_);
    ASSERT_NE(view.list(), nullptr);
    ExpectListShows(view, {kRed1, kGreen1, kBlue1});
}

TEST_F(LibraryScenario, ChoosingAThumbnailPlaysItAndDeletingRemovesExactlyThatEntry) {
    const LibraryEntry red = EntryOf(kRed3), green = EntryOf(kGreen3), blue = EntryOf(kBlue3);
    Start(RecordLine(red) + RecordLine(green) + RecordLine(blue));
    ASSERT_TRUE(WaitForShade(Shade::Red, 10000)) << NameOf(WallpaperShade());
    ShowLibrary();
    const LibraryView view(library_);
    ASSERT_NE(view.list(), nullptr);
    ExpectListShows(view, {kRed3, kGreen3, kBlue3});

    // One click on the third picture; well within the 3 s clip, so the click and not
    // the clip's end brought it. A user clicks again when nothing happened.
    bool blueShown = false;
    for (int attempt = 0; attempt < 2 && !blueShown; ++attempt) {
        UserClick(view.PictureMiddle(2));
        blueShown = WaitForShade(Shade::Blue, 2000);
    }
    EXPECT_TRUE(blueShown) << NameOf(WallpaperShade()) << " after clicks on "
                           << WindowAtPoint(view.PictureMiddle(2));

    // Delete the second through its right-click menu.
    ASSERT_TRUE(RightClickForMenu(view.PictureMiddle(1))) << WindowAtPoint(view.PictureMiddle(1));
    ASSERT_TRUE(ChooseMenuItem(kDeleteItem));
    EXPECT_TRUE(WaitUntil(
        [&] { return TextOf(ReadWholeFile(LibraryFile())) == RecordLine(red) + RecordLine(blue); },
        5000))
        << TextOf(ReadWholeFile(LibraryFile()));
    ExpectListShows(view, {kRed3, kBlue3});
    // The entry after the playing third one (the first) starts.
    EXPECT_TRUE(WaitForShade(Shade::Red, 3000)) << NameOf(WallpaperShade());
    EXPECT_NE(GetFileAttributesA(green.videoPath.c_str()), INVALID_FILE_ATTRIBUTES)
        << "the video file stays on disk";
}

}  // namespace
