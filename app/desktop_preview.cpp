#include "app/desktop_preview.h"

#include <dwmapi.h>

#include "panel/panel_geometry.h"
#include "ui/dpi.h"
#include "ui/window.h"

namespace {

// The panel's one thumbnail. DWM lets go of it with the panel, so nothing here
// unregisters it; the handle is kept only to move the preview.
HTHUMBNAIL g_thumbnail = nullptr;

}  // namespace

void ShowDesktopPreview(HWND panel, HWND source) {
    HTHUMBNAIL thumbnail = nullptr;
    if (DwmRegisterThumbnail(panel, source, &thumbnail) != S_OK)
        return;
    g_thumbnail = thumbnail;
    FitDesktopPreview(panel);
}

void FitDesktopPreview(HWND panel) {
    if (!g_thumbnail)
        return;
    DWM_THUMBNAIL_PROPERTIES properties = {};
    properties.dwFlags = DWM_TNP_RECTDESTINATION | DWM_TNP_OPACITY | DWM_TNP_VISIBLE;
    properties.rcDestination = ScaleRect(kPanelPreviewRect, WindowDpi(panel));
    properties.opacity = 255;
    properties.fVisible = TRUE;
    DwmUpdateThumbnailProperties(g_thumbnail, &properties);
}
