#pragma once
// The engine's sound: the system's default output device in WASAPI shared mode. The
// engine's sound thread writes decoded samples into the device's buffer and reads back
// how far the device has played, which is the clock the pictures follow.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>

struct AudioFormat {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;  // 32 for float samples; 16 or 32 for integer ones
    bool isFloat = false;
    int BytesPerFrame() const { return channels * bitsPerSample / 8; }
};

class AudioOutput {
  public:
    // The format the default device mixes in; false when the machine has no device.
    static bool DeviceFormat(AudioFormat* format);
    // The default device opened for `format`, stopped and empty; nullptr when there is
    // no device or it refuses the format.
    static std::unique_ptr<AudioOutput> Open(const AudioFormat& format);
    virtual ~AudioOutput() = default;

    // Copies as many whole frames of `bytes` as the device's buffer has room for;
    // returns how many bytes it took.
    virtual std::size_t Write(const std::uint8_t* bytes, std::size_t size) = 0;
    // Signalled whenever the device has taken sound and has room again: the feeding
    // thread waits on it instead of polling.
    virtual HANDLE RoomEvent() const = 0;
    virtual bool Start() = 0;
    virtual bool Stop() = 0;   // keeps what is buffered; Start goes on from there
    virtual void Flush() = 0;  // while stopped: drops what is buffered, clock back to 0
    virtual void SetVolume(int volume) = 0;  // 0-100, the same loudness curve as ever
    // How much sound the device has played since Open or the last Flush, in 100 ns
    // units; -1 when its clock cannot be read.
    virtual std::int64_t PlayedTime() const = 0;
};
