#pragma once
// The engine's sound: the system's default output device in WASAPI shared mode. The
// engine's sound thread writes decoded samples into the device's buffer and reads back
// how far the device has played, which is the clock the pictures follow.
//
// COM must be initialised on the thread that calls DeviceFormat or Open; the engine's
// sound thread joins the multithreaded apartment and does both there. WASAPI's objects
// are free-threaded and this object keeps no state of its own after Open, so SetVolume
// and PlayedTime may also come from another thread while the sound thread writes.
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
    bool operator==(const AudioFormat&) const = default;
};

class AudioOutput {
  public:
    // The format the default device mixes in; false when the machine has no device.
    static bool DeviceFormat(AudioFormat* format);
    // The default device opened for `format`, stopped and empty; nullptr when there is
    // no device or it refuses the format. A format other than the mix format is
    // converted by the system where it offers that (Windows 8 and later); Windows 7
    // refuses it, and the caller then asks for DeviceFormat's format instead.
    static std::unique_ptr<AudioOutput> Open(const AudioFormat& format);
    virtual ~AudioOutput() = default;

    // Copies as many whole frames of `bytes` as the device's buffer has room for;
    // returns how many bytes it took. Writing while stopped fills the buffer before
    // Start. The buffer holds about a quarter of a second.
    virtual std::size_t Write(const std::uint8_t* bytes, std::size_t size) = 0;
    // Signalled whenever the device has taken sound and has room again: the feeding
    // thread waits on it instead of polling. Windows leaves it quiet while the device is
    // stopped (Wine goes on signalling it once a period) and after the device is gone
    // (unplugged), so wait on it beside a stop event or with a timeout, never alone.
    virtual HANDLE RoomEvent() const = 0;
    virtual bool Start() = 0;
    virtual bool Stop() = 0;   // keeps what is buffered; Start goes on from there
    virtual void Flush() = 0;  // while stopped: drops what is buffered, clock back to 0
    virtual void SetVolume(int volume) = 0;  // 0-100, the same loudness curve as ever
    // The level this stream plays at, read back from the device: 0 silent .. 1 full.
    virtual float Volume() const = 0;
    // How much sound the device has played since Open or the last Flush, in 100 ns
    // units; -1 when its clock cannot be read (the device is gone).
    virtual std::int64_t PlayedTime() const = 0;
};
