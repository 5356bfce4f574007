#include <windows.h>

#include "app/settings.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    ReadSetting(kPanelVisibilityKey, kPanelVisibilityDefault);
    return 0;
}
