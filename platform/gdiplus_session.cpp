/*
 * Starts GDI+ on the first call and keeps its token; a nonzero token means it is already running.
 */
#include "platform/gdiplus_session.h"

#include <windows.h>
#include <gdiplus.h>

namespace {
ULONG_PTR g_gdiplusToken = 0;
}

bool EnsureGdiplusStarted() {
    if (g_gdiplusToken != 0)
        return true;
    Gdiplus::GdiplusStartupInput input;
    return Gdiplus::GdiplusStartup(&g_gdiplusToken, &input, nullptr) == Gdiplus::Ok;
}
