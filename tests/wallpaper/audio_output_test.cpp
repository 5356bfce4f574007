#include "wallpaper/audio_output.h"

#include <gtest/gtest.h>
#include <ks.h>
#include <ksmedia.h>

#include <thread>
#include <vector>

#include "platform/handles.h"
#include "wallpaper/audio_output_format.h"
#include "wallpaper/volume_curve.h"

namespace {

constexpr std::int64_t kSecond = 10'000'000;
constexpr std::int64_t kMs = 10'000;
// Generous bounds for waits on the device: a period is 10 ms.
constexpr DWORD kRoomWaitMs = 2000;
constexpr int kMaxRounds = 500;

const AudioFormat kCdFormat = {44100, 2, 16, false};
const AudioFormat kFloatStereo = {48000, 2, 32, true};

// A plain wave format, in storage as large as an extensible one: the rule may only
// read past WAVEFORMATEX where cbSize says there is more.
WAVEFORMATEXTENSIBLE PlainWave(WORD tag, int rate, int channels, int bits) {
    WAVEFORMATEXTENSIBLE wave = {};
    wave.Format.wFormatTag = tag;
    wave.Format.nChannels = static_cast<WORD>(channels);
    wave.Format.nSamplesPerSec = static_cast<DWORD>(rate);
    wave.Format.wBitsPerSample = static_cast<WORD>(bits);
    wave.Format.nBlockAlign = static_cast<WORD>(channels * bits / 8);
    wave.Format.nAvgBytesPerSec = wave.Format.nSamplesPerSec * wave.Format.nBlockAlign;
    return wave;
}

TEST(AudioFormatRules, ReadsTheWaveFormatsDevicesMixIn) {
    WAVEFORMATEXTENSIBLE floatMix = {};
    ASSERT_TRUE(WaveOfAudioFormat(kFloatStereo, &floatMix));
    WAVEFORMATEXTENSIBLE cutShort = floatMix;
    cutShort.Format.cbSize = 0;  // says extensible, carries no SubFormat
    WAVEFORMATEXTENSIBLE foreignSubtype = floatMix;
    foreignSubtype.SubFormat.Data1 = WAVE_FORMAT_ADPCM;
    WAVEFORMATEXTENSIBLE badBlock = PlainWave(WAVE_FORMAT_PCM, 44100, 2, 16);
    badBlock.Format.nBlockAlign = 3;

    struct Case {
        const char* name;
        WAVEFORMATEXTENSIBLE wave;
        bool known;
        AudioFormat format;
    };
    const Case cases[] = {
        {"plain PCM", PlainWave(WAVE_FORMAT_PCM, 44100, 2, 16), true, kCdFormat},
        {"plain float", PlainWave(WAVE_FORMAT_IEEE_FLOAT, 48000, 2, 32), true, kFloatStereo},
        {"extensible float", floatMix, true, kFloatStereo},
        {"extensible cut short", cutShort, false, {}},
        {"extensible ADPCM", foreignSubtype, false, {}},
        {"ADPCM", PlainWave(WAVE_FORMAT_ADPCM, 44100, 2, 4), false, {}},
        {"block size of no frame", badBlock, false, {}},
        {"no channels", PlainWave(WAVE_FORMAT_PCM, 44100, 0, 16), false, {}},
        {"no rate", PlainWave(WAVE_FORMAT_PCM, 0, 2, 16), false, {}},
    };
    for (const Case& c : cases) {
        AudioFormat format;
        EXPECT_EQ(AudioFormatOfWave(c.wave.Format, &format), c.known) << c.name;
        if (c.known) {
            EXPECT_EQ(format, c.format) << c.name;
        }
    }
}

TEST(AudioFormatRules, AsksDevicesForPlausibleFormatsOnly) {
    struct Case {
        AudioFormat format;
        bool made;
        DWORD speakers;
    };
    const Case cases[] = {
        {kCdFormat, true, KSAUDIO_SPEAKER_STEREO},
        {kFloatStereo, true, KSAUDIO_SPEAKER_STEREO},
        {{22050, 1, 16, false}, true, KSAUDIO_SPEAKER_MONO},
        {{48000, 6, 32, true}, true, KSAUDIO_SPEAKER_5POINT1},
        {{96000, 8, 24, false}, true, KSAUDIO_SPEAKER_7POINT1_SURROUND},
        {{48000, 3, 16, false}, true, 0},  // no usual layout: the system places them
        {{48000, 2, 12, false}, false, 0},
        {{48000, 2, 16, true}, false, 0},  // float samples are 32-bit
        {{48000, 2, 64, true}, false, 0},
        {{48000, 0, 16, false}, false, 0},
        {{48000, 9, 16, false}, false, 0},
        {{7999, 2, 16, false}, false, 0},
        {{0, 2, 16, false}, false, 0},
    };
    for (const Case& c : cases) {
        const auto& f = c.format;
        const std::string name = std::to_string(f.sampleRate) + " Hz " +
                                 std::to_string(f.channels) + " ch " +
                                 std::to_string(f.bitsPerSample) + (f.isFloat ? " float" : " int");
        WAVEFORMATEXTENSIBLE wave = {};
        ASSERT_EQ(WaveOfAudioFormat(f, &wave), c.made) << name;
        if (!c.made)
            continue;
        EXPECT_EQ(wave.dwChannelMask, c.speakers) << name;
        EXPECT_EQ(wave.Format.nAvgBytesPerSec, static_cast<DWORD>(f.sampleRate * f.BytesPerFrame()))
            << name;
        AudioFormat readBack;
        ASSERT_TRUE(AudioFormatOfWave(wave.Format, &readBack)) << name;
        EXPECT_EQ(readBack, f) << name;
    }
}

TEST(AudioFormatRules, TurnsClockPositionsIntoTime) {
    struct Case {
        std::uint64_t position;
        std::uint64_t frequency;
        std::int64_t time;
    };
    const Case cases[] = {
        {0, 384000, 0},
        {384000, 384000, kSecond},  // shared mode counts bytes: 48 kHz stereo float
        {96000, 384000, kSecond / 4},
        {1, 44100, 226},  // rounds down
        // 400 days at a 10 MHz clock: position * 10^7 alone would overflow
        {400ULL * 86400 * 10'000'000, 10'000'000, 400LL * 86400 * kSecond},
        {12345, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClockPositionToTime(c.position, c.frequency), c.time)
            << c.position << " / " << c.frequency;
}

TEST(AudioFormatRules, VolumeLevelFollowsTheAttenuationCurve) {
    struct Case {
        int volume;
        float level;
    };
    const Case cases[] = {
        {100, 1.0f}, {150, 1.0f}, {50, 0.5f}, {10, 0.1f}, {1, 0.01f}, {0, 0.0f}, {-5, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(VolumeToLevel(c.volume), c.level, c.level * 1e-3f) << "volume " << c.volume;
}

// The default test environment: Wine finds no sound card.
TEST(AudioOutputWithoutSoundDevice, StaysQuiet) {
    ComInit com(COINIT_MULTITHREADED);
    AudioFormat format;
    EXPECT_FALSE(AudioOutput::DeviceFormat(&format));
    EXPECT_EQ(AudioOutput::Open(kFloatStereo), nullptr);
    EXPECT_EQ(AudioOutput::Open(kCdFormat), nullptr);
}

// These run in a process whose Wine sees ALSA's "null" device (tests/CMakeLists.txt
// gives every suite named *WithSoundDevice scripts/alsa-null.conf): one endpoint that
// plays into nothing, its clock running as fast as it is fed.
class AudioOutputWithSoundDevice : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(AudioOutput::DeviceFormat(&mix_)); }

    std::unique_ptr<AudioOutput> OpenMix() {
        auto output = AudioOutput::Open(mix_);
        EXPECT_NE(output, nullptr);
        return output;
    }

    // Writes silence until the buffer is full; returns how much it took, in 100 ns.
    std::int64_t Fill(AudioOutput& output, const AudioFormat& format) {
        const std::vector<std::uint8_t> silence(format.sampleRate / 100 * format.BytesPerFrame());
        std::size_t total = 0;
        for (int round = 0; round < kMaxRounds; ++round) {
            const std::size_t taken = output.Write(silence.data(), silence.size());
            if (taken == 0)
                break;
            total += taken;
        }
        return static_cast<std::int64_t>(total / format.BytesPerFrame()) * kSecond /
               format.sampleRate;
    }

    // Keeps the device fed until it has played `time`; false if it stopped taking sound.
    bool PlayUntil(AudioOutput& output, const AudioFormat& format, std::int64_t time) {
        for (int round = 0; round < kMaxRounds; ++round) {
            if (output.PlayedTime() >= time)
                return true;
            if (WaitForSingleObject(output.RoomEvent(), kRoomWaitMs) != WAIT_OBJECT_0)
                return false;
            Fill(output, format);
        }
        return false;
    }

    ComInit com_{COINIT_MULTITHREADED};
    AudioFormat mix_;
};

TEST_F(AudioOutputWithSoundDevice, FedFromAnotherThreadThePlayedTimeAdvances) {
    auto output = OpenMix();
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->PlayedTime(), 0);
    // A quarter of a second of buffer, taken whole while stopped, then nothing more.
    const std::int64_t buffered = Fill(*output, mix_);
    EXPECT_GE(buffered, 200 * kMs);
    EXPECT_LE(buffered, 400 * kMs);
    const std::vector<std::uint8_t> more(mix_.BytesPerFrame() * 3 / 2);
    EXPECT_EQ(output->Write(more.data(), more.size()), 0u);
    EXPECT_EQ(output->PlayedTime(), 0);

    // The engine opens on one thread and feeds from its sound thread.
    bool played = false;
    std::thread soundThread([&] {
        ComInit com(COINIT_MULTITHREADED);
        if (output->Start())
            played = PlayUntil(*output, mix_, buffered + 100 * kMs);
    });
    soundThread.join();
    EXPECT_TRUE(played) << "played " << output->PlayedTime() / kMs << " ms";
    ASSERT_TRUE(output->Stop());
    output->Flush();
    // With room to spare, one and a half frames give the whole frame only.
    EXPECT_EQ(output->Write(more.data(), more.size()),
              static_cast<std::size_t>(mix_.BytesPerFrame()));
}

TEST_F(AudioOutputWithSoundDevice, StopHoldsStartGoesOnFlushEmpties) {
    auto output = OpenMix();
    ASSERT_NE(output, nullptr);
    const std::int64_t buffered = Fill(*output, mix_);
    ASSERT_TRUE(output->Start());
    ASSERT_TRUE(PlayUntil(*output, mix_, 50 * kMs));

    ASSERT_TRUE(output->Stop());
    const std::int64_t stoppedAt = output->PlayedTime();
    Fill(*output, mix_);
    // Stopped, the device takes nothing for several of its periods (Windows leaves the
    // event quiet then; Wine's keeps ticking).
    for (int period = 0; period < 5; ++period)
        WaitForSingleObject(output->RoomEvent(), 20);
    EXPECT_EQ(Fill(*output, mix_), 0);
    EXPECT_EQ(output->PlayedTime(), stoppedAt);

    ASSERT_TRUE(output->Start());
    EXPECT_TRUE(output->Start()) << "a second Start is no failure";
    ASSERT_TRUE(PlayUntil(*output, mix_, stoppedAt + 50 * kMs));

    ASSERT_TRUE(output->Stop());
    output->Flush();
    EXPECT_EQ(output->PlayedTime(), 0);
    EXPECT_EQ(Fill(*output, mix_), buffered) << "the flushed buffer is empty";

    // Flushed while playing: the buffer is dropped all the same.
    ASSERT_TRUE(output->Start());
    output->Flush();
    EXPECT_GE(Fill(*output, mix_), buffered - 50 * kMs);
}

TEST_F(AudioOutputWithSoundDevice, OpensTheFormatsDecodersGive) {
    struct Case {
        AudioFormat format;
        bool opens;
    };
    const Case cases[] = {
        {mix_, true},
        {kCdFormat, true},  // converted by the system
        {{22050, 1, 16, false}, true},
        {{48000, 6, 32, true}, true},
        {{48000, 0, 16, false}, false},
        {{48000, 2, 12, false}, false},
    };
    for (const Case& c : cases) {
        const auto& f = c.format;
        SCOPED_TRACE(std::to_string(f.sampleRate) + " Hz " + std::to_string(f.channels) + " ch " +
                     std::to_string(f.bitsPerSample) + " bits");
        auto output = AudioOutput::Open(f);
        ASSERT_EQ(output != nullptr, c.opens);
        if (!output)
            continue;
        const std::int64_t buffered = Fill(*output, f);
        EXPECT_GE(buffered, 200 * kMs);
        ASSERT_TRUE(output->Start());
        EXPECT_TRUE(PlayUntil(*output, f, buffered));
    }
}

TEST_F(AudioOutputWithSoundDevice, EachStreamKeepsItsOwnVolume) {
    auto wallpaper = OpenMix();
    auto preview = OpenMix();
    ASSERT_NE(wallpaper, nullptr);
    ASSERT_NE(preview, nullptr);
    preview->SetVolume(50);
    for (int volume : {100, 80, 10, 1, 0}) {
        wallpaper->SetVolume(volume);
        EXPECT_NEAR(wallpaper->Volume(), VolumeToLevel(volume), 1e-4f) << "volume " << volume;
        EXPECT_NEAR(preview->Volume(), VolumeToLevel(50), 1e-4f) << "volume " << volume;
    }
}

}  // namespace
