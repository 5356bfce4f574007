// Display scaling: the rule that multiplies design lengths by DPI / 96, and windows of
// the widget layer laid out at another DPI, by a WM_DPICHANGED sent as Windows sends
// it (Wine never does) and, in the suite named *At144Dpi, on a screen at 150 %.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/text_encoding.h"
#include "support/pictures.h"
#include "support/ui_host.h"
#include "ui/designs.h"
#include "ui/dpi.h"
#include "ui/icon_grid.h"
#include "ui/icon_list.h"
#include "ui/message_box.h"
#include "ui/popup_menu.h"
#include "ui/skin.h"
#include "ui/window.h"
#include "ui_test_support.h"

namespace {

// Every test picture uses this one colour, so any sampled pixel can be compared with it.
constexpr COLORREF kRed = RGB(200, 30, 40);

// ScaleLength multiplies by dpi/96 and rounds halves away from zero. 13 × 1.5 = 19.5 gives 20, and
// -3 × 1.5 = -4.5 gives -5. -1 × 1.25 = -1.25 gives -1, and 1 × 0.75 gives 1.
TEST(DisplayScaling, LengthsRoundToTheNearestPixel) {
    struct Case {
        int design, dpi, want;
    } cases[] = {
        {216, 96, 216},  {0, 144, 0},     {1, 144, 2}, {13, 144, 20}, {175, 144, 263},
        {387, 144, 581}, {30, 120, 38},   {5, 120, 6}, {3, 120, 4},   {-3, 144, -5},
        {-1, 120, -1},   {100, 192, 200}, {1, 72, 1},  {48, 168, 84},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleLength(c.design, c.dpi), c.want) << c.design << " at " << c.dpi;
}

// A row of buttons that touch one another and the ends of their container, above a
// second container that touches the first.
const WindowDesign& TiledDesign() {
    using K = ControlKind;
    // At 144 DPI, scaling each left and width on its own would give a 11 wide (10.5 rounded) and b
    // 20 wide (19.5 rounded), so b would start at 11 and end at 31 while c starts at 30. The test
    // below requires edges that meet in the design to still meet.
    static const WindowDesign design = {.name = "Tiled",
                                        .caption = "",
                                        .left = 0,
                                        .top = 0,
                                        .width = 101,
                                        .height = 61,
                                        .resizable = false,
                                        .controls = {{"row", K::Container, "", 1, 3, 99, 27},
                                                     {"a", K::Button, "row", 0, 0, 7, 27},
                                                     {"b", K::Button, "row", 7, 0, 13, 27},
                                                     {"c", K::Button, "row", 20, 0, 79, 27},
                                                     {"below", K::Container, "", 1, 30, 99, 31},
                                                     {"d", K::Button, "below", 3, 5, 45, 21},
                                                     {"e", K::Button, "below", 48, 5, 51, 21}},
                                        .menuItems = {},
                                        .iconResource = 0};
    return design;
}

TEST(DisplayScaling, ControlsThatMeetInTheDesignMeetAtEveryDpi) {
    const WindowDesign& tiled = TiledDesign();
    // ScaledRectInWindow is a control's place in the window's client area at dpi, with its
    // containers included.
    auto at = [&](const char* name, int dpi) {
        return ScaledRectInWindow(tiled, *FindControlDesign(tiled, name), dpi);
    };
    // Covers fractional and whole scales, from 125 % to 250 %.
    for (int dpi : {96, 120, 144, 168, 192, 240}) {
        SCOPED_TRACE(dpi);
        EXPECT_EQ(at("a", dpi).right, at("b", dpi).left);
        EXPECT_EQ(at("b", dpi).right, at("c", dpi).left);
        EXPECT_EQ(at("c", dpi).right, at("row", dpi).right);
        EXPECT_EQ(at("row", dpi).bottom, at("below", dpi).top);
        EXPECT_EQ(at("d", dpi).right, at("e", dpi).left);
        EXPECT_EQ(at("e", dpi).right, at("below", dpi).right);
    }
    // Every control's child window, placed in its container's, lands where the control
    // lies in the window; at 96 DPI where the design has it.
    for (const WindowDesign* design :
         {&tiled, &ControlPanelDesign(), &LibraryWindowDesign(), &AddVideoDialogDesign()})
        for (int dpi : {96, 120, 144, 192})
            for (const ControlDesign& control : design->controls) {
                SCOPED_TRACE(testing::Message() << control.name << " at " << dpi);
                const RECT inWindow = ScaledRectInWindow(*design, control, dpi);
                // ScaledRectInContainer is the place relative to the container, as the child
                // window is positioned. Adding the container's own window offset must give the
                // window-relative rect exactly, with no pixel lost to rounding.
                RECT placed = ScaledRectInContainer(*design, control, dpi);
                if (const ControlDesign* container =
                        FindControlDesign(*design, control.container)) {
                    const RECT outer = ScaledRectInWindow(*design, *container, dpi);
                    OffsetRect(&placed, outer.left, outer.top);
                }
                EXPECT_TRUE(EqualRect(&placed, &inWindow));
                const RECT designed = RectInWindow(*design, control);
                // At the design DPI, scaling must leave the unscaled RectInWindow unchanged.
                if (dpi == kDesignDpi) {
                    EXPECT_TRUE(EqualRect(&inWindow, &designed));
                }
            }
    // The library window at 50, 50, 928 × 550 has right and bottom edges 978 and 600. At 1.5 these
    // become 75, 75, 1467, 900.
    const RECT library = ScaledWindowRect(LibraryWindowDesign(), 144), want = {75, 75, 1467, 900};
    EXPECT_TRUE(EqualRect(&library, &want));
}

// Negative heights ask for character height. -13 becomes -16 at 120 (16.25 rounded) and -20 at 144
// (19.5 rounded away from zero). Two calls at one DPI must return the same handle, so fonts are
// kept per DPI.
TEST(DisplayScaling, FontsAreMadeOncePerDpiAtTheScaledHeight) {
    struct Case {
        HFONT (*font)(int dpi);
        int dpi, height;
    } cases[] = {{skin::Font, 96, -13},
                 {skin::Font, 120, -16},
                 {skin::Font, 144, -20},
                 {skin::CaptionFont, 96, -14},
                 {skin::CaptionFont, 144, -21}};
    for (const Case& c : cases) {
        LOGFONTW font = {};
        ASSERT_TRUE(GetObjectW(c.font(c.dpi), sizeof font, &font));
        EXPECT_EQ(font.lfHeight, c.height) << c.dpi;
        EXPECT_EQ(c.font(c.dpi), c.font(c.dpi));
    }
}

// Every measure at 144 is the 96-DPI one times 1.5: cells go from 180 × 150 to 270 × 225, the menu
// icon from 16 to 24, and the message box from 300 × 120 to 450 × 180.
TEST(DisplayScaling, ListMenuAndMessageBoxMeasuresGrowWithTheDpi) {
    struct Case {
        int dpi;
        SIZE cell, picture, menuItem;
        int menuIcon;
        SIZE box;
    } cases[] = {
        {96, {180, 150}, {160, 90}, {80, 22}, 16, {300, 120}},
        {144, {270, 225}, {240, 135}, {120, 33}, 24, {450, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        const IconGridMetrics grid = ScaledGridMetrics(c.dpi);
        EXPECT_EQ(grid.cellWidth, c.cell.cx);
        EXPECT_EQ(grid.cellHeight, c.cell.cy);
        EXPECT_EQ(grid.pictureWidth, c.picture.cx);
        EXPECT_EQ(grid.pictureHeight, c.picture.cy);
        const MenuItemLayout item = LayoutMenuItem({10, 12}, 80, 22, c.dpi);
        EXPECT_EQ(item.size.cx, c.menuItem.cx);
        EXPECT_EQ(item.size.cy, c.menuItem.cy);
        EXPECT_EQ(item.icon.bottom - item.icon.top, c.menuIcon);
        const MessageBoxLayout box = LayoutMessageBox({40, 18}, {30, 18}, c.dpi);
        EXPECT_EQ(box.client.cx, c.box.cx);
        EXPECT_EQ(box.client.cy, c.box.cy);
    }
}

// --- Windows laid out at another DPI ------------------------------------------------

bool Near(COLORREF a, COLORREF b) {
    // Each channel may differ by up to 8, so colours that change slightly on their way to the
    // screen still count as equal.
    return std::abs(GetRValue(a) - GetRValue(b)) <= 8 &&
           std::abs(GetGValue(a) - GetGValue(b)) <= 8 && std::abs(GetBValue(a) - GetBValue(b)) <= 8;
}

void Show(HWND window) {
    UpdateWindow(window);
    PumpMessages(150);
}

// What Windows sends a window moved onto a monitor of another scale.
void ChangeDpi(const UiWindow& window, int dpi, RECT suggested) {
    // Both halves of wParam carry the new DPI. lParam points at the suggested rectangle, which
    // lives in this frame and so is valid only because SendMessageW is synchronous.
    SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    Show(window.Handle());
}

int FontHeightOf(HWND window) {
    LOGFONTW font = {};
    // WM_GETFONT returns the font set on the control; its height is compared as the negative
    // character height.
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
}

// The first item's thumbnail (712 x 400, of one colour) covers its picture box, which
// is the design's box scaled to `dpi`: drawn at the item's size, not the design's, and
// not clipped.
void ExpectThumbnailFillsItsBox(const IconList& list, int dpi) {
    RECT client;
    GetClientRect(list.hwnd(), &client);
    // The grid is rebuilt from the same scaled metrics the list uses at dpi, and cell 0 across the
    // list's client width gives the first picture box.
    const IconGrid grid(ScaledGridMetrics(dpi));
    const RECT box = grid.PictureBox(grid.CellRect(0, client.right, 0));
    EXPECT_EQ(box.right - box.left, ScaleLength(160, dpi));
    // FitPicture places the 712 × 400 picture in the box. Pixels two in from opposite corners must
    // be red, which fails if the thumbnail was drawn at design size or clipped.
    const RECT picture = FitPicture(712, 400, box);
    Show(list.hwnd());
    for (const POINT p :
         {POINT{picture.left + 2, picture.top + 2}, POINT{picture.right - 3, picture.bottom - 3}})
        EXPECT_TRUE(Near(ScreenPixelAt(list.hwnd(), p.x, p.y), kRed)) << p.x << "," << p.y;
}

void ExpectPictureFillsButton(PictureButton& button) {
    // A 32 × 32 picture in a larger button: red near both corners shows it was stretched over the
    // whole client area at the current DPI.
    button.SetPicture(SolidBmp(32, 32, kRed));
    Show(button.Handle());
    RECT client;
    GetClientRect(button.Handle(), &client);
    for (const POINT p : {POINT{1, 1}, POINT{client.right - 2, client.bottom - 2}})
        EXPECT_TRUE(Near(ScreenPixelAt(button.Handle(), p.x, p.y), kRed)) << p.x << "," << p.y;
}

TEST(WindowDpiChange, ThePanelTakesTheSuggestedRectangleAndLaysItselfOutAgain) {
    UiWindow panel(ControlPanelDesign(), {});
    ASSERT_TRUE(panel.Load(WindowMode::StartUp));
    panel.SetVisible(true);
    ASSERT_EQ(panel.Dpi(), kDesignDpi);
    auto* note = panel.FindAs<EditBox>("编辑框EX1");
    auto* play = panel.FindAs<PictureButton>("播放按钮");
    auto* slider = panel.FindAs<Slider>("音量进度");
    ASSERT_TRUE(note && play && slider);

    // The suggested rectangle is 324 × 581, the 216 × 387 design times 1.5 (580.5 rounded). The
    // window must take it as given.
    ChangeDpi(panel, 144, {300, 200, 624, 781});
    EXPECT_EQ(panel.Dpi(), 144);
    EXPECT_EQ(WindowDpi(play->Handle()), 144);
    EXPECT_EQ(panel.Left(), 300);
    EXPECT_EQ(panel.Top(), 200);
    EXPECT_EQ(panel.Width(), 324);
    EXPECT_EQ(panel.Height(), 581);
    ExpectPlaced(panel, kPanelAt144Dpi);
    // -20 is the 96-DPI height -13 scaled to 144.
    EXPECT_EQ(FontHeightOf(note->EditHandle()), -20);
    ExpectPictureFillsButton(*play);
    // The knob's track is the scaled one: a click on the knob's place for 37 gives 37.
    ClickMessages(slider->Handle(), {SliderKnobCentre(37, 262, 144), 18});
    EXPECT_EQ(slider->Position(), 37);

    // Back at 96 DPI the panel is its design again.
    ChangeDpi(panel, kDesignDpi, {300, 200, 516, 587});
    EXPECT_EQ(panel.Width(), 216);
    EXPECT_EQ(panel.Height(), 387);
    ExpectPlaced(panel, kPanelAt96Dpi);
    EXPECT_EQ(FontHeightOf(note->EditHandle()), -13);
}

TEST(WindowDpiChange, TheLibraryWindowsCaptionBandListAndThumbnailsFollow) {
    UiWindow library(LibraryWindowDesign(), {});
    ASSERT_TRUE(library.Load(WindowMode::Modeless));
    HWND host = library.ControlHandle("图标列表框EX");
    RECT area;
    GetClientRect(host, &area);
    IconList list;
    // The list is created at the host's 96-DPI client size; after the change it must grow with the
    // host.
    ASSERT_TRUE(list.Create(host, 0, 0, area.right, area.bottom));
    list.Append(ImageFromBytes(SolidBmp(712, 400, kRed)), Utf16Of(L"海"), 0);

    // The new client is 1442 - 50 = 1392 wide and 875 - 50 = 825 high. The host fills the width
    // under the 45-high band, leaving 825 - 45 = 780.
    ChangeDpi(library, 144, {50, 50, 1442, 875});
    ExpectPlaced(library, {{"图标列表框EX", 0, 45, 1392, 780}});
    RECT listRect = RectWithin(list.hwnd(), library.Handle());
    EXPECT_EQ(listRect.right - listRect.left, 1392);
    // The caption band is 45 high: clicks there move the window, and it is drawn so.
    POINT inBand = {200, 40};
    ClientToScreen(library.Handle(), &inBand);
    // WM_NCHITTEST takes screen coordinates, hence the conversion. y 40 is past the 30-high band
    // at 96 but inside the 45-high one at 144.
    EXPECT_EQ(SendMessageW(library.Handle(), WM_NCHITTEST, 0, MAKELPARAM(inBand.x, inBand.y)),
              HTCAPTION);
    // The caption colour at that point shows the band is also painted at its scaled height.
    EXPECT_EQ(ScreenPixelAt(library.Handle(), 200, 40), skin::kCaption);
    ExpectThumbnailFillsItsBox(list, 144);
}

// --- On a screen at 150 % (scripts/with-desktop.sh dpi144) -------------------------

TEST(DesignAt144Dpi, WindowsListsAndFontsOpenAtTheScreensScale) {
    // Meant for a desktop whose system DPI is 144; anywhere else it fails with this message
    // instead of testing at the wrong scale.
    ASSERT_EQ(SystemDpi(), 144) << "not on the desktop at 150 %";
    UiWindow panel(ControlPanelDesign(), {});
    ASSERT_TRUE(panel.Load(WindowMode::StartUp));
    panel.SetVisible(true);
    // No WM_DPICHANGED is sent here, so the panel must pick up the screen's 144 when it is
    // created.
    EXPECT_EQ(panel.Dpi(), 144);
    EXPECT_EQ(panel.Width(), 324);
    EXPECT_EQ(panel.Height(), 581);
    ExpectPlaced(panel, kPanelAt144Dpi);
    EXPECT_EQ(FontHeightOf(panel.FindAs<EditBox>("编辑框EX1")->EditHandle()), -20);
    ExpectPictureFillsButton(*panel.FindAs<PictureButton>("播放按钮"));
    panel.Close();

    UiWindow dialog(AddVideoDialogDesign(), {});
    ASSERT_TRUE(dialog.Load(WindowMode::Modeless));
    // 75 is 50 × 1.5, and 720 × 469 become 1080 × 704 (703.5 rounded away from zero).
    EXPECT_EQ(dialog.Left(), 75);
    EXPECT_EQ(dialog.Width(), 1080);
    EXPECT_EQ(dialog.Height(), 704);
    // The label at 8, 437, 76 × 28 becomes 12, 656 (655.5 rounded), 114 × 42.
    ExpectPlaced(dialog, {{"播放器", 6, 48, 1068, 602},
                          {"标签EX1", 12, 656, 114, 42},
                          {"编辑框EX1", 120, 656, 852, 42},
                          {"按钮EX1", 978, 656, 96, 42}});
    EXPECT_EQ(FontHeightOf(dialog.FindAs<EditBox>("编辑框EX1")->EditHandle()), -20);
    dialog.Close();

    // A list in a plain window takes the window's DPI from Windows.
    UiHost host(840, 620);
    IconList list;
    ASSERT_TRUE(list.Create(host.hwnd(), 0, 0, 800, 560));
    list.Append(ImageFromBytes(SolidBmp(712, 400, kRed)), Utf16Of(L"海"), 0);
    ExpectThumbnailFillsItsBox(list, 144);
}

}  // namespace
