/*
 * Gives tests a visible window of their own and ways to read the screen over it. The constructor
 * registers a white, default-handled window class once and then creates a topmost popup in that
 * class at (40, 40), kWidth by kHeight. The free functions read the screen itself rather than the
 * window, so they report whatever is drawn over the client area, such as an engine's child window.
 * VisibleTopLevelWindows lets a test compare this process's visible windows before and after an
 * action.
 */
#include "playback_stage.h"

namespace {

constexpr char kStageClass[] = "OrvaPlaybackStage";

void RegisterStageClass() {
    // The static local runs the lambda once per process, so later stages reuse the registered
    // class instead of registering it again.
    static const bool registered = [] {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        // The white brush is what shows wherever no engine window covers the stage, which is the
        // colour tests expect once an engine is destroyed.
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = kStageClass;
        return RegisterClassExA(&windowClass) != 0;
    }();
    (void)registered;
}

BOOL CALLBACK CollectVisibleOfProcess(HWND window, LPARAM context) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window))
        reinterpret_cast<std::vector<HWND>*>(context)->push_back(window);
    // Returning TRUE keeps EnumWindows going, so every top-level window is checked, not just the
    // first match.
    return TRUE;
}

}  // namespace

PlaybackStage::PlaybackStage() {
    RegisterStageClass();
    // WS_EX_TOPMOST keeps other windows from covering the stage, so screen reads land on it.
    window_.reset(CreateWindowExA(WS_EX_TOPMOST, kStageClass, "stage", WS_POPUP | WS_VISIBLE, 40,
                                  40, kWidth, kHeight, nullptr, nullptr, GetModuleHandleA(nullptr),
                                  nullptr));
    UpdateWindow(window_.get());
    // Pumping for 50 ms gives the new window time to paint before a test samples the screen.
    PumpFor(50);
}

COLORREF ScreenPixel(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    WindowDc screen(nullptr);
    return GetPixel(screen.get(), point.x, point.y);
}

std::vector<std::uint32_t> CaptureClient(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const int width = client.right;
    const int height = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down: row 0 is the top, so pixel (x, y) sits at index y
    // * width + x.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    WindowDc screen(nullptr);
    UniqueBitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    {
        SelectedObject selected(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, width, height, screen.get(), origin.x, origin.y, SRCCOPY);
    }
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    // The vector copies the pixels before the bitmap that owns them is released on return; a 320
    // by 240 client gives 76800 values.
    return std::vector<std::uint32_t>(pixels, pixels + static_cast<size_t>(width) * height);
}

std::vector<HWND> VisibleTopLevelWindows() {
    std::vector<HWND> windows;
    EnumWindows(CollectVisibleOfProcess, reinterpret_cast<LPARAM>(&windows));
    return windows;
}
