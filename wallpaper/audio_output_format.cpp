#include "wallpaper/audio_output_format.h"

#include <ks.h>
#include <ksmedia.h>

namespace {

constexpr int kMinRate = 8000;
constexpr int kMaxRate = 384000;
constexpr int kMaxChannels = 8;
constexpr std::int64_t kTimeUnitsPerSecond = 10'000'000;

// The SDK's names for these two GUIDs live in ksuser.lib; their values are the format
// tags inside the common wave-format GUID, so they are spelled here instead.
const GUID kSubtypePcm = {STATIC_KSDATAFORMAT_SUBTYPE_PCM};
const GUID kSubtypeFloat = {STATIC_KSDATAFORMAT_SUBTYPE_IEEE_FLOAT};

bool Plausible(const AudioFormat& format) {
    if (format.sampleRate < kMinRate || format.sampleRate > kMaxRate)
        return false;
    if (format.channels < 1 || format.channels > kMaxChannels)
        return false;
    if (format.isFloat)
        return format.bitsPerSample == 32;
    switch (format.bitsPerSample) {
        case 8:
        case 16:
        case 24:
        case 32:
            return true;
        default:
            return false;
    }
}

// The speaker layouts decoders hand out for these counts; other counts are left for
// the system to place.
DWORD SpeakerLayout(int channels) {
    switch (channels) {
        case 1:
            return KSAUDIO_SPEAKER_MONO;
        case 2:
            return KSAUDIO_SPEAKER_STEREO;
        case 4:
            return KSAUDIO_SPEAKER_QUAD;
        case 6:
            return KSAUDIO_SPEAKER_5POINT1;
        case 8:
            return KSAUDIO_SPEAKER_7POINT1_SURROUND;
        default:
            return 0;
    }
}

}  // namespace

bool AudioFormatOfWave(const WAVEFORMATEX& wave, AudioFormat* format) {
    AudioFormat described;
    described.sampleRate = static_cast<int>(wave.nSamplesPerSec);
    described.channels = wave.nChannels;
    described.bitsPerSample = wave.wBitsPerSample;
    switch (wave.wFormatTag) {
        case WAVE_FORMAT_PCM:
            break;
        case WAVE_FORMAT_IEEE_FLOAT:
            described.isFloat = true;
            break;
        case WAVE_FORMAT_EXTENSIBLE: {
            // cbSize counts the bytes after WAVEFORMATEX: a shorter header has no
            // SubFormat to read.
            if (wave.cbSize < sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX))
                return false;
            const auto& extensible = reinterpret_cast<const WAVEFORMATEXTENSIBLE&>(wave);
            if (IsEqualGUID(extensible.SubFormat, kSubtypeFloat))
                described.isFloat = true;
            else if (!IsEqualGUID(extensible.SubFormat, kSubtypePcm))
                return false;
            break;
        }
        default:
            return false;
    }
    if (!Plausible(described) || wave.nBlockAlign != described.BytesPerFrame())
        return false;
    *format = described;
    return true;
}

bool WaveOfAudioFormat(const AudioFormat& format, WAVEFORMATEXTENSIBLE* wave) {
    if (!Plausible(format))
        return false;
    WAVEFORMATEXTENSIBLE made = {};
    made.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
    made.Format.nChannels = static_cast<WORD>(format.channels);
    made.Format.nSamplesPerSec = static_cast<DWORD>(format.sampleRate);
    made.Format.wBitsPerSample = static_cast<WORD>(format.bitsPerSample);
    made.Format.nBlockAlign = static_cast<WORD>(format.BytesPerFrame());
    made.Format.nAvgBytesPerSec = made.Format.nSamplesPerSec * made.Format.nBlockAlign;
    made.Format.cbSize = sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX);
    made.Samples.wValidBitsPerSample = made.Format.wBitsPerSample;
    made.dwChannelMask = SpeakerLayout(format.channels);
    made.SubFormat = format.isFloat ? kSubtypeFloat : kSubtypePcm;
    *wave = made;
    return true;
}

std::int64_t ClockPositionToTime(std::uint64_t position, std::uint64_t frequency) {
    if (frequency == 0)
        return -1;
    // Whole seconds and the rest apart: position * 10^7 alone would overflow on a long
    // play at a high clock frequency.
    const std::uint64_t seconds = position / frequency;
    const std::uint64_t rest = position % frequency;
    return static_cast<std::int64_t>(seconds * kTimeUnitsPerSecond +
                                     rest * kTimeUnitsPerSecond / frequency);
}
