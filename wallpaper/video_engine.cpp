#include "wallpaper/video_engine.h"
#include "platform/window_object.h"

#include <map>
#include <memory>
#include <utility>

#include "platform/handles.h"
#include "platform/text_encoding.h"
#include "wallpaper/video_graph.h"
#include "wallpaper/volume_curve.h"

namespace {

constexpr char kWindowClass[] = "OrvaVideoEngine";
constexpr UINT kGraphNotify = WM_APP + 1;
constexpr char kVersion[] = "ORVA DirectShow engine 1.0";
// How long opening a file may wait for its first picture before it shows anyway.
constexpr int kCueTimeoutMs = 1500;

class VideoEngine {
  public:
    VideoEngine(HWND parent, const RECT& area, PlayerEventCallback callback);
    ~VideoEngine();
    VideoEngine(const VideoEngine&) = delete;
    VideoEngine& operator=(const VideoEngine&) = delete;

    bool Open(const Text& path);
    void Close();
    bool Play();
    bool Pause();
    void SetCovered(bool covered);
    int State() const { return state_; }
    VideoGraph* Graph() const { return graph_.get(); }
    int Volume() const { return volume_; }
    void SetVolume(int volume);
    HWND Window() const { return window_.get(); }
    int GraphsBuilt() const { return graphsBuilt_; }

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    void OnGraphNotify();
    bool Held() const { return userPaused_ || covered_; }
    // Runs the graph unless the user paused it or no one can see it.
    void RunUnlessHeld();

    ComInit com_;  // first in, last out: the graph's COM objects need it
    PlayerEventCallback callback_;
    bool showPicture_;
    int volume_ = kVolumeMax;
    int state_ = kEngineClosed;
    // Two reasons to stand still, kept apart: uncovering the desktop must not undo
    // the user's own pause, and the user's play must not show an unseen picture.
    bool userPaused_ = false;
    bool covered_ = false;
    int graphsBuilt_ = 0;
    Text openPath_;
    std::unique_ptr<VideoGraph> graph_;
    UniqueWindow window_;
};

LRESULT CALLBACK EngineWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* engine = WindowObject<VideoEngine>(window, message, lParam);
    if (!engine)
        return DefWindowProcA(window, message, wParam, lParam);
    return engine->HandleMessage(window, message, wParam, lParam);
}

void RegisterEngineClass() {
    static const bool registered = [] {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = EngineWindowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        windowClass.lpszClassName = kWindowClass;
        return RegisterClassExA(&windowClass) != 0;
    }();
    (void)registered;
}

VideoEngine::VideoEngine(HWND parent, const RECT& area, PlayerEventCallback callback)
    : callback_(callback), showPicture_(parent != nullptr) {
    RegisterEngineClass();
    // Without a parent the engine must not cover the user's desktop: a message-only
    // window still receives the graph's notifications, and the picture stays hidden.
    // The window is disabled so that clicks on the wallpaper are not swallowed.
    const DWORD style =
        parent ? WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_DISABLED : 0;
    window_.reset(CreateWindowExA(0, kWindowClass, "", style, area.left, area.top,
                                  area.right - area.left, area.bottom - area.top,
                                  parent ? parent : HWND_MESSAGE, nullptr,
                                  GetModuleHandleA(nullptr), this));
}

VideoEngine::~VideoEngine() {
    graph_.reset();
    if (window_)  // the window may outlive us for a moment inside its own messages
        SetWindowLongPtrA(window_.get(), GWLP_USERDATA, 0);
    window_.reset();
}

bool VideoEngine::Open(const Text& path) {
    if (!window_)
        return false;
    if (graph_ && !path.empty() && path == openPath_) {
        // Looping one file: no new graph, so no black frame between the rounds.
        graph_->Rewind();
        userPaused_ = false;
        RunUnlessHeld();
        return true;
    }
    std::unique_ptr<VideoGraph> next;
    if (!path.empty())
        next = VideoGraph::Build(WideOf(AnsiToUtf16WithCodePage(path, CP_ACP)), window_.get(),
                                 showPicture_);
    // The old picture stays up while the new file is opened and its first picture
    // decoded; only then does the one replace the other, with no black between.
    if (next) {
        next->Cue(kCueTimeoutMs);
        next->ShowPicture();
    }
    graph_ = std::move(next);
    openPath_.clear();
    state_ = kEngineClosed;
    if (!graph_) {
        InvalidateRect(window_.get(), nullptr, TRUE);
        return false;
    }
    ++graphsBuilt_;
    openPath_ = path;
    graph_->SetVolume(volume_);
    graph_->NotifyTo(window_.get(), kGraphNotify);
    userPaused_ = false;
    RunUnlessHeld();
    return true;
}

void VideoEngine::Close() {
    graph_.reset();
    openPath_.clear();
    state_ = kEngineClosed;
    if (window_)
        InvalidateRect(window_.get(), nullptr, TRUE);
}

bool VideoEngine::Play() {
    if (!graph_)
        return false;
    userPaused_ = false;
    RunUnlessHeld();
    return state_ == kEnginePlaying || covered_;
}

bool VideoEngine::Pause() {
    if (!graph_)
        return false;
    userPaused_ = true;
    if (!graph_->Pause())
        return false;
    state_ = kEnginePaused;
    return true;
}

void VideoEngine::SetCovered(bool covered) {
    if (covered == covered_)
        return;  // the watch says it again and again; the graph is told once
    covered_ = covered;
    if (!graph_)
        return;
    if (covered_ && state_ == kEnginePlaying && graph_->Pause())
        state_ = kEnginePaused;
    else if (!covered_)
        RunUnlessHeld();
}

void VideoEngine::RunUnlessHeld() {
    if (Held())
        graph_->Pause();
    state_ = !Held() && graph_->Run() ? kEnginePlaying : kEnginePaused;
}

void VideoEngine::SetVolume(int volume) {
    volume_ = volume < 0 ? 0 : (volume > kVolumeMax ? kVolumeMax : volume);
    if (graph_)
        graph_->SetVolume(volume_);
}

void VideoEngine::OnGraphNotify() {
    if (!graph_ || !graph_->DrainEvents())
        return;
    // The callback may open the next file, close, or destroy this very engine, so
    // it comes last: the events are drained and nothing here is touched after it.
    if (PlayerEventCallback callback = callback_)
        callback(kEngineEventEnded, 0);
}

LRESULT VideoEngine::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kGraphNotify:
            OnGraphNotify();
            return 0;
        case WM_SIZE:
            if (graph_)
                graph_->FitTo(window);
            return 0;
        case WM_NCHITTEST:
            return HTTRANSPARENT;
        case WM_DESTROY:
            // The parent is going away and takes us along: the renderer's window has to
            // leave before it is destroyed under the graph.
            graph_.reset();
            openPath_.clear();
            state_ = kEngineClosed;
            return 0;
        case WM_NCDESTROY:
            window_.release();
            SetWindowLongPtrA(window, GWLP_USERDATA, 0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

// The engines by handle. Only the user-interface thread touches it.
std::map<VideoEngineHandle, std::unique_ptr<VideoEngine>>& Engines() {
    static std::map<VideoEngineHandle, std::unique_ptr<VideoEngine>> engines;
    return engines;
}

VideoEngine* Find(VideoEngineHandle handle) {
    auto found = Engines().find(handle);
    return found == Engines().end() ? nullptr : found->second.get();
}

VideoGraph* GraphOf(VideoEngineHandle handle) {
    VideoEngine* engine = Find(handle);
    return engine ? engine->Graph() : nullptr;
}

}  // namespace

VideoEngineHandle VideoEngineCreate(HWND parent, int left, int top, int width, int height,
                                    PlayerEventCallback callback) {
    static VideoEngineHandle lastHandle = 0;
    auto engine = std::make_unique<VideoEngine>(parent, RECT{left, top, left + width, top + height},
                                                callback);
    if (!engine->Window())
        return 0;
    const VideoEngineHandle handle = ++lastHandle;
    Engines()[handle] = std::move(engine);
    return handle;
}

void VideoEngineDestroy(VideoEngineHandle engine) {
    // Taken out of the table first: destroying the window may call back into us.
    auto found = Engines().find(engine);
    if (found == Engines().end())
        return;
    std::unique_ptr<VideoEngine> doomed = std::move(found->second);
    Engines().erase(found);
}

bool VideoEngineExists(VideoEngineHandle engine) {
    return Find(engine) != nullptr;
}

bool VideoEngineOpen(VideoEngineHandle engine, const Text& path) {
    VideoEngine* found = Find(engine);
    return found && found->Open(path);
}

void VideoEngineClose(VideoEngineHandle engine) {
    if (VideoEngine* found = Find(engine))
        found->Close();
}

bool VideoEnginePlay(VideoEngineHandle engine) {
    VideoEngine* found = Find(engine);
    return found && found->Play();
}

bool VideoEnginePause(VideoEngineHandle engine) {
    VideoEngine* found = Find(engine);
    return found && found->Pause();
}

void VideoEngineSetCovered(VideoEngineHandle engine, bool covered) {
    if (VideoEngine* found = Find(engine))
        found->SetCovered(covered);
}

int VideoEngineGetState(VideoEngineHandle engine) {
    VideoEngine* found = Find(engine);
    return found ? found->State() : kEngineClosed;
}

int VideoEngineGetDuration(VideoEngineHandle engine) {
    VideoGraph* graph = GraphOf(engine);
    return graph ? graph->DurationMs() : 0;
}

int VideoEngineGetPosition(VideoEngineHandle engine) {
    VideoGraph* graph = GraphOf(engine);
    return graph ? graph->PositionMs() : 0;
}

bool VideoEngineSetPosition(VideoEngineHandle engine, int position) {
    VideoGraph* graph = GraphOf(engine);
    return graph && graph->SetPositionMs(position);
}

int VideoEngineGetVolume(VideoEngineHandle engine) {
    VideoEngine* found = Find(engine);
    return found ? found->Volume() : 0;
}

void VideoEngineSetVolume(VideoEngineHandle engine, int volume) {
    if (VideoEngine* found = Find(engine))
        found->SetVolume(volume);
}

int VideoEngineGetVideoWidth(VideoEngineHandle engine) {
    VideoGraph* graph = GraphOf(engine);
    return graph ? graph->VideoSize().cx : 0;
}

int VideoEngineGetVideoHeight(VideoEngineHandle engine) {
    VideoGraph* graph = GraphOf(engine);
    return graph ? graph->VideoSize().cy : 0;
}

HWND VideoEngineGetWindow(VideoEngineHandle engine) {
    VideoEngine* found = Find(engine);
    return found ? found->Window() : nullptr;
}

int VideoEngineSetCustomLogo(VideoEngineHandle, std::intptr_t) {
    return 0;
}

int VideoEngineSetConfig(VideoEngineHandle, int, const Text&) {
    return 0;
}

Text VideoEngineGetConfig(VideoEngineHandle, int) {
    return {};
}

Text VideoEngineGetVersion(VideoEngineHandle engine) {
    return Find(engine) ? Text(kVersion) : Text();
}

int VideoEngineIsSeeking(VideoEngineHandle) {
    return 0;
}

int VideoEngineGetBufferProgress(VideoEngineHandle engine) {
    return GraphOf(engine) ? 100 : 0;
}

int VideoEngineGraphsBuilt(VideoEngineHandle engine) {
    VideoEngine* found = Find(engine);
    return found ? found->GraphsBuilt() : 0;
}
