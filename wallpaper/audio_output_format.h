#pragma once
// The rules between the engine's plain AudioFormat and the wave formats and clock units
// WASAPI speaks, kept apart from the device so that they are tested directly.
#include <windows.h>
#include <mmreg.h>

#include <cstdint>

#include "wallpaper/audio_output.h"

// What a device's wave format holds, as the engine writes it: plain or extensible PCM
// and 32-bit float. False for anything else (compressed formats, a block size that
// does not match the samples, an extensible header cut short).
bool AudioFormatOfWave(const WAVEFORMATEX& wave, AudioFormat* format);

// The extensible wave format that asks a device for `format`, with the usual speaker
// layout for its channel count. False when no device could take it: a rate, a channel
// count or a sample size out of range, float samples other than 32-bit.
bool WaveOfAudioFormat(const AudioFormat& format, WAVEFORMATEXTENSIBLE* wave);

// IAudioClock's position over its frequency, in 100 ns units, without overflow for
// any length of play; -1 for a clock without a frequency.
std::int64_t ClockPositionToTime(std::uint64_t position, std::uint64_t frequency);
