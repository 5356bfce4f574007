#include "app/desktop_preview.h"

#include <dwmapi.h>

#include "panel/panel_geometry.h"

void ShowDesktopPreview(HWND panel, HWND source) {
    HTHUMBNAIL thumbnail = nullptr;
    if (DwmRegisterThumbnail(panel, source, &thumbnail) != S_OK)
        return;
    DWM_THUMBNAIL_PROPERTIES properties = {};
    properties.dwFlags = DWM_TNP_RECTDESTINATION | DWM_TNP_OPACITY | DWM_TNP_VISIBLE;
    properties.rcDestination = kPanelPreviewRect;
    properties.opacity = 255;
    properties.fVisible = TRUE;
    DwmUpdateThumbnailProperties(thumbnail, &properties);
}
