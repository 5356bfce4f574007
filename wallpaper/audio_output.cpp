#include "wallpaper/audio_output.h"

#include <initguid.h>  // defines the WASAPI GUIDs below: mingw-w64 ships no library of them
#include <mmdeviceapi.h>
#include <audioclient.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/handles.h"
#include "wallpaper/audio_output_format.h"
#include "wallpaper/volume_curve.h"

namespace {

// A quarter of a second: enough to ride out a busy decoder, short enough that a
// pause or a seek is heard at once.
constexpr REFERENCE_TIME kBufferDuration = 2'500'000;

// Formats other than the mix format: the system converts them (Windows 8 and later).
// Windows 7 answers E_INVALIDARG to these flags, so Open fails there, as it should.
constexpr DWORD kConvertFlags =
    AUDCLNT_STREAMFLAGS_AUTOCONVERTPCM | AUDCLNT_STREAMFLAGS_SRC_DEFAULT_QUALITY;

ComPtr<IAudioClient> DefaultDeviceClient() {
    ComPtr<IMMDeviceEnumerator> devices;
    if (FAILED(CoCreateInstance(CLSID_MMDeviceEnumerator, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IMMDeviceEnumerator, devices.put_void())))
        return {};
    // Without a sound card this answers E_NOTFOUND: the program plays on in silence.
    ComPtr<IMMDevice> device;
    if (FAILED(devices->GetDefaultAudioEndpoint(eRender, eConsole, device.put())))
        return {};
    ComPtr<IAudioClient> client;
    if (FAILED(
            device->Activate(IID_IAudioClient, CLSCTX_INPROC_SERVER, nullptr, client.put_void())))
        return {};
    return client;
}

UniqueCoTaskMem<WAVEFORMATEX> MixFormat(IAudioClient* client) {
    UniqueCoTaskMem<WAVEFORMATEX> mix;
    if (FAILED(client->GetMixFormat(mix.put())))
        mix.reset();
    return mix;
}

class DeviceOutput final : public AudioOutput {
  public:
    DeviceOutput(ComPtr<IAudioClient> client, UniqueHandle room, int bytesPerFrame)
        : client_(std::move(client)), room_(std::move(room)), bytesPerFrame_(bytesPerFrame) {}

    // The services of an initialised client; false when one is missing.
    bool Connect() {
        if (FAILED(client_->GetBufferSize(&bufferFrames_)))
            return false;
        if (FAILED(client_->GetService(IID_IAudioRenderClient, render_.put_void())) ||
            FAILED(client_->GetService(IID_IAudioStreamVolume, volume_.put_void())) ||
            FAILED(client_->GetService(IID_IAudioClock, clock_.put_void())))
            return false;
        return SUCCEEDED(clock_->GetFrequency(&clockFrequency_));
    }

    std::size_t Write(const std::uint8_t* bytes, std::size_t size) override {
        UINT32 padding = 0;
        if (FAILED(client_->GetCurrentPadding(&padding)))
            return 0;
        const std::size_t room = bufferFrames_ - std::min(padding, bufferFrames_);
        const auto frames = static_cast<UINT32>(std::min(room, size / bytesPerFrame_));
        BYTE* buffer = nullptr;
        if (frames == 0 || FAILED(render_->GetBuffer(frames, &buffer)))
            return 0;
        const std::size_t taken = std::size_t{frames} * bytesPerFrame_;
        std::memcpy(buffer, bytes, taken);
        render_->ReleaseBuffer(frames, 0);
        return taken;
    }

    HANDLE RoomEvent() const override { return room_.get(); }

    bool Start() override {
        const HRESULT hr = client_->Start();
        return SUCCEEDED(hr) || hr == AUDCLNT_E_NOT_STOPPED;
    }

    bool Stop() override { return SUCCEEDED(client_->Stop()); }

    void Flush() override {
        // Reset refuses a running stream; a flush asked for while playing still drops
        // the buffer, and the stream plays on from the next write.
        if (client_->Reset() != AUDCLNT_E_NOT_STOPPED)
            return;
        client_->Stop();
        client_->Reset();
        client_->Start();
    }

    // The stream's own volume rather than the session's: every stream of the process
    // shares one session, and the add-video preview plays beside the wallpaper at a
    // volume of its own. The mixer's per-program slider stays the user's.
    void SetVolume(int volume) override {
        UINT32 channels = 0;
        if (FAILED(volume_->GetChannelCount(&channels)) || channels == 0)
            return;
        const std::vector<float> levels(channels, VolumeToLevel(volume));
        volume_->SetAllVolumes(channels, levels.data());
    }

    float Volume() const override {
        float level = 0.0f;
        if (FAILED(volume_->GetChannelVolume(0, &level)))
            return 0.0f;
        return level;
    }

    std::int64_t PlayedTime() const override {
        UINT64 position = 0;
        if (FAILED(clock_->GetPosition(&position, nullptr)))
            return -1;
        return ClockPositionToTime(position, clockFrequency_);
    }

  private:
    ComPtr<IAudioClient> client_;
    ComPtr<IAudioRenderClient> render_;
    ComPtr<IAudioStreamVolume> volume_;
    ComPtr<IAudioClock> clock_;
    UniqueHandle room_;
    int bytesPerFrame_ = 0;
    UINT32 bufferFrames_ = 0;
    UINT64 clockFrequency_ = 0;
};

}  // namespace

bool AudioOutput::DeviceFormat(AudioFormat* format) {
    const ComPtr<IAudioClient> client = DefaultDeviceClient();
    if (!client)
        return false;
    const UniqueCoTaskMem<WAVEFORMATEX> mix = MixFormat(client.get());
    return mix && AudioFormatOfWave(*mix.get(), format);
}

std::unique_ptr<AudioOutput> AudioOutput::Open(const AudioFormat& format) {
    WAVEFORMATEXTENSIBLE asked = {};
    if (!WaveOfAudioFormat(format, &asked))
        return nullptr;
    ComPtr<IAudioClient> client = DefaultDeviceClient();
    if (!client)
        return nullptr;
    // The mix format goes in as the device gave it (its speaker layout and valid bits
    // included); anything else is asked for and converted.
    const UniqueCoTaskMem<WAVEFORMATEX> mix = MixFormat(client.get());
    AudioFormat mixFormat;
    const bool isMix = mix && AudioFormatOfWave(*mix.get(), &mixFormat) && mixFormat == format;
    const WAVEFORMATEX* wave = isMix ? mix.get() : &asked.Format;
    // Event-driven: the device signals room once a period (10 ms), Wine's too.
    const DWORD flags = AUDCLNT_STREAMFLAGS_EVENTCALLBACK | (isMix ? 0 : kConvertFlags);
    if (FAILED(
            client->Initialize(AUDCLNT_SHAREMODE_SHARED, flags, kBufferDuration, 0, wave, nullptr)))
        return nullptr;
    UniqueHandle room(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!room.valid() || FAILED(client->SetEventHandle(room.get())))
        return nullptr;
    auto output =
        std::make_unique<DeviceOutput>(std::move(client), std::move(room), format.BytesPerFrame());
    if (!output->Connect())
        return nullptr;
    return output;
}
