#include "wallpaper/video_graph.h"

#include "wallpaper/volume_curve.h"

namespace {

constexpr LONGLONG kMediaTimePerMs = 10000;  // IMediaSeeking's unit is 100 ns

bool PinIsConnected(IBaseFilter* filter) {
    ComPtr<IEnumPins> pins;
    if (FAILED(filter->EnumPins(pins.put())))
        return false;
    ComPtr<IPin> pin;
    while (pins->Next(1, pin.put(), nullptr) == S_OK) {
        ComPtr<IPin> peer;
        if (SUCCEEDED(pin->ConnectedTo(peer.put())))
            return true;
    }
    return false;
}

// Only the GDI Video Renderer draws under Wine without a GPU (VMR-7, VMR-9 and the
// renderer RenderFile would choose stay black), so it goes in first and RenderFile
// connects the video stream to it.
ComPtr<IBaseFilter> AddGdiRenderer(IGraphBuilder* graph) {
    ComPtr<IBaseFilter> renderer;
    if (FAILED(CoCreateInstance(CLSID_VideoRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                renderer.put_void())))
        return {};
    if (FAILED(graph->AddFilter(renderer.get(), L"Video Renderer")))
        return {};
    return renderer;
}

}  // namespace

std::unique_ptr<VideoGraph> VideoGraph::Build(const std::wstring& path, HWND owner,
                                              bool showPicture) {
    std::unique_ptr<VideoGraph> built(new VideoGraph);
    if (FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                built->graph_.put_void())))
        return nullptr;
    IGraphBuilder* graph = built->graph_.get();
    ComPtr<IBaseFilter> renderer = AddGdiRenderer(graph);
    // Without a sound device the audio stream stays unconnected and RenderFile says
    // VFW_S_PARTIAL_RENDER: the picture still plays, so any success will do.
    if (FAILED(graph->RenderFile(path.c_str(), nullptr)))
        return nullptr;
    // A sound-only file leaves the renderer unconnected; out it goes, or its idle
    // window would answer for the graph's IVideoWindow.
    if (renderer && !PinIsConnected(renderer.get()))
        graph->RemoveFilter(renderer.get());

    built->control_ = built->graph_.As<IMediaControl>(IID_IMediaControl);
    built->events_ = built->graph_.As<IMediaEventEx>(IID_IMediaEventEx);
    built->seeking_ = built->graph_.As<IMediaSeeking>(IID_IMediaSeeking);
    built->audio_ = built->graph_.As<IBasicAudio>(IID_IBasicAudio);
    built->video_ = built->graph_.As<IBasicVideo>(IID_IBasicVideo);
    if (!built->control_ || !built->events_)
        return nullptr;
    if (!built->AttachPicture(owner, showPicture)) {
        built->video_.reset();
        built->window_.reset();
    }
    return built;
}

bool VideoGraph::AttachPicture(HWND owner, bool showPicture) {
    window_ = graph_.As<IVideoWindow>(IID_IVideoWindow);
    if (!window_)
        return false;
    // The graph's IVideoWindow fails every call when no renderer has a window.
    if (FAILED(window_->put_Owner(reinterpret_cast<OAHWND>(owner))))
        return false;
    window_->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    // Mouse and keys over the picture go to the engine's window, which passes them on.
    window_->put_MessageDrain(reinterpret_cast<OAHWND>(owner));
    if (!showPicture) {
        window_->put_AutoShow(OAFALSE);
        window_->put_Visible(OAFALSE);
    }
    FitTo(owner);
    return true;
}

VideoGraph::~VideoGraph() {
    if (control_)
        control_->Stop();
    if (events_)
        events_->SetNotifyWindow(0, 0, 0);
    // The renderer's window must leave our window before the graph goes, or it
    // would stay behind as a child of it (or be destroyed under the renderer).
    if (window_) {
        window_->put_Visible(OAFALSE);
        window_->put_MessageDrain(0);
        window_->put_Owner(0);
    }
}

void VideoGraph::NotifyTo(HWND window, UINT message) {
    events_->SetNotifyWindow(reinterpret_cast<OAHWND>(window), message, 0);
}

bool VideoGraph::DrainEvents() {
    bool ended = false;
    long code = 0;
    LONG_PTR first = 0;
    LONG_PTR second = 0;
    while (events_->GetEvent(&code, &first, &second, 0) == S_OK) {
        if (code == EC_COMPLETE)
            ended = true;
        events_->FreeEventParams(code, first, second);
    }
    return ended;
}

bool VideoGraph::Run() {
    return SUCCEEDED(control_->Run());
}

bool VideoGraph::Pause() {
    return SUCCEEDED(control_->Pause());
}

bool VideoGraph::Rewind() {
    return SetPositionMs(0);
}

int VideoGraph::DurationMs() const {
    LONGLONG duration = 0;
    if (!seeking_ || FAILED(seeking_->GetDuration(&duration)))
        return 0;
    return static_cast<int>(duration / kMediaTimePerMs);
}

int VideoGraph::PositionMs() const {
    LONGLONG position = 0;
    if (!seeking_ || FAILED(seeking_->GetCurrentPosition(&position)))
        return 0;
    return static_cast<int>(position / kMediaTimePerMs);
}

bool VideoGraph::SetPositionMs(int position) {
    if (!seeking_)
        return false;
    LONGLONG target = static_cast<LONGLONG>(position < 0 ? 0 : position) * kMediaTimePerMs;
    return SUCCEEDED(seeking_->SetPositions(&target, AM_SEEKING_AbsolutePositioning, nullptr,
                                            AM_SEEKING_NoPositioning));
}

void VideoGraph::SetVolume(int volume) {
    if (audio_)
        audio_->put_Volume(VolumeToAttenuation(volume));
}

SIZE VideoGraph::VideoSize() const {
    long width = 0;
    long height = 0;
    if (!video_ || FAILED(video_->GetVideoSize(&width, &height)))
        return {0, 0};
    return {width, height};
}

void VideoGraph::FitTo(HWND owner) {
    if (!window_)
        return;
    RECT client{};
    GetClientRect(owner, &client);
    window_->SetWindowPosition(0, 0, client.right, client.bottom);
}
