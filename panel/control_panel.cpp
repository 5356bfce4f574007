/*
 * Builds the control panel window once, at static initialisation, with event and menu bindings
 * that call through g_actions. Each binding reads g_actions only when its event fires. Actions
 * installed later by SetPanelActions therefore take effect without rebuilding the window, and
 * until then the default no-op actions run.
 */
#include "panel/control_panel.h"

#include "panel/panel_geometry.h"
#include "panel/taskbar.h"
#include "ui/designs.h"
#include "ui/dpi.h"

namespace {

PanelActions g_actions;

WindowBindings ControlPanelBindings() {
    WindowBindings bindings;
    bindings.created = [] { g_actions.created(); };
    bindings.sizeChanged = [] { g_actions.resized(); };
    bindings.events = {
        {"上一首", kEventClick, [](const UiEvent&) { g_actions.previous(); }},
        {"播放按钮", kEventClick, [](const UiEvent&) { g_actions.playPause(); }},
        {"下一首", kEventClick, [](const UiEvent&) { g_actions.next(); }},
        {"显示框EX", kEventLeftClick, [](const UiEvent&) { g_actions.showLibrary(); }},
        {"显示框EX", kEventRightClick, [](const UiEvent&) { PopupPanelMenu(); }},
        {"显示框EX", kEventDoubleClick, [](const UiEvent&) {}},
        {"音量进度", kEventClick, [](const UiEvent& e) { g_actions.volumeChanged(e.values[0]); }},
        {"单选框EX1", kEventClick, [](const UiEvent&) { g_actions.showOptionChosen(); }},
        {"单选框EX2", kEventClick, [](const UiEvent&) { g_actions.hideOptionChosen(); }},
    };
    // The settings entry calls OpenSettings directly rather than through g_actions.
    bindings.menu = {
        {"打开设置", OpenSettings},
        {"添加视频", [] { g_actions.addVideo(); }},
        {"退出应用", [] { g_actions.exitApplication(); }},
    };
    return bindings;
}

}  // namespace

UiWindow g_controlPanel(ControlPanelDesign(), ControlPanelBindings());

void SetPanelActions(const PanelActions& actions) {
    g_actions = actions;
}

void SetPlayButtonPicture(const ByteBuffer& encodedBytes) {
    // Does nothing when no control of that name and type is found.
    if (auto* button = g_controlPanel.FindAs<PictureButton>("播放按钮"))
        button->SetPicture(encodedBytes);
}

void SetVolumeSliderPosition(int position) {
    if (auto* slider = g_controlPanel.FindAs<Slider>("音量进度"))
        slider->SetPosition(position);
}

void OpenSettings() {
    const int dpi = g_controlPanel.Dpi();
    // With dpi 96, screen height 1080 and taskbar 40, the height becomes 387. The top goes to 1080
    // - 164 - 40 = 876, then to 876 - 264 + 40 = 652. That puts the bottom edge at 1039, 41 pixels
    // above the screen's.
    g_controlPanel.SetHeight(ScaleLength(kPanelUnfoldedHeight, dpi));
    g_controlPanel.SetTop(
        CollapsedPanelTop(GetSystemMetrics(SM_CYSCREEN), GetTaskbarHeight(), dpi));
    g_controlPanel.SetTop(UnfoldedPanelTop(g_controlPanel.Top(), GetTaskbarHeight(), dpi));
}

void PopupPanelMenu() {
    g_controlPanel.PopupMenuAtCursor();
}
