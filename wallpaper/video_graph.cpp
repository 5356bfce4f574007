#include "wallpaper/video_graph.h"

#include <vector>

#include "platform/checked_result.h"
#include "wallpaper/volume_curve.h"

namespace {

constexpr LONGLONG kMediaTimePerMs = 10000;  // IMediaSeeking's unit is 100 ns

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

// What ConnectionMediaType hands out, freed as the caller must.
struct ConnectionType {
    AM_MEDIA_TYPE type = {};
    ~ConnectionType() {
        CoTaskMemFree(type.pbFormat);
        if (type.pUnk)
            type.pUnk->Release();
    }
};

ComPtr<IPin> ConnectedPin(IBaseFilter* filter, PIN_DIRECTION wanted) {
    ComPtr<IEnumPins> pins;
    if (FAILED(filter->EnumPins(pins.put())))
        return {};
    ComPtr<IPin> pin;
    while (pins->Next(1, pin.put(), nullptr) == S_OK) {
        PIN_DIRECTION direction;
        ComPtr<IPin> peer;
        if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == wanted &&
            SUCCEEDED(pin->ConnectedTo(peer.put())))
            return pin;
    }
    return {};
}

ComPtr<IPin> ConnectedInput(IBaseFilter* filter) {
    return ConnectedPin(filter, PINDIR_INPUT);
}

bool BothConnected(IPin* output, IPin* input) {
    ComPtr<IPin> outputPeer, inputPeer;
    return SUCCEEDED(output->ConnectedTo(outputPeer.put())) &&
           SUCCEEDED(input->ConnectedTo(inputPeer.put()));
}

// RenderFile connects the renderer with bottom-up RGB, DirectShow's custom. Wine's
// decoder makes its pictures top-down and turns every frame over to deliver them
// bottom-up: a whole extra pass over each 8 MB frame at 1080p. Connected top-down, the
// frames go through as they are made, and the renderer draws either kind. A decoder
// that refuses the top-down type keeps the connection it had.
// Returns false only when the picture was lost on the way: the pins came apart and
// neither the old connection nor any other could be made again.
bool PreferTopDownPicture(IGraphBuilder* graph, IBaseFilter* renderer) {
    ComPtr<IPin> input = ConnectedInput(renderer);
    ComPtr<IPin> output;
    ConnectionType current;
    if (!input || FAILED(input->ConnectedTo(output.put())) ||
        FAILED(input->ConnectionMediaType(&current.type)))
        return true;
    AM_MEDIA_TYPE& type = current.type;
    if (type.formattype != FORMAT_VideoInfo || type.cbFormat < sizeof(VIDEOINFOHEADER) ||
        !type.pbFormat)
        return true;
    BITMAPINFOHEADER& header = reinterpret_cast<VIDEOINFOHEADER*>(type.pbFormat)->bmiHeader;
    const LONG height = header.biHeight;
    if (header.biCompression != BI_RGB || height <= 0)
        return true;
    header.biHeight = -height;
    if (output->QueryAccept(&type) != S_OK)
        return true;
    const bool apart = Succeeded(graph->Disconnect(output.get()), "disconnecting the decoder") &&
                       Succeeded(graph->Disconnect(input.get()), "disconnecting the renderer");
    if (apart && SUCCEEDED(graph->ConnectDirect(output.get(), input.get(), &type)))
        return true;
    header.biHeight = height;
    if (!apart && BothConnected(output.get(), input.get()))
        return true;  // neither side let go: the old connection still stands
    if (Succeeded(graph->ConnectDirect(output.get(), input.get(), &type),
                  "restoring the bottom-up picture"))
        return true;
    // Whatever type the two agree on still beats a graph that plays no picture.
    return Succeeded(graph->Connect(output.get(), input.get()), "reconnecting the picture");
}

std::vector<ComPtr<IBaseFilter>> FiltersOf(IGraphBuilder* graph) {
    std::vector<ComPtr<IBaseFilter>> filters;
    ComPtr<IEnumFilters> found;
    if (FAILED(graph->EnumFilters(found.put())))
        return filters;
    ComPtr<IBaseFilter> filter;
    while (found->Next(1, filter.put(), nullptr) == S_OK)
        filters.push_back(filter);
    return filters;
}

// The filters between the file's source and the renderers of the last file that
// played: parser, decoders. Offered to the next graph before RenderFile, they are the
// first it tries, so the graph need not search the system's filter list for them.
// That search is slow, and Wine's filter mapper leaves some thirty registry keys open
// each time it runs: one search a file grew the handle table without end.
std::vector<CLSID>& RememberedChain() {
    static std::vector<CLSID> chain;
    return chain;
}

void OfferRememberedChain(IGraphBuilder* graph) {
    for (const CLSID& id : RememberedChain()) {
        ComPtr<IBaseFilter> filter;
        if (SUCCEEDED(CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                       filter.put_void())))
            graph->AddFilter(filter.get(), nullptr);
    }
}

// Filters offered but not used would only idle in the graph; the source (no input)
// and the renderers (no output) are not part of the chain.
void RemoveIdleAndRememberChain(IGraphBuilder* graph) {
    std::vector<CLSID> chain;
    for (const ComPtr<IBaseFilter>& filter : FiltersOf(graph)) {
        const bool fed = static_cast<bool>(ConnectedPin(filter.get(), PINDIR_INPUT));
        const bool feeding = static_cast<bool>(ConnectedPin(filter.get(), PINDIR_OUTPUT));
        CLSID id;
        if (!fed && !feeding)
            graph->RemoveFilter(filter.get());
        else if (fed && feeding && SUCCEEDED(filter->GetClassID(&id)))
            chain.push_back(id);
    }
    RememberedChain() = std::move(chain);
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
    OfferRememberedChain(graph);
    // Without a sound device the audio stream stays unconnected and RenderFile says
    // VFW_S_PARTIAL_RENDER: the picture still plays, so any success will do.
    if (FAILED(graph->RenderFile(path.c_str(), nullptr)))
        return nullptr;
    // A sound-only file leaves the renderer unconnected; out it goes with the other
    // idle filters, or its idle window would answer for the graph's IVideoWindow.
    RemoveIdleAndRememberChain(graph);
    // A graph left without its picture would play sound over a black window: the
    // file counts as one the engine cannot play.
    if (renderer && ConnectedInput(renderer.get()) && !PreferTopDownPicture(graph, renderer.get()))
        return nullptr;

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
    // Hidden until the engine shows it: a picture window shown before its first frame
    // would cover the video still playing with an empty window.
    showPicture_ = showPicture;
    window_->put_AutoShow(OAFALSE);
    window_->put_Visible(OAFALSE);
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

bool VideoGraph::NotifyTo(HWND window, UINT message) {
    // Without it the end of the file is never told and the playlist stands still.
    return Succeeded(events_->SetNotifyWindow(reinterpret_cast<OAHWND>(window), message, 0),
                     "asking the graph for its events");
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

void VideoGraph::Cue(int timeoutMs) {
    if (!Pause())
        return;
    OAFilterState state;
    control_->GetState(timeoutMs, &state);
}

void VideoGraph::ShowPicture() {
    if (window_ && showPicture_)
        window_->put_Visible(OATRUE);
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
    // The renderer reports the height of its top-down connection as negative.
    return {width, height < 0 ? -height : height};
}

void VideoGraph::FitTo(HWND owner) {
    if (!window_)
        return;
    RECT client{};
    GetClientRect(owner, &client);
    window_->SetWindowPosition(0, 0, client.right, client.bottom);
}
