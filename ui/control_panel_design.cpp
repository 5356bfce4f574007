// The control panel: the live preview, the three playback buttons, and below them the
// settings area `底线`, which shows only when the panel is tall enough (its children
// are clipped away at the collapsed height of 164).
#include "ui/designs.h"
#include "ui/skin_pictures.h"

// Built once, on the first call, as a function-local static. Controls keep references to its rows
// in UiControl::design_, so the rows must outlive every window made from them, and the static
// lasts the process.
const WindowDesign& ControlPanelDesign() {
    using K = ControlKind;
    // Rows nest by container name, and each container comes before its contents. The slider's
    // window position adds up its chain: 28+4+1 = 33 across and 4+4+164 = 172 down. `底线` spans 164
    // to 383, which fits the height of 387. Rows without a pressed picture show the normal one
    // darkened. The two option buttons share `分组框EX1` as one group, and only the first starts
    // chosen (initial 1). The slider starts at 100.
    static const WindowDesign design = {
        .name = "ControlPanel",
        .caption = "ORVA_控制面板",
        .left = 0,
        .top = 0,
        .width = 216,
        .height = 387,
        .resizable = false,
        .controls =
            {
                {"显示框EX", K::DisplayBox, "", 4, 4, 208, 120},
                {"上一首",
                 K::PictureButton,
                 "",
                 4,
                 128,
                 32,
                 32,
                 "",
                 {kSkin_previous_normal, kSkin_previous_hover, kSkin_previous_pressed}},
                {"播放按钮",
                 K::PictureButton,
                 "",
                 92,
                 128,
                 32,
                 32,
                 "",
                 {kSkin_play_normal, kSkin_play_hover, {}}},
                {"下一首",
                 K::PictureButton,
                 "",
                 180,
                 128,
                 32,
                 32,
                 "",
                 {kSkin_next_normal, kSkin_next_hover, kSkin_next_pressed}},
                {"底线", K::Container, "", 1, 164, 214, 219},
                {"分组框EX2", K::GroupBox, "底线", 4, 4, 207, 32},
                {"上一首1",
                 K::PictureButton,
                 "分组框EX2",
                 4,
                 4,
                 24,
                 24,
                 "",
                 {kSkin_volume_normal, kSkin_volume_hover, {}}},
                {"音量进度", K::Slider, "分组框EX2", 28, 4, 175, 24, "", {}, 100},
                {"分组框EX1", K::GroupBox, "底线", 4, 35, 207, 28},
                {"单选框EX1", K::OptionButton, "分组框EX1", 4, 4, 100, 20, "显示该窗口", {}, 1},
                {"单选框EX2", K::OptionButton, "分组框EX1", 104, 4, 95, 20, "隐藏该窗口"},
                {"编辑框EX1", K::NoteBox, "底线", 4, 62, 207, 116,
                 "CTRL+ALT+F10 = 播放/暂停\r\nCTRL+ALT+End = 退出\r\n"},
                {"按钮EX1", K::Button, "底线", 4, 184, 100, 28, "设置开机启动"},
                {"按钮EX2", K::Button, "底线", 111, 184, 100, 28, "设置开机启动"},
            },
        .menuItems = {"打开设置", "添加视频", "退出应用"},
        .iconResource = 0,
    };
    return design;
}
