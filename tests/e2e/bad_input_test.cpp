// Bad input and faults given to the shipped program, one row per case: the program
// starts on the row's files, is used (next, previous, a list choice, a pause, or
// what the row is about), and ends through Ctrl+Alt+End with exit code 0. The library
// file keeps its bytes unless the row's user changed the library.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "e2e/library_view.h"
#include "e2e/program_setup.h"
#include "e2e/wallpaper_program.h"
#include "library/library_file.h"
#include "platform/handles.h"
#include "platform/whole_file.h"
#include "support/file_search.h"
#include "support/menu_window.h"
#include "support/open_files.h"
#include "support/pictures.h"
#include "support/program_runner.h"
#include "support/temp_dir.h"
#include "support/test_media.h"
#include "support/wait.h"
#include "support/wine_version.h"
#include "support/user_input.h"

namespace {

constexpr int kStartTimeoutMs = 60000;
constexpr char kOpenDialogTitle[] = "添加视频文件:";
constexpr char kLibraryName[] = "spconfiguration_file.ini";
constexpr char kSettingsName[] = "To_configure.ini";
constexpr int kPreviousButton = 4, kNextButton = 180, kButtonTop = 128;

// What the row's user does once the program is up.
enum class Usage {
    Browse,             // next, previous, a list choice, pause and resume
    CancelFirstAdd,     // no entry loads: the program asks for a video; the user cancels
    DeleteFirst,        // browse, then delete the first list item
    DeleteWhileLocked,  // another process holds the library file open during a delete
    AddWhileLocked,     // ... and during an add through the add-video dialog
    DeletePlayingFile,  // the playing video's file is deleted from disk
};

// A row's folder: the program's copy with the row's files in it.
struct RowFolder {
    ProgramFolder program;
    Text File(const Text& name) const { return program.File(name); }
    Text Library() const { return File(kLibraryName); }
    // The library file's expected bytes after the row's use; none: as before.
    std::optional<Text> libraryAfter;
    Text playingCopy;  // DeletePlayingFile: the clip copied beside the program
};

struct Row {
    const char* name;
    void (*prepare)(RowFolder&);
    Usage use;
};

// Failure messages name the row, not its bytes.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// --- Files for the rows ----------------------------------------------------------------

Text RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    Text bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// An entry of a real clip with a real thumbnail beside the program.
Text GoodRecord(RowFolder& folder, const char* clip, const char* name) {
    const Text thumb = folder.File(Text(name) + ".bmp");
    WriteFileBytes(thumb, SolidBmp(160, 90, RGB(200, 60, 60)));
    return RecordLine({TestMediaPath(clip), thumb, name});
}

Text TwoGoodRecords(RowFolder& folder) {
    return GoodRecord(folder, "red-3s.mp4", "red") + GoodRecord(folder, "green-3s.mp4", "green");
}

// Code-page-936 text re-encoded as UTF-8, as an editor saves it.
Text Utf8Of(const Text& gbk) {
    std::wstring wide(gbk.size(), L'\0');
    wide.resize(MultiByteToWideChar(936, 0, gbk.data(), static_cast<int>(gbk.size()), wide.data(),
                                    static_cast<int>(wide.size())));
    Text utf8(wide.size() * 3, '\0');
    utf8.resize(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                    utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr));
    return utf8;
}

void WriteLibrary(RowFolder& folder, const Text& bytes) {
    WriteFileText(folder.Library(), bytes);
}

void WriteSettings(RowFolder& folder, const Text& bytes) {
    WriteLibrary(folder, TwoGoodRecords(folder));
    WriteFileText(folder.File(kSettingsName), bytes);
}

Text VolumeSettings(const Text& volume) {
    return "[程序设置]\r\n窗体显示=0\r\n播放音量=" + volume + "\r\n";
}

// Two entries whose thumbnails are the given bytes.
void WriteThumbnails(RowFolder& folder, const ByteBuffer& bytes) {
    Text library;
    int number = 0;
    for (const char* clip : {"red-3s.mp4", "green-3s.mp4"}) {
        const Text thumb = folder.File("thumb" + std::to_string(++number) + ".jpg");
        WriteFileBytes(thumb, bytes);
        library += RecordLine({TestMediaPath(clip), thumb, "clip " + std::to_string(number)});
    }
    WriteLibrary(folder, library);
}

// A bad video first, then a good one: next and previous go through both.
void WriteBadVideo(RowFolder& folder, const Text& badVideo) {
    WriteLibrary(folder,
                 RecordLine({badVideo, "", "bad"}) + GoodRecord(folder, "green-3s.mp4", "green"));
}

// A BMP header that claims `width` x `height` pixels of 24 bits; only `pixelBytes`
// follow it. Enough to make a decoder believe in the size without the file being huge.
ByteBuffer BmpClaiming(int width, int height, std::size_t pixelBytes) {
    ByteBuffer full = SolidBmp(1, 1, RGB(0, 0, 255));
    const auto put32 = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            full[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * 3 + 3) & ~3ull;
    put32(2, static_cast<std::uint32_t>(54 + rowBytes * height));  // file size
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    put32(34, static_cast<std::uint32_t>(rowBytes * height));  // image size
    full.resize(54);
    full.resize(54 + pixelBytes, 0x80);
    return full;
}

// Makes `path` through the \\?\ form, which has no MAX_PATH limit.
void CreateLongFolder(const Text& path) {
    for (std::size_t at = path.find('\\', 3); at != Text::npos; at = path.find('\\', at + 1))
        CreateDirectoryA(("\\\\?\\" + path.substr(0, at)).c_str(), nullptr);
    CreateDirectoryA(("\\\\?\\" + path).c_str(), nullptr);
}

void MakeReadOnly(const Text& path) {
    SetFileAttributesA(path.c_str(), GetFileAttributesA(path.c_str()) | FILE_ATTRIBUTE_READONLY);
}

const Row kRows[] = {
    // The library file.
    {"LibraryOfRandomBytes", [](RowFolder& f) { WriteLibrary(f, RandomBytes(64 * 1024, 1)); },
     Usage::CancelFirstAdd},
    {"LibraryOfRandomBytesAroundEntries",
     [](RowFolder& f) {
         WriteLibrary(f, RandomBytes(64 * 1024, 2) + "\r\n" + GoodRecord(f, "red-3s.mp4", "red") +
                             RandomBytes(64 * 1024, 3) + "\r\n" +
                             GoodRecord(f, "green-3s.mp4", "green"));
     },
     Usage::Browse},
    {"LibraryOf20MB",
     [](RowFolder& f) {
         Text text;
         const Text filler = "not an entry, only a line of text that fills the file up\r\n";
         while (text.size() < 20u * 1024 * 1024)
             text += filler;
         WriteLibrary(f, text + TwoGoodRecords(f));
     },
     Usage::Browse},
    {"LibraryOf100000Entries",
     [](RowFolder& f) {
         const Text records = TwoGoodRecords(f);
         Text text;
         text.reserve(records.size() * 50000);
         for (int i = 0; i < 50000; ++i)
             text += records;
         WriteLibrary(f, text);
     },
     Usage::Browse},
    {"LibraryWithInvalidGbkSequences",
     [](RowFolder& f) {
         // Lead bytes without a trail byte, bytes that no GBK text holds, and a lead
         // byte that takes the first byte of the next line as its trail.
         WriteLibrary(f, Text("\x81\r\n\xFF\xFF\x80\r\n") + GoodRecord(f, "red-3s.mp4", "red") +
                             "\xFE\r\n\x81" + GoodRecord(f, "green-3s.mp4", "green") +
                             RecordLine({TestMediaPath("blue-3s.mp4"), "", "bad \x81\x20 name"}));
     },
     Usage::Browse},
    {"LibrarySavedAsUtf8WithBom",
     [](RowFolder& f) { WriteLibrary(f, "\xEF\xBB\xBF" + Utf8Of(TwoGoodRecords(f))); },
     Usage::CancelFirstAdd},
    {"LibraryWithUtf8BomBeforeGbkEntriesDeletingTheFirst",
     [](RowFolder& f) {
         const Text red = GoodRecord(f, "red-3s.mp4", "red");
         const Text green = GoodRecord(f, "green-3s.mp4", "green");
         WriteLibrary(f, "\xEF\xBB\xBF" + red + green);
         f.libraryAfter = green;  // the user deleted red, the first item shown
     },
     Usage::DeleteFirst},
    {"LibraryInUtf16",
     [](RowFolder& f) {
         const std::wstring wide =
             L"\xFEFF视频文件<" + std::wstring(L"C:\\v.mp4") + L">视频图片<>视频名称<utf16>\r\n";
         WriteLibrary(f, Text(reinterpret_cast<const char*>(wide.data()), wide.size() * 2));
     },
     Usage::CancelFirstAdd},
    {"LibraryWithNulBytesDeletingTheFirstEntry",
     [](RowFolder& f) {
         const Text red = GoodRecord(f, "red-3s.mp4", "red");
         const Text green = GoodRecord(f, "green-3s.mp4", "green");
         WriteLibrary(f, red + Text(16, '\0') + "\r\n" + green);
         f.libraryAfter = green;  // the user deleted red; green stays
     },
     Usage::DeleteFirst},
    {"LibraryWith100000BytePath",
     [](RowFolder& f) {
         WriteLibrary(f, RecordLine({"C:\\" + Text(100000, 'a') + ".mp4", Text(100000, 'b'),
                                     Text(100000, 'c')}) +
                             TwoGoodRecords(f));
     },
     Usage::Browse},
    // The settings file.
    {"SettingsOfGarbage", [](RowFolder& f) { WriteSettings(f, RandomBytes(4096, 4)); },
     Usage::Browse},
    {"SettingsWithHugeVolume",
     [](RowFolder& f) { WriteSettings(f, VolumeSettings("99999999999999999999999999")); },
     Usage::Browse},
    {"SettingsWithNegativeVolume", [](RowFolder& f) { WriteSettings(f, VolumeSettings("-250")); },
     Usage::Browse},
    {"SettingsWithTenDigitVolume",
     [](RowFolder& f) { WriteSettings(f, VolumeSettings("4294967295")); }, Usage::Browse},
    // Thumbnails.
    {"ThumbnailsThatAreNoImages",
     [](RowFolder& f) { WriteThumbnails(f, BytesOf("no picture, only text\r\n")); }, Usage::Browse},
    {"ThumbnailsTruncated",
     [](RowFolder& f) {
         ByteBuffer bmp = SolidBmp(160, 90, RGB(10, 200, 10));
         bmp.resize(bmp.size() / 3);
         WriteThumbnails(f, bmp);
     },
     Usage::Browse},
    {"ThumbnailsOfZeroBytes", [](RowFolder& f) { WriteThumbnails(f, {}); }, Usage::Browse},
    {"ThumbnailsClaiming20000x20000Pixels",
     [](RowFolder& f) { WriteThumbnails(f, BmpClaiming(20000, 20000, 4096)); }, Usage::Browse},
    // Videos.
    {"VideoCorrupt", [](RowFolder& f) { WriteBadVideo(f, TestMediaPath("corrupt.mp4")); },
     Usage::Browse},
    {"VideoOfZeroBytes", [](RowFolder& f) { WriteBadVideo(f, TestMediaPath("empty.mp4")); },
     Usage::Browse},
    {"VideoAudioOnly", [](RowFolder& f) { WriteBadVideo(f, TestMediaPath("tone-1s.mp3")); },
     Usage::Browse},
    {"VideoWithWrongExtension",
     [](RowFolder& f) { WriteBadVideo(f, TestMediaPath("red-1s-mp4-named.avi")); }, Usage::Browse},
    {"VideoDeletedWhilePlaying",
     [](RowFolder& f) {
         f.playingCopy = f.File("playing.mp4");
         CopyFileA(TestMediaPath("red-3s.mp4").c_str(), f.playingCopy.c_str(), FALSE);
         WriteLibrary(f, RecordLine({f.playingCopy, "", "playing"}) +
                             GoodRecord(f, "green-3s.mp4", "green"));
     },
     Usage::DeletePlayingFile},
    {"PathsLongerThanMaxPath",
     [](RowFolder& f) {
         Text folder = f.File("deep");
         while (folder.size() < 400)
             folder += "\\a-folder-name-of-some-length";
         CreateLongFolder(folder);
         const Text video = folder + "\\red.mp4", thumb = folder + "\\red.bmp";
         CopyFileA(TestMediaPath("red-3s.mp4").c_str(), ("\\\\?\\" + video).c_str(), FALSE);
         WriteFileBytes("\\\\?\\" + thumb, SolidBmp(160, 90, RGB(200, 60, 60)));
         WriteLibrary(f,
                      RecordLine({video, thumb, "deep"}) + GoodRecord(f, "green-3s.mp4", "green"));
     },
     Usage::Browse},
    // Faults while the library changes.
    {"LibraryLockedWhileDeleting", [](RowFolder& f) { WriteLibrary(f, TwoGoodRecords(f)); },
     Usage::DeleteWhileLocked},
    {"LibraryLockedWhileAdding", [](RowFolder& f) { WriteLibrary(f, TwoGoodRecords(f)); },
     Usage::AddWhileLocked},
    {"ReadOnlyProgramFolderWhileDeleting",
     [](RowFolder& f) {
         WriteSettings(f, VolumeSettings("40"));
         MakeReadOnly(f.Library());
         MakeReadOnly(f.File(kSettingsName));
         MakeReadOnly(f.program.path());
     },
     Usage::DeleteFirst},
};

// Whether the shell's notification area holds the program's icon (the library
// window's icon 1): a change of nothing succeeds exactly for an icon it holds.
bool TrayHasIcon(HWND owner) {
    NOTIFYICONDATAA record = {};
    record.cbSize = sizeof record;
    record.hWnd = owner;
    record.uID = 1;
    return Shell_NotifyIconA(NIM_MODIFY, &record) != FALSE;
}

// --- The program, as a user drives it -----------------------------------------------

class BadInput : public testing::TestWithParam<Row> {
  protected:
    void SetUp() override {
        if (!TestMediaExists("green-3s.mp4") || !TestMediaExists("red-1s-mp4-named.avi"))
            GTEST_SKIP() << "no test clips (ffmpeg missing at build time)";
        GetParam().prepare(folder_);
        libraryBefore_ = ReadWholeFile(folder_.Library());
    }

    // Starts the program and waits for its panel; false when it never came up.
    bool Start() {
        program_.emplace(folder_.program.Exe());
        if (!program_->started())
            return false;
        const ULONGLONG start = GetTickCount64();
        panel_ = WaitForPanel(program_->pid(), kStartTimeoutMs);
        // The panel shows once the library is loaded and listed.
        const bool shown =
            panel_ && WaitUntil([&] { return IsWindowVisible(panel_) != FALSE; }, kStartTimeoutMs);
        std::printf("the panel showed after %llu ms\n", GetTickCount64() - start);
        return shown;
    }

    // The program still answers: its user-interface thread handles a message.
    // Waits the full time: a thread that was busy for 5 s counts as hung to
    // SMTO_ABORTIFHUNG, which then gives up at once even though the thread answers.
    bool Responsive() const {
        DWORD_PTR result = 0;
        return SendMessageTimeoutA(panel_, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result) != 0;
    }

    void ClickPanelButton(int x) {
        RECT rect;
        GetWindowRect(panel_, &rect);
        UserClick({rect.left + x + 16, rect.top + kButtonTop + 16});
        EXPECT_TRUE(Responsive());
    }

    // The library window in front, through the panel's display box.
    HWND ShowLibrary() {
        HWND library = FindProcessWindow(program_->pid(), nullptr, "ORVA_壁纸");
        RECT rect;
        GetWindowRect(panel_, &rect);
        UserClick({rect.left + 108, rect.top + 64});
        EXPECT_TRUE(WaitUntil([&] { return library && IsWindowVisible(library); }, 5000));
        return library;
    }

    // A point on list item `index` (0-based), on the screen.
    POINT ListItemPoint(HWND library, int index) {
        return LibraryView(library).PictureMiddle(index);
    }

    void Browse() {
        ClickPanelButton(kNextButton);
        ClickPanelButton(kPreviousButton);
        HWND library = ShowLibrary();
        UserClick(ListItemPoint(library, 1));
        EXPECT_TRUE(Responsive());
        for (int press = 0; press < 2; ++press) {  // pause, resume
            SendKeyChord({VK_CONTROL, VK_MENU, VK_F10});
            EXPECT_TRUE(Responsive());
        }
    }

    // "删除该项" from list item `index`'s menu.
    void DeleteItem(int index) {
        HWND library = ShowLibrary();
        ASSERT_TRUE(RightClickForMenu(ListItemPoint(library, index)));
        ASSERT_TRUE(ChooseMenuItem(0));
        EXPECT_TRUE(Responsive());
    }

    void CancelFirstAdd() {
        HWND dialog =
            WaitForProcessWindow(program_->pid(), "#32770", kOpenDialogTitle, kStartTimeoutMs);
        ASSERT_TRUE(dialog) << "neither the panel nor the open-file dialog came up";
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        DWORD exitCode = 1;
        ASSERT_TRUE(program_->WaitForExit(15000, &exitCode));
        EXPECT_EQ(exitCode, 0u);
    }

    // The add-video flow from the list's menu, with `clip` chosen and saved.
    void AddThroughDialog(const Text& clip) {
        HWND library = ShowLibrary();
        RECT rect;
        GetWindowRect(library, &rect);
        ASSERT_TRUE(RightClickForMenu({rect.right - 40, rect.bottom - 40}));
        ASSERT_TRUE(ChooseMenuItem(1));  // "添加视频"
        HWND open = WaitForProcessWindow(program_->pid(), "#32770", kOpenDialogTitle, 15000);
        ASSERT_TRUE(open);
        for (int id : {0x47C, 0x480})
            if (HWND box = GetDlgItem(open, id))
                SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(clip.c_str()));
        PostMessageA(open, WM_COMMAND, IDOK, 0);
        HWND dialog = WaitForProcessWindow(program_->pid(), nullptr, "视频截图", 15000);
        ASSERT_TRUE(dialog) << "the add-video dialog did not appear";
        RECT at;
        GetWindowRect(dialog, &at);
        // "保存截图", again if a click went unnoticed while the dialog came to the front.
        ASSERT_TRUE(WaitUntil(
            [&] {
                if (IsWindow(dialog))
                    UserClick({at.left + 652 + 32, at.top + 437 + 14});
                return WaitUntil([&] { return !IsWindow(dialog); }, 2000);
            },
            20000));
        EXPECT_TRUE(Responsive());
    }

    void DeletePlayingFile() {
        const Text host = HostProcessFolder(folder_.program.Exe());
        ASSERT_FALSE(host.empty()) << "the program's process is not in /proc";
        ASSERT_TRUE(WaitUntil([&] { return HasFileOpen(host, folder_.playingCopy); }, 10000))
            << "the first video never opened";
        // Windows refuses to delete a file that a player holds open without delete
        // sharing; then the user's delete fails and the file stays, which is fine too.
        const bool deleted = DeleteFileA(folder_.playingCopy.c_str()) != FALSE;
        std::printf("deleting the playing video: %s\n",
                    deleted ? "deleted" : "refused by the system (file in use)");
        EXPECT_TRUE(Responsive());
        Browse();
    }

    // Holds the library file open for reading only, as a backup tool or an editor
    // might: reading it works, replacing it does not.
    UniqueHandle LockLibrary() {
        return UniqueHandle(CreateFileA(folder_.Library().c_str(), GENERIC_READ, FILE_SHARE_READ,
                                        nullptr, OPEN_EXISTING, 0, nullptr));
    }

    void UseProgram() {
        switch (GetParam().use) {
            case Usage::Browse:
                Browse();
                break;
            case Usage::DeleteFirst:
                Browse();
                DeleteItem(0);
                break;
            case Usage::DeleteWhileLocked: {
                UniqueHandle lock = LockLibrary();
                ASSERT_TRUE(lock.valid());
                DeleteItem(0);
                break;
            }
            case Usage::AddWhileLocked: {
                UniqueHandle lock = LockLibrary();
                ASSERT_TRUE(lock.valid());
                AddThroughDialog(TestMediaPath("blue-3s.mp4"));
                // The flow ran to its end: the thumbnail's folder was made; the
                // thumbnail of the entry that could not be written is gone again.
                EXPECT_NE(GetFileAttributesA(folder_.File("screenshot").c_str()),
                          INVALID_FILE_ATTRIBUTES);
                EXPECT_EQ(CountFiles(folder_.File("screenshot\\*.jpg")), 0);
                break;
            }
            case Usage::DeletePlayingFile:
                DeletePlayingFile();
                break;
            case Usage::CancelFirstAdd:
                break;
        }
    }

    RowFolder folder_;
    ByteBuffer libraryBefore_;
    WineReportedVersion version_{"OrvaWallpaper.exe", ReportedWindows::Windows10};
    std::optional<RunningProgram> program_;
    HWND panel_ = nullptr;
};

TEST_P(BadInput, ProgramRunsAndEndsWithItsLibraryWhole) {
    if (GetParam().use == Usage::CancelFirstAdd) {
        program_.emplace(folder_.program.Exe());
        ASSERT_TRUE(program_->started());
        CancelFirstAdd();
    } else {
        ASSERT_TRUE(Start()) << "the control panel did not come up";
        const HWND library = FindProcessWindow(program_->pid(), nullptr, "ORVA_壁纸");
        UseProgram();
        ASSERT_TRUE(program_->Running()) << "the program ended by itself";
        ASSERT_TRUE(Responsive()) << "the program stopped answering";
        DWORD exitCode = 1;
        ASSERT_TRUE(EndWithHotkey(*program_, 15000, &exitCode))
            << "still answering: " << Responsive()
            << ", menu open: " << (OpenMenuWindow() != nullptr)
            << ", panel visible: " << IsWindowVisible(panel_);
        EXPECT_EQ(exitCode, 0u);
        EXPECT_FALSE(TrayHasIcon(library)) << "the tray icon was left behind";
    }
    // The program's folder may be read-only: that must not stop the check.
    SetFileAttributesA(folder_.program.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    const ByteBuffer after = ReadWholeFile(folder_.Library());
    if (folder_.libraryAfter)
        EXPECT_EQ(TextOf(after), *folder_.libraryAfter);
    else
        EXPECT_TRUE(after == libraryBefore_)
            << "the library file changed: " << libraryBefore_.size() << " bytes before, "
            << after.size() << " after";
    EXPECT_EQ(GetFileAttributesA((folder_.Library() + ".new").c_str()), INVALID_FILE_ATTRIBUTES)
        << "a temporary file was left beside the library";
}

INSTANTIATE_TEST_SUITE_P(Rows, BadInput, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
