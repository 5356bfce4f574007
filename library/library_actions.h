#pragma once
// What the library's window, menus and store ask of the rest of the program. The
// library does not know the wallpaper, the panel or how the program ends: app/ hands
// these over once at start-up, before any library window exists. An action never
// given does nothing.
#include "platform/text_types.h"

struct LibraryActions {
    void (*openSettings)() = [] {};     // "打开设置": unfold the control panel's settings
    void (*exitApplication)() = [] {};  // "退出应用"
    void (*playEntry)(int index) = [](int) {};  // a list item chosen; g_currentIndex is set
    // After a delete rewrote the file, reloaded the store and rebuilt the list: the
    // video that followed the playing one (empty when none is left).
    void (*afterDelete)(const Text& nextPath) = [](const Text&) {};
    void (*afterAdd)() = [] {};        // an add reloaded the store and refilled the list
    void (*shellRestarted)() = [] {};  // a new shell announced itself; the icon is back
};

void SetLibraryActions(const LibraryActions& actions);
const LibraryActions& GetLibraryActions();
