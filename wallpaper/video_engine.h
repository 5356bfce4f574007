#pragma once
// The program's video engine: independent instances, each a child window of a given
// parent that plays one media file at a time through DirectShow. Every call runs on
// the user-interface thread; a handle that names no engine (0, or one destroyed)
// makes every call a harmless no-op that returns 0 / false / the empty text.
#include <windows.h>

#include <cstdint>

#include "platform/text_types.h"

// The engine's event callback: a plain function with the standard calling convention.
using PlayerEventCallback = void(__stdcall*)(int event, int argument);

using VideoEngineHandle = int;  // 0 names no engine

// Reported with argument 0 when the file that was playing has ended.
constexpr int kEngineEventEnded = 6;

enum VideoEngineState : int {
    kEngineClosed = 0,  // nothing loaded
    kEnginePaused = 1,
    kEnginePlaying = 2,
};

// A child window of `parent` covering the rectangle, black until a picture plays.
// A null parent makes no visible window at all: the engine lives in a message-only
// window and plays sound only. Events reach `callback` from the message loop.
VideoEngineHandle VideoEngineCreate(HWND parent, int left, int top, int width, int height,
                                    PlayerEventCallback callback);
void VideoEngineDestroy(VideoEngineHandle engine);
// Whether `engine` names a live engine (its window may still have gone with its parent).
bool VideoEngineExists(VideoEngineHandle engine);

// Loads the file and starts playing it at once; the file already loaded restarts
// from its beginning without being loaded again. false (and nothing playing) when
// the file is missing, empty or cannot be played.
bool VideoEngineOpen(VideoEngineHandle engine, const Text& path);
void VideoEngineClose(VideoEngineHandle engine);
bool VideoEnginePlay(VideoEngineHandle engine);
bool VideoEnginePause(VideoEngineHandle engine);
int VideoEngineGetState(VideoEngineHandle engine);  // a VideoEngineState

// While covered the engine stands paused whatever Play and Open ask; uncovered, it
// plays again unless the user paused it (Pause, undone only by Play or Open).
void VideoEngineSetCovered(VideoEngineHandle engine, bool covered);

int VideoEngineGetDuration(VideoEngineHandle engine);  // milliseconds
int VideoEngineGetPosition(VideoEngineHandle engine);  // milliseconds
bool VideoEngineSetPosition(VideoEngineHandle engine, int position);

int VideoEngineGetVolume(VideoEngineHandle engine);  // 0-100; 100 until set
void VideoEngineSetVolume(VideoEngineHandle engine, int volume);

int VideoEngineGetVideoWidth(VideoEngineHandle engine);  // 0 without a picture
int VideoEngineGetVideoHeight(VideoEngineHandle engine);
HWND VideoEngineGetWindow(VideoEngineHandle engine);

// Settings and a logo over the picture are not offered: these accept and ignore.
int VideoEngineSetCustomLogo(VideoEngineHandle engine, std::intptr_t logo);
int VideoEngineSetConfig(VideoEngineHandle engine, int id, const Text& value);
Text VideoEngineGetConfig(VideoEngineHandle engine, int id);
Text VideoEngineGetVersion(VideoEngineHandle engine);
// Local files only: never seeking in the background, always fully buffered.
int VideoEngineIsSeeking(VideoEngineHandle engine);
int VideoEngineGetBufferProgress(VideoEngineHandle engine);  // percent

// How many filter graphs the engine has built; a restart of the loaded file builds none.
int VideoEngineGraphsBuilt(VideoEngineHandle engine);
