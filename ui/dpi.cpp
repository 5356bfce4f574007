/*
 * Turns 96-DPI design lengths into pixels and finds the DPI to scale by: the window's own where
 * the system reports one, otherwise the primary screen's.
 */
#include "ui/dpi.h"

#include "platform/handles.h"

int ScaleLength(int designLength, int dpi) {
    // Widened before multiplying so that a large length times the DPI cannot overflow int.
    const long long scaled = static_cast<long long>(designLength) * dpi;
    const long long half = kDesignDpi / 2;
    // Rounds half away from zero on both signs: 13 at 144 DPI is 1872, plus 48 is 1920, giving 20;
    // -13 gives -20.
    return static_cast<int>(scaled >= 0 ? (scaled + half) / kDesignDpi
                                        : -((-scaled + half) / kDesignDpi));
}

RECT ScaleRect(const RECT& design, int dpi) {
    return {ScaleLength(design.left, dpi), ScaleLength(design.top, dpi),
            ScaleLength(design.right, dpi), ScaleLength(design.bottom, dpi)};
}

namespace {

// Windows 7 and 8 have no per-window DPI: the functions are looked up, not imported,
// so the program still loads there.
template <typename Function>
Function User32Function(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
               : nullptr;
}

}  // namespace

int SystemDpi() {
    static const int dpi = [] {
        WindowDc screen(nullptr);
        const int logPixels = GetDeviceCaps(screen.get(), LOGPIXELSX);
        return logPixels > 0 ? logPixels : kDesignDpi;
    }();
    return dpi;
}

int PlatformWindowDpi(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    // A null window, a missing export or a zero answer all fall back to the system DPI.
    const UINT dpi = window && getDpiForWindow ? getDpiForWindow(window) : 0;
    return dpi ? static_cast<int>(dpi) : SystemDpi();
}
