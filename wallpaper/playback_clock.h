#pragma once
// The clock the engine's pictures follow: the sound device's clock while sound plays
// and that clock can be trusted, the system's clock otherwise, with no jump or stall
// where one takes over from the other. A plain rule over the times it is told: every
// time is in 100 ns units, `now` from the system's steady clock.
#include <cstdint>

class PlaybackClock {
  public:
    // Starts (or restarts, after a seek) at media time `mediaTime`, running.
    void Start(std::int64_t now, std::int64_t mediaTime);
    void Pause(std::int64_t now);
    void Resume(std::int64_t now);
    bool Running() const;

    // The sound device says that the sound heard now lies at `audioMediaTime`.
    void ReportAudio(std::int64_t now, std::int64_t audioMediaTime);
    // No sound any more (the device failed, the sound stream ended or never was).
    void AudioGone(std::int64_t now);

    std::int64_t MediaTime(std::int64_t now) const;
    bool FollowsAudio() const;
};
