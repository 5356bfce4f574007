// The add-video flow as a user goes through it: the real open-file dialog, the
// dialog with its playing preview, the real capture and JPEG, the library file.
// AddVideo runs its modal loops on the test's thread, so a helper thread plays the
// user; every wait has a time limit and whatever is left open gets closed.
#include "library/add_video.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "library/add_video_dialog.h"
#include "library/library_file.h"
#include "library/library_store.h"
#include "platform/image_codec.h"
#include "platform/program_directory.h"
#include "platform/text_encoding.h"
#include "support/dialog_driver.h"
#include "support/file_search.h"
#include "support/library_on_disk.h"
#include "support/pictures.h"
#include "support/temp_dir.h"
#include "support/test_media.h"
#include "support/ui_host.h"
#include "support/user_input.h"
#include "support/wait.h"
#include "ui/dpi.h"
#include "ui/window_frame.h"
#include "wallpaper/video_engine.h"

namespace {

constexpr wchar_t kDialogCaption[] = L"视频截图";
constexpr wchar_t kErrorCaption[] = L"错误:";
constexpr wchar_t kNothingChosenCaption[] = L"ORVA_壁纸";
constexpr char kOpenTitle[] = "添加视频文件:";
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr int kWaitMs = 15000;

// A visible top-level window of `thread` with that caption.
HWND FindThreadWindow(DWORD thread, const std::wstring& caption) {
    struct Search {
        const std::wstring* caption;
        HWND found;
    } search{&caption, nullptr};
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM context) -> BOOL {
            auto* s = reinterpret_cast<Search*>(context);
            if (!IsWindowVisible(window) || WindowTextOf(window) != *s->caption)
                return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Plays the user on a helper thread while the test's thread runs AddVideo.
class User {
  public:
    using Script = std::function<void(User&)>;
    explicit User(Script script) : uiThread_(GetCurrentThreadId()) {
        helper_ = std::thread([this, script] {
            script(*this);
            CloseWhatIsLeft();
        });
    }
    ~User() { Finish(); }

    // Runs the command on the test's thread, then waits for the helper.
    void RunAddVideo() {
        AddVideo();
        flowEnded_ = true;
        Finish();
    }

    HWND WaitForWindow(const std::wstring& caption, int timeoutMs = kWaitMs) {
        HWND found = nullptr;
        WaitUntil([&] { return (found = FindThreadWindow(uiThread_, caption)) != nullptr; },
                  timeoutMs);
        return found;
    }
    bool WaitUntilGone(HWND window) {
        return WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, kWaitMs);
    }

    // The preview rectangle on the screen shows `colour` at its centre and corners.
    bool WaitForPreview(HWND dialog, COLORREF colour) {
        return WaitUntil(
            [&] {
                RECT frame = {};
                GetWindowRect(dialog, &frame);
                const RECT area = kCaptureRect;
                const POINT points[] = {
                    {(area.left + area.right) / 2, (area.top + area.bottom) / 2},
                    {area.left + 3, area.top + 3},
                    {area.right - 4, area.bottom - 4}};
                HDC screen = GetDC(nullptr);
                bool all = true;
                for (POINT p : points)
                    all =
                        all && IsNear(GetPixel(screen, frame.left + p.x, frame.top + p.y), colour);
                ReleaseDC(nullptr, screen);
                return all;
            },
            kWaitMs);
    }

    static void ClickSave(HWND dialog) { ClickMessages(dialog, {652 + 32, 437 + 14}); }
    static void ClickClose(HWND dialog) {
        const RECT close = CloseButtonRect({720, 469}, kDesignDpi);
        ClickMessages(dialog, {(close.left + close.right) / 2, (close.top + close.bottom) / 2});
    }
    static void SetName(HWND dialog, const std::wstring& name) {
        HWND box = ChildWindowFromPointEx(dialog, {80 + 100, 437 + 14}, CWP_SKIPINVISIBLE);
        HWND edit = FindWindowExW(box, nullptr, L"Edit", nullptr);
        DWORD_PTR ignored;
        SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()),
                            SMTO_ABORTIFHUNG, 5000, &ignored);
    }
    static std::wstring NameBoxText(HWND dialog) {
        HWND box = ChildWindowFromPointEx(dialog, {80 + 100, 437 + 14}, CWP_SKIPINVISIBLE);
        return WindowTextOf(FindWindowExW(box, nullptr, L"Edit", nullptr));
    }

    // The texts of the program's own message box; presses its button.
    struct BoxTexts {
        bool shown = false;
        std::wstring text, button;
    };
    BoxTexts AnswerErrorBox() {
        BoxTexts seen;
        HWND box = WaitForWindow(kErrorCaption);
        if (!box)
            return seen;
        seen.shown = true;
        seen.text = WindowTextOf(FindWindowExW(box, nullptr, L"Static", nullptr));
        HWND button = FindWindowExW(box, nullptr, L"Button", nullptr);
        seen.button = WindowTextOf(button);
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
        WaitUntilGone(box);
        return seen;
    }
    // The system message box that says nothing was chosen; presses OK.
    BoxTexts AnswerNothingChosen(int timeoutMs = kWaitMs) {
        BoxTexts seen;
        HWND box = WaitForWindow(kNothingChosenCaption, timeoutMs);
        if (!box)
            return seen;
        seen.shown = true;
        wchar_t text[256] = {};
        GetDlgItemTextW(box, 0xFFFF, text, 256);
        seen.text = text;
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        WaitUntilGone(box);
        return seen;
    }

    DWORD uiThread() const { return uiThread_; }
    // Captions of windows that were still open when the script had ended.
    const std::vector<std::wstring>& leftOpen() const { return leftOpen_; }

  private:
    void Finish() {
        if (helper_.joinable())
            helper_.join();
    }
    // Anything the script did not expect is closed, so AddVideo returns.
    void CloseWhatIsLeft() {
        for (int waited = 0; !flowEnded_ && waited < 2 * kWaitMs; waited += 100) {
            for (const wchar_t* caption : {kErrorCaption, kNothingChosenCaption, kDialogCaption}) {
                if (HWND open = FindThreadWindow(uiThread_, caption)) {
                    leftOpen_.push_back(caption);
                    if (caption == kNothingChosenCaption)
                        PostMessageW(open, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                    else
                        PostMessageW(open, WM_CLOSE, 0, 0);
                }
            }
            Sleep(100);
        }
    }

    DWORD uiThread_;
    std::atomic<bool> flowEnded_{false};
    std::vector<std::wstring> leftOpen_;
    std::thread helper_;
};

class AddVideoFlow : public testing::Test {
  protected:
    void SetUp() override {
        if (!TestMediaExists("red-3s.mp4"))
            GTEST_SKIP() << "no test clips (ffmpeg missing at build time)";
    }

    // The files in the thumbnail folder.
    std::vector<Text> Thumbnails() const {
        std::vector<Text> files;
        const Text folder = library_.dir().File("screenshot\\");
        ForEachFile(folder + "*", [&](const WIN32_FIND_DATAA& found) {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                files.push_back(folder + found.cFileName);
        });
        return files;
    }
    static Text LibraryText() { return TextOf(ReadFileBytes(LibraryFilePath())); }

    // The thumbnail is a 712 x 400 JPEG of `colour`.
    static void ExpectPicture(const Text& path, COLORREF colour) {
        const ByteBuffer jpeg = ReadFileBytes(path);
        ASSERT_GE(jpeg.size(), 2u) << path;
        EXPECT_EQ(jpeg[0], 0xFF);
        EXPECT_EQ(jpeg[1], 0xD8);
        ImageCodec codec;
        ASSERT_TRUE(codec.LoadFromMemory(jpeg));
        EXPECT_EQ(codec.GetWidth(), 712u);
        EXPECT_EQ(codec.GetHeight(), 400u);
        for (POINT p : {POINT{356, 200}, POINT{4, 4}, POINT{707, 395}}) {
            Gdiplus::ARGB argb = 0;
            Gdiplus::DllExports::GdipBitmapGetPixel(
                static_cast<Gdiplus::GpBitmap*>(codec.GetImageHandle()), p.x, p.y, &argb);
            const COLORREF seen = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
            EXPECT_TRUE(IsNear(seen, colour)) << p.x << "," << p.y << ": " << std::hex << seen;
        }
    }

    LibraryOnDisk library_;  // no library file: the first add writes it
    const Text clip_ = TestMediaPath("red-3s.mp4");
};

TEST_F(AddVideoFlow, SavingTheCaptureAddsTheClipWithItsPictureAndProposedName) {
    bool previewShown = false;
    std::wstring proposedName;
    bool dialogClosed = false;
    DialogDriver openFile(kOpenTitle, IDOK, clip_);
    User user([&](User& u) {
        HWND dialog = u.WaitForWindow(kDialogCaption);
        if (!dialog)
            return;
        proposedName = User::NameBoxText(dialog);
        previewShown = u.WaitForPreview(dialog, kRed);
        User::ClickSave(dialog);
        dialogClosed = u.WaitUntilGone(dialog);
    });
    user.RunAddVideo();

    EXPECT_TRUE(openFile.found());
    EXPECT_EQ(openFile.leftOpen(), "");
    EXPECT_EQ(proposedName, L"red-3s");
    EXPECT_TRUE(previewShown) << "the preview never showed the clip";
    EXPECT_TRUE(dialogClosed);
    EXPECT_TRUE(user.leftOpen().empty()) << "a window stayed open";
    const std::vector<Text> thumbnails = Thumbnails();
    ASSERT_EQ(thumbnails.size(), 1u);
    ExpectPicture(thumbnails[0], kRed);
    EXPECT_EQ(LibraryText(), RecordLine({clip_, thumbnails[0], "red-3s"}));
    // The store was reloaded from the file (and the list refilled from it).
    ASSERT_EQ(g_entryCount, 1);
    EXPECT_EQ(g_videoPaths[1], clip_);
    EXPECT_EQ(g_thumbnailPaths[1], thumbnails[0]);
    EXPECT_EQ(g_displayNames[1], "red-3s");
}

TEST_F(AddVideoFlow, AnEmptyNameIsRefusedAndClosingThenStillAddsThatClicksPicture) {
    User::BoxTexts error;
    bool dialogStayed = false;
    DialogDriver openFile(kOpenTitle, IDOK, clip_);
    User user([&](User& u) {
        HWND dialog = u.WaitForWindow(kDialogCaption);
        if (!dialog || !u.WaitForPreview(dialog, kRed))
            return;
        User::SetName(dialog, L"");
        User::ClickSave(dialog);
        error = u.AnswerErrorBox();
        Sleep(200);
        dialogStayed = IsWindow(dialog) && IsWindowVisible(dialog);
        User::ClickClose(dialog);
        u.WaitUntilGone(dialog);
    });
    user.RunAddVideo();

    EXPECT_TRUE(error.shown);
    EXPECT_EQ(error.text, L"请输入文件名后重试。");
    EXPECT_EQ(error.button, L"确定");
    EXPECT_TRUE(dialogStayed);
    EXPECT_TRUE(user.leftOpen().empty()) << "a window stayed open (未选择?)";
    const std::vector<Text> thumbnails = Thumbnails();
    ASSERT_EQ(thumbnails.size(), 1u);
    ExpectPicture(thumbnails[0], kRed);
    EXPECT_EQ(LibraryText(), RecordLine({clip_, thumbnails[0], ""}));
    EXPECT_EQ(g_entryCount, 1);
}

TEST_F(AddVideoFlow, TheNameOfTheClickThatClosesTheDialogIsTheOneKept) {
    User::BoxTexts error;
    DialogDriver openFile(kOpenTitle, IDOK, clip_);
    User user([&](User& u) {
        HWND dialog = u.WaitForWindow(kDialogCaption);
        if (!dialog || !u.WaitForPreview(dialog, kRed))
            return;
        User::SetName(dialog, L"");
        User::ClickSave(dialog);
        error = u.AnswerErrorBox();
        User::SetName(dialog, L"海边 日落");
        User::ClickSave(dialog);
        u.WaitUntilGone(dialog);
    });
    user.RunAddVideo();

    EXPECT_TRUE(error.shown);
    EXPECT_TRUE(user.leftOpen().empty());
    const std::vector<Text> thumbnails = Thumbnails();
    ASSERT_EQ(thumbnails.size(), 1u);
    EXPECT_EQ(LibraryText(), RecordLine({clip_, thumbnails[0], "海边 日落"}));
}

TEST_F(AddVideoFlow, ClosingBeforeAnyCaptureSaysNothingWasChosenAndWritesNothing) {
    User::BoxTexts message;
    DialogDriver openFile(kOpenTitle, IDOK, clip_);
    User user([&](User& u) {
        HWND dialog = u.WaitForWindow(kDialogCaption);
        if (!dialog)
            return;
        User::ClickClose(dialog);
        message = u.AnswerNothingChosen();
    });
    user.RunAddVideo();

    EXPECT_TRUE(message.shown);
    EXPECT_EQ(message.text, L"未选择");
    EXPECT_TRUE(user.leftOpen().empty());
    EXPECT_TRUE(Thumbnails().empty());
    EXPECT_FALSE(FileExists(LibraryFilePath()));
    EXPECT_EQ(g_entryCount, 0);
}

TEST_F(AddVideoFlow, CancellingTheFileChoiceDoesNothingAtAll) {
    bool dialogSeen = false;
    DialogDriver openFile(kOpenTitle, IDCANCEL);
    User user([&](User& u) { dialogSeen = u.WaitForWindow(kDialogCaption, 2000) != nullptr; });
    user.RunAddVideo();

    EXPECT_TRUE(openFile.found());
    EXPECT_TRUE(openFile.closedByButton());
    EXPECT_FALSE(dialogSeen);
    EXPECT_TRUE(user.leftOpen().empty()) << "a message appeared";
    EXPECT_TRUE(Thumbnails().empty());
    EXPECT_FALSE(FileExists(LibraryFilePath()));
    EXPECT_EQ(g_entryCount, 0);
}

// Runs `probe` once on the test's thread, from a timer, as soon as the add-video
// dialog is open: what other windows' handlers would see at that moment.
class WhileDialogOpen {
  public:
    explicit WhileDialogOpen(std::function<void()> probe) : probe_(std::move(probe)) {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 50, Tick);
    }
    ~WhileDialogOpen() {
        KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    bool done() const { return done_; }

  private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (!current_ || current_->done_ || !AddVideoDialogWindow())
            return;
        KillTimer(nullptr, current_->timer_);
        current_->probe_();
        current_->done_ = true;
    }
    static inline WhileDialogOpen* current_ = nullptr;
    std::function<void()> probe_;
    UINT_PTR timer_ = 0;
    std::atomic<bool> done_{false};
};

TEST_F(AddVideoFlow, ThePreviewPlaysInItsHostAtHalfVolumeAndGoesWithTheDialog) {
    VideoEngineHandle engine = 0;
    int volume = -1, state = -1;
    bool inHost = false, disabled = false;
    WhileDialogOpen probe([&] {
        engine = AddVideoPreviewEngine();
        volume = VideoEngineGetVolume(engine);
        state = VideoEngineGetState(engine);
        HWND picture = VideoEngineGetWindow(engine);
        HWND host = GetParent(picture);
        RECT area = {};
        GetWindowRect(host, &area);
        MapWindowPoints(nullptr, AddVideoDialogWindow(), reinterpret_cast<POINT*>(&area), 2);
        inHost = area.left == 4 && area.top == 32 && area.right == 716 && area.bottom == 433;
        disabled = !IsWindowEnabled(picture);
    });
    DialogDriver openFile(kOpenTitle, IDOK, clip_);
    User user([&](User& u) {
        HWND dialog = u.WaitForWindow(kDialogCaption);
        if (!dialog || !WaitUntil([&] { return probe.done(); }, kWaitMs))
            return;
        User::ClickClose(dialog);
        u.AnswerNothingChosen();
    });
    user.RunAddVideo();

    ASSERT_TRUE(probe.done());
    EXPECT_NE(engine, 0);
    EXPECT_EQ(volume, 50);
    EXPECT_EQ(state, kEnginePlaying);
    EXPECT_TRUE(inHost);
    EXPECT_TRUE(disabled) << "the preview must take no mouse or keyboard input";
    EXPECT_EQ(AddVideoPreviewEngine(), 0);
    EXPECT_EQ(VideoEngineGetWindow(engine), nullptr) << "the preview engine outlived the dialog";
}

TEST_F(AddVideoFlow, AnUnplayableFileShowsAnEmptyPreviewWithoutAMessage) {
    std::wstring proposedName;
    int windowsOfTheThread = 0;
    User::BoxTexts message;
    DialogDriver openFile(kOpenTitle, IDOK, TestMediaPath("corrupt.mp4"));
    User user([&](User& u) {
        HWND dialog = u.WaitForWindow(kDialogCaption);
        if (!dialog)
            return;
        Sleep(1500);
        proposedName = User::NameBoxText(dialog);
        EnumThreadWindows(
            u.uiThread(),
            [](HWND window, LPARAM count) -> BOOL {
                if (IsWindowVisible(window))
                    ++*reinterpret_cast<int*>(count);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&windowsOfTheThread));
        User::ClickClose(dialog);
        message = u.AnswerNothingChosen();
    });
    user.RunAddVideo();

    EXPECT_EQ(proposedName, L"corrupt");
    EXPECT_EQ(windowsOfTheThread, 1) << "something besides the dialog showed up";
    EXPECT_TRUE(message.shown);
    EXPECT_TRUE(user.leftOpen().empty());
}

// The library file cannot be written here: a folder has taken its name.
TEST_F(AddVideoFlow, AThumbnailWhoseEntryCouldNotBeWrittenIsRemoved) {
    ASSERT_TRUE(CreateDirectoryA(LibraryFilePath().c_str(), nullptr));
    DialogDriver openFile(kOpenTitle, IDOK, clip_);
    bool saved = false;
    User user([&](User& u) {
        HWND dialog = u.WaitForWindow(kDialogCaption);
        if (!dialog || !u.WaitForPreview(dialog, kRed))
            return;
        User::ClickSave(dialog);
        saved = u.WaitUntilGone(dialog);
    });
    user.RunAddVideo();

    EXPECT_TRUE(saved);
    EXPECT_TRUE(user.leftOpen().empty());
    EXPECT_TRUE(Thumbnails().empty());
    EXPECT_EQ(g_entryCount, 0);
}

// A second start while the dialog is open (from another window's menu) raises the
// open dialog instead of asking for another file.
TEST_F(AddVideoFlow, ASecondStartWhileTheDialogIsOpenRaisesItInstead) {
    bool returnedAtOnce = false;
    HWND dialogBefore = nullptr, dialogAfter = nullptr;
    WhileDialogOpen probe([&] {
        dialogBefore = AddVideoDialogWindow();
        const ULONGLONG start = GetTickCount64();
        AddVideo();
        returnedAtOnce = GetTickCount64() - start < 2000;
        dialogAfter = AddVideoDialogWindow();
    });
    bool secondFileDialog = false;
    User::BoxTexts message;
    DialogDriver openFile(kOpenTitle, IDOK, clip_);
    User user([&](User& u) {
        HWND dialog = u.WaitForWindow(kDialogCaption);
        if (!dialog || !WaitUntil([&] { return probe.done(); }, kWaitMs))
            return;
        secondFileDialog = FindThreadWindow(u.uiThread(), L"添加视频文件:") != nullptr;
        User::ClickClose(dialog);
        message = u.AnswerNothingChosen();
    });
    user.RunAddVideo();

    EXPECT_TRUE(probe.done());
    EXPECT_TRUE(returnedAtOnce);
    EXPECT_NE(dialogBefore, nullptr);
    EXPECT_EQ(dialogAfter, dialogBefore);
    EXPECT_FALSE(secondFileDialog);
    EXPECT_TRUE(message.shown) << "the first flow did not end normally";
    EXPECT_TRUE(user.leftOpen().empty());
}

}  // namespace
