#pragma once
// The control panel: the program's start-up window at the bottom-right corner, its
// playback buttons, display box, menu and settings area. What its controls do beyond
// the panel itself (play, step, show the library, store a setting, end) is the rest of
// the program's business: app/ hands those actions over once, before the panel loads.
// An action never given does nothing.
#include "platform/text_types.h"
#include "ui/window.h"

struct PanelActions {
    void (*created)() = [] {};  // the panel exists and is still hidden (start-up)
    void (*resized)() = [] {};
    void (*previous)() = [] {};
    void (*playPause)() = [] {};
    void (*next)() = [] {};
    void (*showLibrary)() = [] {};  // the display box's left click
    void (*volumeChanged)(int position) = [](int) {};
    void (*showOptionChosen)() = [] {};  // "显示该窗口"
    void (*hideOptionChosen)() = [] {};  // "隐藏该窗口"
    void (*addVideo)() = [] {};          // "添加视频"
    void (*exitApplication)() = [] {};   // "退出应用"
};

void SetPanelActions(const PanelActions& actions);

extern UiWindow g_controlPanel;

// The play button's picture, from the raw bytes of a picture file.
void SetPlayButtonPicture(const ByteBuffer& encodedBytes);
void SetVolumeSliderPosition(int position);

// Unfolds the settings area: the panel becomes 387 high, its bottom edge 41 pixels
// above the bottom of the screen. The library window's menus run it too.
void OpenSettings();
// The panel's menu ("打开设置", "添加视频", "退出应用") at the cursor.
void PopupPanelMenu();
