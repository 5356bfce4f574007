// The three window designs, built as real windows, and the rules over design data.
#include <gtest/gtest.h>

#include "platform/text_encoding.h"
#include "ui/designs.h"
#include "ui/skin.h"
#include "ui/skin_pictures.h"
#include "ui/window.h"
#include "ui/window_frame.h"
#include "ui_test_support.h"
#include "support/pictures.h"

namespace {

// Loading in StartUp mode leaves the panel hidden. Its size and control places are the design's at
// 96 DPI, compared with kPanelAt96Dpi.
TEST(DesignControlPanel, HoldsEveryControlOfItsLayoutAtItsPlace) {
    UiWindow panel(ControlPanelDesign(), {});
    ASSERT_TRUE(panel.Load(WindowMode::StartUp));
    EXPECT_FALSE(panel.IsVisible());
    EXPECT_EQ(panel.Width(), 216);
    EXPECT_EQ(panel.Height(), 387);
    EXPECT_EQ(WindowTextOf(panel.Handle()), L"ORVA_控制面板");
    EXPECT_FALSE(GetWindowLongW(panel.Handle(), GWL_STYLE) & WS_CAPTION);
    ExpectPlaced(panel, kPanelAt96Dpi);
    EXPECT_EQ(WindowTextOf(panel.ControlHandle("单选框EX1")), L"显示该窗口");
    EXPECT_EQ(WindowTextOf(panel.ControlHandle("单选框EX2")), L"隐藏该窗口");
    EXPECT_EQ(WindowTextOf(panel.ControlHandle("按钮EX2")), L"设置开机启动");
    auto* help = panel.FindAs<EditBox>("编辑框EX1");
    ASSERT_TRUE(help);
    // A multi-line edit control needs CR LF pairs to show separate lines, so the help text keeps
    // them.
    EXPECT_EQ(WideOf(help->TextUtf16()), L"CTRL+ALT+F10 = 播放/暂停\r\nCTRL+ALT+End = 退出\r\n");
    ASSERT_TRUE(panel.FindAs<Slider>("音量进度"));
    // The volume slider starts at its top position, 100.
    EXPECT_EQ(panel.FindAs<Slider>("音量进度")->Position(), 100);
}

TEST(DesignControlPanel, PlayButtonShowsAPictureSetFromFileBytes) {
    UiWindow panel(ControlPanelDesign(), {});
    ASSERT_TRUE(panel.Load(WindowMode::StartUp));
    // The panel must be visible for the button's pixels to be read from the screen. UpdateWindow
    // forces the paint, and PumpMessages lets pending messages run before the centre pixel is
    // sampled.
    panel.SetVisible(true);
    auto* play = panel.FindAs<PictureButton>("播放按钮");
    ASSERT_TRUE(play);
    play->SetPicture(SolidBmp(32, 32, RGB(200, 30, 40)));
    UpdateWindow(play->Handle());
    PumpMessages(200);
    EXPECT_EQ(ScreenPixelAt(play->Handle(), 16, 16), RGB(200, 30, 40));
    play->SetPicture({});  // a missing skin file: no face, the button stays
    UpdateWindow(play->Handle());
    PumpMessages(100);
    // With no picture, the button's centre shows the panel colour.
    EXPECT_EQ(ScreenPixelAt(play->Handle(), 16, 16), skin::kPanel);
}

TEST(DesignLibraryWindow, IsAResizableFrameHostingTheIconList) {
    int resized = 0;
    // A captureless lambda can reach the counter only through a static, which is pointed at this
    // test's local before the window is created.
    static int* counter = nullptr;
    counter = &resized;
    UiWindow library(
        LibraryWindowDesign(),
        {.created = nullptr, .sizeChanged = [] { ++*counter; }, .events = {}, .menu = {}});
    ASSERT_TRUE(library.Load(WindowMode::Modeless));
    EXPECT_EQ(WindowTextOf(library.Handle()), L"ORVA_壁纸");
    EXPECT_EQ(library.Left(), 50);
    EXPECT_EQ(library.Top(), 50);
    EXPECT_EQ(library.Width(), 928);
    EXPECT_EQ(library.Height(), 550);
    ExpectPlaced(library, {{"图标列表框EX", 0, 30, 928, 520}});
    // Under the name 窗口EX the window itself is found, so its top-level handle is returned.
    EXPECT_EQ(library.ControlHandle("窗口EX"), library.Handle());
    // Changing the width must call sizeChanged at least once; the exact count depends on how many
    // size messages the change sends.
    library.SetWidth(800);
    EXPECT_GE(resized, 1);
}

TEST(DesignAddVideoDialog, HoldsThePreviewHostAndTheNameRow) {
    UiWindow dialog(AddVideoDialogDesign(), {});
    ASSERT_TRUE(dialog.Load(WindowMode::Modeless));
    EXPECT_EQ(WindowTextOf(dialog.Handle()), L"视频截图");
    EXPECT_EQ(dialog.Width(), 720);
    EXPECT_EQ(dialog.Height(), 469);
    // Places are client coordinates at 96 DPI. The name edit box ends at 80 + 568 = 648, four
    // pixels before the button at 652.
    ExpectPlaced(dialog, {{"播放器", 4, 32, 712, 401},
                          {"标签EX1", 8, 437, 76, 28},
                          {"编辑框EX2", 4, 437, 77, 28},
                          {"编辑框EX1", 80, 437, 568, 28},
                          {"按钮EX1", 652, 437, 64, 28}});
    EXPECT_EQ(WindowTextOf(dialog.ControlHandle("按钮EX1")), L"保存截图");
    EXPECT_EQ(WindowTextOf(dialog.ControlHandle("标签EX1")), L"保存文件名:");
    // The label lies over the unused edit box and its Chinese text is drawn.
    HWND label = dialog.ControlHandle("标签EX1");
    UpdateWindow(dialog.Handle());
    PumpMessages(200);
    // More than 40 pixels in the label that differ from the panel colour show its text was painted
    // over the edit box beneath.
    EXPECT_GT(PixelsOtherThan(label, skin::kPanel), 40);
}

TEST(DesignPictures, DecodeToTheSizesTheirButtonsHave) {
    // The embedded bytes are copied into a ByteBuffer for ImageFromBytes. The transport and play
    // pictures must be 32 pixels square, and the volume ones 24 wide.
    for (PictureBytes bytes :
         {kSkin_previous_normal, kSkin_previous_hover, kSkin_previous_pressed, kSkin_next_normal,
          kSkin_next_hover, kSkin_next_pressed, kSkin_play_normal, kSkin_play_hover}) {
        ImageHandle image = ImageFromBytes(ByteBuffer(bytes.begin(), bytes.end()));
        EXPECT_EQ(image->width(), 32);
        EXPECT_EQ(image->height(), 32);
    }
    for (PictureBytes bytes : {kSkin_volume_normal, kSkin_volume_hover})
        EXPECT_EQ(ImageFromBytes(ByteBuffer(bytes.begin(), bytes.end()))->width(), 24);
}

TEST(DesignRules, ControlsAreOffsetByEveryContainerTheyLieIn) {
    const WindowDesign& panel = ControlPanelDesign();
    // RectInWindow adds up the offsets of the control and of every container around it, giving 33
    // and 172 here.
    const RECT volume = RectInWindow(panel, *FindControlDesign(panel, "音量进度"));
    EXPECT_EQ(volume.left, 1 + 4 + 28);
    EXPECT_EQ(volume.top, 164 + 4 + 4);
    EXPECT_EQ(volume.right - volume.left, 175);
    // Each of the two containers names the other as its container, so following the chain would
    // never end by itself.
    const WindowDesign loop = {.name = "Loop",
                               .caption = "",
                               .left = 0,
                               .top = 0,
                               .width = 10,
                               .height = 10,
                               .resizable = false,
                               .controls = {{"a", ControlKind::Container, "b", 1, 1, 5, 5},
                                            {"b", ControlKind::Container, "a", 2, 2, 5, 5}},
                               .menuItems = {},
                               .iconResource = 0};
    const RECT a = RectInWindow(loop, loop.controls[0]);  // ends despite the loop
    // Only a lower bound is checked, since the number of offsets added before the walk stops is
    // not pinned.
    EXPECT_GE(a.left, 1);
}

TEST(DesignRules, FramePartsOfTheWindowEdgesAndCaptionBand) {
    const SIZE size = {400, 300};
    // All lengths scale by dpi/96: the band is 30 high at 96 and 45 at 144, so y 40 is client at
    // 96 but caption at 144. x 345 lies 55 pixels from the right, outside the close button at 96
    // but inside its 60 width at 144. A window without a frame is all client, and a non-resizable
    // one has no edges.
    struct Case {
        POINT at;
        bool frame, resizable;
        int dpi;
        FramePart want;
    } cases[] = {
        {{200, 10}, true, true, 96, FramePart::Caption},
        {{395, 15}, true, true, 96, FramePart::CloseButton},
        {{395, 2}, true, true, 96, FramePart::CloseButton},  // the close button owns its corner
        {{200, 2}, true, true, 96, FramePart::Top},
        {{2, 150}, true, true, 96, FramePart::Left},
        {{398, 298}, true, true, 96, FramePart::BottomRight},
        {{200, 150}, true, true, 96, FramePart::Client},
        {{2, 150}, true, false, 96, FramePart::Client},
        {{200, 10}, false, false, 96, FramePart::Client},
        // At 150 % the band is 45 high, the close button 60 wide, the edges 8 wide.
        {{200, 40}, true, true, 96, FramePart::Client},
        {{200, 40}, true, true, 144, FramePart::Caption},
        {{345, 20}, true, true, 96, FramePart::Caption},
        {{345, 20}, true, true, 144, FramePart::CloseButton},
        {{6, 150}, true, true, 96, FramePart::Client},
        {{6, 150}, true, true, 144, FramePart::Left},
        {{200, 293}, true, true, 144, FramePart::Bottom},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FramePartAt(size, c.at, c.frame, c.resizable, c.dpi), c.want)
            << c.at.x << "," << c.at.y << " at " << c.dpi;
}

// Positions run 0 to 100, clamped at both ends. In a 114-wide slider at 96 DPI the track runs from
// 7 to 107, so 57 gives 50. At 144 in 263 it runs from 11 to 252, and 131 gives 50. A slider too
// narrow for a track gives 0.
TEST(DesignRules, SliderPositionsFollowTheKnobTrack) {
    struct Case {
        int x, width, dpi, want;
    } cases[] = {{7, 114, 96, 0},      {107, 114, 96, 100}, {57, 114, 96, 50}, {-20, 114, 96, 0},
                 {900, 114, 96, 100},  {7, 10, 96, 0},      {88, 175, 96, 50}, {11, 263, 144, 0},
                 {252, 263, 144, 100}, {131, 263, 144, 50}, {7, 263, 144, 0},  {7, 20, 144, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(SliderPositionAt(c.x, c.width, c.dpi), c.want)
            << c.x << " of " << c.width << " at " << c.dpi;
    // SliderKnobCentre is the inverse: the knob centre for a position maps back to that same
    // position at both DPIs.
    for (int dpi : {96, 144})
        for (int position : {0, 37, 100})
            EXPECT_EQ(SliderPositionAt(SliderKnobCentre(position, 175, dpi), 175, dpi), position);
}

}  // namespace
