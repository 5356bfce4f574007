#pragma once
// A visible top-level window of the test's own process for an engine to play in
// (Wine draws only into a process's own windows), and ways to look at the screen.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/handles.h"
#include "support/pictures.h"
#include "support/wait.h"

class PlaybackStage {
  public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    PlaybackStage();
    HWND window() const { return window_.get(); }
    void Destroy() { window_.reset(); }

  private:
    UniqueWindow window_;
};

// The engine's tests say it in their own words; the waiting is support/wait.h's.
inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
    return WaitUntil(done, timeoutMs);
}
inline void PumpFor(int milliseconds) {
    PumpMessages(milliseconds);
}

// A pixel of the screen at a point of `window`'s client area.
COLORREF ScreenPixel(HWND window, int x, int y);
// The client area of `window` as it is on the screen, one 0x00RRGGBB value a pixel.
std::vector<std::uint32_t> CaptureClient(HWND window);

// Visible top-level windows of this process, to see that nothing new appears.
std::vector<HWND> VisibleTopLevelWindows();
