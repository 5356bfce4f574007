#pragma once
// One media file's DirectShow filter graph: built once per file, run, paused,
// rewound and torn down by the video engine that owns it.
#include <windows.h>
#include <dshow.h>

#include <memory>
#include <string>

#include "platform/handles.h"

class VideoGraph {
  public:
    // Renders `path` with its picture (if it has one) inside `owner`, stretched over
    // the owner's client area; the picture stays hidden until ShowPicture, and with
    // `showPicture` false it never shows. Returns nullptr when the file cannot be
    // played; the graph is stopped.
    static std::unique_ptr<VideoGraph> Build(const std::wstring& path, HWND owner,
                                             bool showPicture);
    ~VideoGraph();
    VideoGraph(const VideoGraph&) = delete;
    VideoGraph& operator=(const VideoGraph&) = delete;

    // Graph events are posted to `window` as `message`; DrainEvents takes them. False
    // when the graph refused: no event, the end of the file included, would come.
    bool NotifyTo(HWND window, UINT message);
    // Takes every pending event; true when the end of the file was among them.
    bool DrainEvents();

    bool Run();
    bool Pause();
    // Pauses and waits (at most `timeoutMs`) until the first picture is in the renderer,
    // so that showing the picture then shows the video at once.
    void Cue(int timeoutMs);
    void ShowPicture();
    bool Rewind();

    int DurationMs() const;
    int PositionMs() const;
    bool SetPositionMs(int position);
    void SetVolume(int volume);
    SIZE VideoSize() const;  // 0 x 0 for sound-only files
    void FitTo(HWND owner);

  private:
    VideoGraph() = default;
    bool AttachPicture(HWND owner, bool showPicture);

    ComPtr<IGraphBuilder> graph_;
    ComPtr<IMediaControl> control_;
    ComPtr<IMediaEventEx> events_;
    ComPtr<IMediaSeeking> seeking_;
    ComPtr<IBasicAudio> audio_;
    ComPtr<IBasicVideo> video_;
    ComPtr<IVideoWindow> window_;  // empty when the file has no picture
    bool showPicture_ = true;
};
