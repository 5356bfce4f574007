#pragma once
// The wallpaper's player: a thin class over the video engine. The engine handle is
// the global g_engine, so there is one wallpaper engine per process.
#include <windows.h>

#include <cstdint>

#include "platform/text_types.h"
#include "wallpaper/video_engine.h"

extern VideoEngineHandle g_engine;

class WallpaperPlayer {
  public:
    WallpaperPlayer() = default;
    ~WallpaperPlayer() = default;  // the engine outlives the object: no engine call here
    WallpaperPlayer(const WallpaperPlayer&) = default;
    WallpaperPlayer& operator=(const WallpaperPlayer&) = default;

    // Creates the engine's window over the rectangle of `parent`; the result is also
    // stored in g_engine. Optional values other than the callback are not used.
    VideoEngineHandle Create(HWND parent, int left, int top, int width, int height,
                             std::intptr_t optional1 = 0, PlayerEventCallback optional2 = nullptr,
                             std::intptr_t optional3 = 0, std::intptr_t optional4 = 0,
                             std::intptr_t optional5 = 0, std::intptr_t optional6 = 0,
                             std::intptr_t optional7 = 0, std::intptr_t optional8 = 0);
    void Open(const Text& path);
    void SetConfig(int id, const Text& value);
    Text GetVersion();
    int GetVideoWidth();
    void Destroy();
    void Close();
    void Play();
    void Pause();
    void SetCustomLogo(const Text& imagePath);
    void MoveVideoWindow(int left, int top, int width, int height, bool repaint);
    std::intptr_t LogoConvert(std::intptr_t kind, std::intptr_t data, std::intptr_t length);
    std::intptr_t LogoFromBytes(const ByteBuffer& bytes);
    int GetState();
    int GetDuration();
    int GetPosition();
    void SetPosition(int position);
    int GetVideoHeight();
    int GetVolume();
    void SetVolume(int volume);  // 0 stands for 80
    int IsSeeking();
    int GetBufferProgress();
    Text GetConfig(int id);
    HWND GetWindow();
};

extern WallpaperPlayer g_player;
