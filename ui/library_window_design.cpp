// The library window: a resizable skinned frame whose client area below the caption
// band hosts the icon list.
#include "ui/designs.h"

const WindowDesign& LibraryWindowDesign() {
    using K = ControlKind;
    static const WindowDesign design = {
        .name = "LibraryWindow",
        .caption = "ORVA_壁纸",
        .left = 50,
        .top = 50,
        .width = 928,
        .height = 550,
        .resizable = true,
        .controls =
            {
                {"窗口EX", K::Frame, "", 0, 0, 928, 550, "ORVA_壁纸"},
                {"图标列表框EX", K::Host, "", 0, 30, 928, 520},
            },
        .menuItems = {"打开设置", "添加视频", "退出应用"},
        .iconResource = 1,
    };
    return design;
}
