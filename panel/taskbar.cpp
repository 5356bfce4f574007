/*
 * Display height in the current mode minus the taskbar's reported top edge: 1080 - 1040 gives 40.
 */
#include "panel/taskbar.h"

#include <windows.h>
#include <shellapi.h>

int GetTaskbarHeight() {
    APPBARDATA bar = {};
    bar.cbSize = sizeof bar;
    SHAppBarMessage(ABM_GETTASKBARPOS, &bar);
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode);
    return static_cast<int>(mode.dmPelsHeight) - bar.rc.top;
}
