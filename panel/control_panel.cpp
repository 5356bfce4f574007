#include "panel/control_panel.h"

#include "app/play_state.h"
#include "app/program_end.h"
#include "app/startup.h"
#include "library/add_video.h"
#include "panel/panel_actions.h"
#include "panel/playback_buttons.h"
#include "ui/designs.h"

namespace {

WindowBindings ControlPanelBindings() {
    WindowBindings bindings;
    bindings.created = OnPanelCreated;
    bindings.sizeChanged = OnPanelResized;
    bindings.events = {
        {"上一首", kEventClick, [](const UiEvent&) { OnPreviousClicked(); }},
        {"播放按钮", kEventClick, [](const UiEvent&) { TogglePlayPause(); }},
        {"下一首", kEventClick, [](const UiEvent&) { OnNextClicked(); }},
        {"显示框EX", kEventLeftClick, [](const UiEvent&) { ShowLibraryWindow(); }},
        {"显示框EX", kEventRightClick, [](const UiEvent&) { PopupPanelMenu(); }},
        {"显示框EX", kEventDoubleClick, [](const UiEvent&) {}},
        {"音量进度", kEventClick, [](const UiEvent& e) { OnVolumeChanged(e.values[0]); }},
        {"单选框EX1", kEventClick, [](const UiEvent&) { OnShowOptionChosen(); }},
        {"单选框EX2", kEventClick, [](const UiEvent&) { OnHideOptionChosen(); }},
    };
    bindings.menu = {
        {"打开设置", OpenSettings},
        {"添加视频", AddVideo},
        {"退出应用", [] { ExitApplication(); }},
    };
    return bindings;
}

}  // namespace

UiWindow g_controlPanel(ControlPanelDesign(), ControlPanelBindings());

void SetPlayButtonPicture(const ByteBuffer& encodedBytes) {
    if (auto* button = g_controlPanel.FindAs<PictureButton>("播放按钮"))
        button->SetPicture(encodedBytes);
}

void SetVolumeSliderPosition(int position) {
    if (auto* slider = g_controlPanel.FindAs<Slider>("音量进度"))
        slider->SetPosition(position);
}
