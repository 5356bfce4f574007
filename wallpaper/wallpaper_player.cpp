/*
 * Forwards each WallpaperPlayer call to the video engine with the process-wide g_engine handle,
 * which Create stores and every other method reads; until Create runs, the handle passed is 0. Two
 * calls change their input: SetVolume maps 0 to a default, and SetCustomLogo reads the image file
 * whole and routes it through LogoConvert. LogoConvert returns 0, so the engine gets 0 as its logo
 * either way.
 */
#include "wallpaper/wallpaper_player.h"

#include <fstream>
#include <iterator>

// Read outside the class as well, for example by the cover watch started right after Create.
VideoEngineHandle g_engine = 0;
WallpaperPlayer g_player;

namespace {

// The kind of logo image LogoFromBytes hands over: an encoded picture in memory.
constexpr std::intptr_t kLogoFromMemory = 1003;
// A stored volume of 0 means "never set", not "mute".
constexpr int kVolumeWhenUnset = 80;

ByteBuffer ReadWholeFile(const Text& path) {
    std::ifstream file(path, std::ios::binary);
    // A missing or unreadable file opens no stream and yields an empty buffer, not an error.
    return ByteBuffer(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

VideoEngineHandle WallpaperPlayer::Create(HWND parent, int left, int top, int width, int height,
                                          std::intptr_t, PlayerEventCallback callback,
                                          std::intptr_t, std::intptr_t, std::intptr_t,
                                          std::intptr_t, std::intptr_t, std::intptr_t) {
    g_engine = VideoEngineCreate(parent, left, top, width, height, callback);
    return g_engine;
}

void WallpaperPlayer::Open(const Text& path) {
    VideoEngineOpen(g_engine, path);
}

void WallpaperPlayer::SetConfig(int id, const Text& value) {
    VideoEngineSetConfig(g_engine, id, value);
}

Text WallpaperPlayer::GetVersion() {
    return VideoEngineGetVersion(g_engine);
}

int WallpaperPlayer::GetVideoWidth() {
    return VideoEngineGetVideoWidth(g_engine);
}

// g_engine keeps its value: the engine forgets a destroyed handle, so a second
// Destroy, or any later call, does nothing.
void WallpaperPlayer::Destroy() {
    VideoEngineDestroy(g_engine);
}

void WallpaperPlayer::Close() {
    VideoEngineClose(g_engine);
}

void WallpaperPlayer::Play() {
    VideoEnginePlay(g_engine);
}

void WallpaperPlayer::Pause() {
    VideoEnginePause(g_engine);
}

void WallpaperPlayer::SetCustomLogo(const Text& imagePath) {
    if (imagePath.empty()) {
        // An empty path clears the logo by passing 0.
        VideoEngineSetCustomLogo(g_engine, 0);
        return;
    }
    // The buffer is a temporary that ends with this statement; only its address and size reach
    // LogoConvert.
    VideoEngineSetCustomLogo(g_engine, LogoFromBytes(ReadWholeFile(imagePath)));
}

void WallpaperPlayer::MoveVideoWindow(int left, int top, int width, int height, bool repaint) {
    // Moves nothing when the engine reports no window.
    if (HWND window = VideoEngineGetWindow(g_engine))
        MoveWindow(window, left, top, width, height, repaint);
}

// The engine draws no logo, so there is nothing to convert the picture into.
std::intptr_t WallpaperPlayer::LogoConvert(std::intptr_t, std::intptr_t, std::intptr_t) {
    return 0;
}

std::intptr_t WallpaperPlayer::LogoFromBytes(const ByteBuffer& bytes) {
    // The pointer and byte count travel as integers under the memory kind; an empty buffer passes
    // size 0.
    return LogoConvert(kLogoFromMemory, reinterpret_cast<std::intptr_t>(bytes.data()),
                       static_cast<std::intptr_t>(bytes.size()));
}

int WallpaperPlayer::GetState() {
    return VideoEngineGetState(g_engine);
}

int WallpaperPlayer::GetDuration() {
    return VideoEngineGetDuration(g_engine);
}

int WallpaperPlayer::GetPosition() {
    return VideoEngineGetPosition(g_engine);
}

void WallpaperPlayer::SetPosition(int position) {
    VideoEngineSetPosition(g_engine, position);
}

int WallpaperPlayer::GetVideoHeight() {
    return VideoEngineGetVideoHeight(g_engine);
}

int WallpaperPlayer::GetVolume() {
    return VideoEngineGetVolume(g_engine);
}

void WallpaperPlayer::SetVolume(int volume) {
    // For example, 0 reaches the engine as 80 and 35 stays 35; every other value, negatives
    // included, passes unchanged.
    VideoEngineSetVolume(g_engine, volume == 0 ? kVolumeWhenUnset : volume);
}

int WallpaperPlayer::IsSeeking() {
    return VideoEngineIsSeeking(g_engine);
}

int WallpaperPlayer::GetBufferProgress() {
    return VideoEngineGetBufferProgress(g_engine);
}

Text WallpaperPlayer::GetConfig(int id) {
    return VideoEngineGetConfig(g_engine, id);
}

HWND WallpaperPlayer::GetWindow() {
    return VideoEngineGetWindow(g_engine);
}
