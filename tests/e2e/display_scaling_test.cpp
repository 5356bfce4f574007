// The shipped program on a screen scaled to 150 % (scripts/with-desktop.sh dpi144): its
// windows, controls, texts and pictures at one and a half times their design sizes,
// judged by the windows' rectangles and the screen's pixels.
#include <gtest/gtest.h>

#include "panel/taskbar.h"
#include "e2e/library_view.h"
#include "e2e/own_desktop_program.h"
#include "e2e/screen_looks.h"
#include "e2e/wallpaper_program.h"
#include "platform/whole_file.h"
#include "support/pictures.h"
#include "support/test_media.h"
#include "support/ui_host.h"
#include "support/user_input.h"
#include "support/wait.h"
#include "ui/image.h"
#include "ui/skin.h"

namespace {

constexpr int kTimeoutMs = 20000;

// A control of a program's window by its window text, in whichever container it lies.
HWND ControlOf(HWND window, const char* text) {
    for (HWND found = nullptr; (found = FindWindowExA(window, found, "OrvaUiControl", nullptr));) {
        char title[64] = {};
        GetWindowTextA(found, title, sizeof title);
        if (Text(title) == text)
            return found;
        if (HWND inner = ControlOf(found, text))
            return inner;
    }
    return nullptr;
}

void ExpectRect(const RECT& got, int left, int top, int width, int height) {
    EXPECT_EQ(got.left, left);
    EXPECT_EQ(got.top, top);
    EXPECT_EQ(got.right - got.left, width);
    EXPECT_EQ(got.bottom - got.top, height);
}

// The control of `window` whose window text is `text` stands at that place in it.
void ExpectPlaced(HWND window, const char* text, int left, int top, int width, int height) {
    SCOPED_TRACE(text);
    HWND control = ControlOf(window, text);
    ASSERT_TRUE(control);
    ExpectRect(RectWithin(control, window), left, top, width, height);
}

int Width(const RECT& r) {
    return r.right - r.left;
}
int Height(const RECT& r) {
    return r.bottom - r.top;
}

bool IsRed(COLORREF c) {
    return ShadeOf(c) == Shade::Red;
}

// The thumbnail path of the library's one entry; empty while there is none.
Text ThumbnailOf(const ProgramFolder& folder) {
    const Text library = TextOf(ReadWholeFile(folder.File("spconfiguration_file.ini")));
    const Text tag = "视频图片<";
    const size_t start = library.find(tag);
    const size_t end = start == Text::npos ? Text::npos : library.find('>', start);
    return end == Text::npos ? Text()
                             : library.substr(start + tag.size(), end - start - tag.size());
}

// The colour of a picture's pixel, drawn at its own size.
COLORREF PixelOfPicture(const UiImage& picture, int x, int y) {
    return PaintAndSample(
        picture.width(), picture.height(), RGB(0, 0, 0), x, y,
        [](HDC dc, void* image) {
            const auto& p = *static_cast<const UiImage*>(image);
            p.Draw(dc, {0, 0, p.width(), p.height()});
        },
        const_cast<UiImage*>(&picture));
}

TEST(ProgramAt144Dpi, TheAddVideoDialogIsScaledAndItsThumbnailHoldsTheWholePreview) {
    ASSERT_EQ(GetDpiForSystem(), 144u) << "not on the desktop at 150 %";
    if (!TestMediaExists("red-3s.mp4"))
        GTEST_SKIP() << "no test clips";
    WineReportedVersion version("OrvaWallpaper.exe", ReportedWindows::Windows10);
    ProgramFolder folder;
    RunningProgram program(folder.Exe());
    ASSERT_TRUE(program.started());

    // A first start asks for a video, then previews it in the add-video dialog.
    HWND open = WaitForProcessWindow(program.pid(), "#32770", "添加视频文件:", kTimeoutMs);
    ASSERT_TRUE(open);
    ChooseFile(open, TestMediaPath("red-3s.mp4"));
    HWND dialog = WaitForProcessWindow(program.pid(), nullptr, "视频截图", kTimeoutMs);
    ASSERT_TRUE(dialog);
    // Found as soon as it exists; its controls are all there once it shows.
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(dialog) != FALSE; }, kTimeoutMs));
    RECT at;
    GetWindowRect(dialog, &at);
    EXPECT_EQ(Width(at), 1080);
    EXPECT_EQ(Height(at), 704);
    HWND preview = ControlOf(dialog, "播放器");
    HWND label = ControlOf(dialog, "保存文件名:");
    HWND save = ControlOf(dialog, "保存截图");
    ASSERT_TRUE(preview && label && save);
    ExpectPlaced(dialog, "播放器", 6, 48, 1068, 602);
    ExpectPlaced(dialog, "保存文件名:", 12, 656, 114, 42);
    ExpectPlaced(dialog, "保存截图", 978, 656, 96, 42);

    // The clip fills the scaled preview, to its far corner.
    RECT area;
    GetWindowRect(preview, &area);
    ASSERT_TRUE(
        WaitUntil([&] { return IsRed(ScreenPixel(area.right - 8, area.bottom - 8)); }, kTimeoutMs))
        << "the preview does not reach its far corner";
    // The label's text is drawn at the scaled font (20 pixels, 13 at 96 DPI) and ends
    // before the name box, which lies over the label's last pixels.
    RECT labelArea, nameBox;
    GetWindowRect(label, &labelArea);
    GetWindowRect(ControlOf(dialog, "编辑框EX1"), &nameBox);
    labelArea.right = nameBox.left;
    const RECT ink = InkBounds(labelArea, skin::kPanel);
    EXPECT_GE(Height(ink), 15) << "text drawn at the design's font";
    EXPECT_LT(ink.right, labelArea.right) << "text runs under the name box";

    RECT button;
    GetWindowRect(save, &button);
    const POINT middle = {(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (IsWindow(dialog))
                UserClick(middle);
            return WaitUntil([&] { return !IsWindow(dialog); }, 2000);
        },
        12000));

    // The thumbnail is the whole scaled preview: 1068 x 600 pixels of the clip.
    Text thumbnailPath;
    ASSERT_TRUE(
        WaitUntil([&] { return !(thumbnailPath = ThumbnailOf(folder)).empty(); }, kTimeoutMs));
    const ImageHandle thumbnail = ImageFromBytes(ReadWholeFile(thumbnailPath));
    EXPECT_EQ(thumbnail->width(), 1068);
    EXPECT_EQ(thumbnail->height(), 600);
    for (const POINT p : {POINT{4, 4}, POINT{1063, 595}})
        EXPECT_TRUE(IsRed(PixelOfPicture(*thumbnail, p.x, p.y))) << p.x << "," << p.y;

    // The library window is scaled, and the thumbnail fills its scaled item.
    HWND library = WaitForProcessWindow(program.pid(), nullptr, "ORVA_壁纸", kTimeoutMs);
    ASSERT_TRUE(library);
    RECT libraryRect;
    GetWindowRect(library, &libraryRect);
    EXPECT_EQ(Width(libraryRect), 1392);
    EXPECT_EQ(Height(libraryRect), 825);
    const LibraryView view(library);
    ASSERT_TRUE(view.list());
    const RECT box = view.PictureBox(0);
    EXPECT_EQ(Width(box), 240);
    EXPECT_EQ(Height(box), 135);
    EXPECT_TRUE(WaitUntil(
        [&] {
            return IsRed(ScreenPixel(box.left + 3, box.top + 3)) &&
                   IsRed(ScreenPixel(box.right - 4, box.bottom - 4));
        },
        kTimeoutMs))
        << "the thumbnail does not fill its item";

    DWORD exitCode = 1;
    EXPECT_TRUE(EndWithHotkey(program, 10000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
}

class ProgramPanelAt144Dpi : public OwnDesktopProgramTest {};

TEST_F(ProgramPanelAt144Dpi, IsAtTheCornerAtOneAndAHalfTimesItsSizeAndUnfoldsSo) {
    ASSERT_EQ(GetDpiForSystem(), 144u) << "not on the desktop at 150 %";
    if (!TestMediaExists("red-3s.mp4"))
        GTEST_SKIP() << "no test clips";
    Start({TestMediaPath("red-3s.mp4")});

    // 324 x 246 in the bottom-right corner, above the taskbar as the shell reports it.
    RECT panel;
    GetWindowRect(panel_, &panel);
    const int bottom = GetSystemMetrics(SM_CYSCREEN) - GetTaskbarHeight();
    ExpectRect(panel, GetSystemMetrics(SM_CXSCREEN) - 324, bottom - 246, 324, 246);

    // The play button is 48 x 48 and its picture, a blue square of 30 in 32 pixels,
    // fills it: drawn at the button's size, not at the picture's.
    HWND play = ControlOf(panel_, "播放按钮");
    ASSERT_TRUE(play);
    ExpectPlaced(panel_, "播放按钮", 138, 192, 48, 48);
    RECT button;
    GetWindowRect(play, &button);
    ASSERT_TRUE(WaitUntil([&] { return Width(InkBounds(button, skin::kPanel)) >= 44; }, kTimeoutMs))
        << "the play button's picture spans " << Width(InkBounds(button, skin::kPanel));
    ExpectPlaced(panel_, "显示框EX", 6, 6, 312, 180);

    // "打开设置" from the display box's menu unfolds the panel to 387 x 1.5 pixels, its
    // bottom edge 41 x 1.5 pixels above the screen's (the program sets the height first,
    // then the top edge: the wait is for both).
    const POINT box = {panel.left + 162, panel.top + 96};
    ASSERT_TRUE(RightClickForMenu(box)) << WindowAtPoint(box);
    ASSERT_TRUE(ChooseMenuItem(0));
    const int unfoldedTop = GetSystemMetrics(SM_CYSCREEN) - 61 - 581;
    ASSERT_TRUE(WaitUntil(
        [&] {
            GetWindowRect(panel_, &panel);
            return Height(panel) == 581 && panel.top == unfoldedTop;
        },
        5000))
        << "the unfolded panel is " << Height(panel) << " high at " << panel.top;
    EXPECT_EQ(Width(panel), 324);
    ExpectPlaced(panel_, "音量进度", 50, 258, 262, 36);
    ExpectPlaced(panel_, "隐藏该窗口", 164, 305, 142, 30);
}

}  // namespace
