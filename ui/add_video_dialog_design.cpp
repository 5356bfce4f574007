// The add-video dialog: the preview area on top, the name row below it. The unused
// edit box lies under the label, so it comes first and the label is drawn over it.
#include "ui/designs.h"

const WindowDesign& AddVideoDialogDesign() {
    using K = ControlKind;
    static const WindowDesign design = {
        .name = "AddVideoDialog",
        .caption = "视频截图",
        .left = 50,
        .top = 50,
        .width = 720,
        .height = 469,
        .resizable = false,
        .controls =
            {
                {"窗口EX1", K::Frame, "", 0, 0, 720, 469, "视频截图"},
                {"播放器", K::Host, "", 4, 32, 712, 401},
                {"编辑框EX2", K::EditBox, "", 4, 437, 77, 28},
                {"标签EX1", K::Label, "", 8, 437, 76, 28, "保存文件名:"},
                {"编辑框EX1", K::EditBox, "", 80, 437, 568, 28},
                {"按钮EX1", K::Button, "", 652, 437, 64, 28, "保存截图"},
            },
        .menuItems = {},
        .iconResource = 1,
    };
    return design;
}
