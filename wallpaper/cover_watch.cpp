#include "wallpaper/cover_watch.h"

#include <dwmapi.h>

#include <memory>

#include "platform/handles.h"
#include "platform/window_object.h"

namespace {

constexpr int kCoveredPercent = 95;
// Dragging a window sends a burst of events; one look per this many milliseconds.
constexpr UINT kSettleMs = 100;
constexpr UINT_PTR kSettleTimer = 1;
// Wine (8.0) sends other processes only the creation and destruction of windows,
// not their showing, hiding, moving or sizing: until one of those arrives the watch
// also looks on its own, this often.
constexpr UINT kPollMs = 1000;
constexpr UINT_PTR kPollTimer = 2;
constexpr char kWatchClass[] = "OrvaCoverWatch";

long long Area(const RECT& rect) {
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return 0;
    return static_cast<long long>(rect.right - rect.left) * (rect.bottom - rect.top);
}

bool Counts(const WindowState& window, DWORD ownProcessId) {
    return window.visible && !window.minimised && !window.cloaked && !window.shellDesktop &&
           window.processId != ownProcessId;
}

// A maximised window belongs to the screen its middle is on; its frame may hang
// over the edges, so its area says nothing.
bool MaximisedOn(const WindowState& window, const RECT& screen) {
    const POINT middle{window.rect.left + (window.rect.right - window.rect.left) / 2,
                       window.rect.top + (window.rect.bottom - window.rect.top) / 2};
    return window.maximised && PtInRect(&screen, middle);
}

bool CoversNearlyAll(const WindowState& window, const RECT& screen) {
    RECT shared{};
    IntersectRect(&shared, &window.rect, &screen);
    return Area(shared) * 100 >= Area(screen) * kCoveredPercent && Area(screen) > 0;
}

bool IsShellDesktop(HWND window) {
    char name[32] = {};
    GetClassNameA(window, name, sizeof(name));
    return lstrcmpiA(name, "Progman") == 0 || lstrcmpiA(name, "WorkerW") == 0;
}

bool IsCloaked(HWND window) {
    DWORD cloaked = 0;
    // Systems without the attribute (older Windows, Wine) cloak nothing.
    return SUCCEEDED(DwmGetWindowAttribute(window, DWMWA_CLOAKED, &cloaked, sizeof(cloaked))) &&
           cloaked != 0;
}

BOOL CALLBACK CollectWindowState(HWND window, LPARAM context) {
    WindowState state;
    GetWindowRect(window, &state.rect);
    state.visible = IsWindowVisible(window) != FALSE;
    if (state.visible) {  // the rest only matters for shown windows
        state.minimised = IsIconic(window) != FALSE;
        state.maximised = IsZoomed(window) != FALSE;
        state.cloaked = IsCloaked(window);
        state.shellDesktop = IsShellDesktop(window);
    }
    GetWindowThreadProcessId(window, &state.processId);
    reinterpret_cast<std::vector<WindowState>*>(context)->push_back(state);
    return TRUE;
}

class CoverWatch {
  public:
    explicit CoverWatch(VideoEngineHandle engine);
    ~CoverWatch() { VideoEngineSetCovered(engine_, false); }
    CoverWatch(const CoverWatch&) = delete;
    CoverWatch& operator=(const CoverWatch&) = delete;

    void OnWindowEvent(DWORD event);
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    int events() const { return events_; }
    VideoEngineHandle engine() const { return engine_; }

  private:
    void Evaluate();
    void Hook(DWORD firstEvent, DWORD lastEvent);

    VideoEngineHandle engine_;
    bool settling_ = false;
    bool polling_ = false;
    int events_ = 0;
    UniqueWindow window_;
    std::vector<UniqueWinEventHook> hooks_;
};

std::unique_ptr<CoverWatch> g_watch;

LRESULT CALLBACK WatchWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* watch = WindowObject<CoverWatch>(window, message, lParam);
    if (!watch)
        return DefWindowProcA(window, message, wParam, lParam);
    return watch->HandleMessage(window, message, wParam, lParam);
}

void RegisterWatchClass() {
    static const bool registered = [] {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = WatchWindowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kWatchClass;
        return RegisterClassExA(&windowClass) != 0;
    }();
    (void)registered;
}

void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                         DWORD) {
    // Only whole top-level windows: carets, scroll bars and controls move all the time.
    if (!g_watch || !window || object != OBJID_WINDOW || child != CHILDID_SELF)
        return;
    if (IsWindow(window) && GetAncestor(window, GA_ROOT) != window)
        return;
    g_watch->OnWindowEvent(event);
}

CoverWatch::CoverWatch(VideoEngineHandle engine) : engine_(engine) {
    RegisterWatchClass();
    window_.reset(CreateWindowExA(0, kWatchClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleA(nullptr), this));
    Hook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND);
    Hook(EVENT_SYSTEM_MOVESIZEEND, EVENT_SYSTEM_MOVESIZEEND);
    Hook(EVENT_SYSTEM_MINIMIZESTART, EVENT_SYSTEM_MINIMIZEEND);
    Hook(EVENT_OBJECT_CREATE, EVENT_OBJECT_HIDE);
    Hook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE);
    Hook(EVENT_OBJECT_CLOAKED, EVENT_OBJECT_UNCLOAKED);
    polling_ = window_ && SetTimer(window_.get(), kPollTimer, kPollMs, nullptr) != 0;
    Evaluate();
}

void CoverWatch::Hook(DWORD firstEvent, DWORD lastEvent) {
    // Out of context: the events arrive through this thread's message loop, and our
    // own windows (which never cover) send none.
    UniqueWinEventHook hook(SetWinEventHook(firstEvent, lastEvent, nullptr, OnWinEvent, 0, 0,
                                            WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS));
    if (hook)
        hooks_.push_back(std::move(hook));
}

void CoverWatch::OnWindowEvent(DWORD event) {
    ++events_;
    // A window shown, hidden, moved or brought forward: the system tells us of
    // changes, so looking on our own is no longer needed.
    if (polling_ && event != EVENT_OBJECT_CREATE && event != EVENT_OBJECT_DESTROY) {
        KillTimer(window_.get(), kPollTimer);
        polling_ = false;
    }
    if (settling_ || !window_)
        return;
    settling_ = SetTimer(window_.get(), kSettleTimer, kSettleMs, nullptr) != 0;
    if (!settling_)
        Evaluate();
}

void CoverWatch::Evaluate() {
    const RECT primary{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    VideoEngineSetCovered(engine_,
                          DesktopCovered(CurrentWindowStates(), primary, GetCurrentProcessId()));
}

LRESULT CoverWatch::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kSettleTimer) {
        KillTimer(window, kSettleTimer);
        settling_ = false;
        Evaluate();
        return 0;
    }
    if (message == WM_TIMER && wParam == kPollTimer) {
        Evaluate();
        return 0;
    }
    if (message == WM_NCDESTROY)
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

bool DesktopCovered(const std::vector<WindowState>& windows, const RECT& primaryScreen,
                    DWORD ownProcessId) {
    for (const WindowState& window : windows) {
        if (Counts(window, ownProcessId) &&
            (MaximisedOn(window, primaryScreen) || CoversNearlyAll(window, primaryScreen)))
            return true;
    }
    return false;
}

std::vector<WindowState> CurrentWindowStates() {
    std::vector<WindowState> windows;
    EnumWindows(CollectWindowState, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

void StartCoverWatch(VideoEngineHandle engine) {
    g_watch.reset();
    g_watch = std::make_unique<CoverWatch>(engine);
}

void StopCoverWatch() {
    g_watch.reset();
}

int CoverWatchEventCount() {
    return g_watch ? g_watch->events() : 0;
}

VideoEngineHandle CoverWatchEngine() {
    return g_watch ? g_watch->engine() : 0;
}
