#pragma once
// The clock the engine's pictures follow: the sound device's clock while sound plays
// and that clock can be trusted, the system's clock otherwise, with no jump or stall
// where one takes over from the other. A plain rule over the times it is told: every
// time is in 100 ns units, `now` from the system's steady clock.
//
// Trusted means: for the last half second the reports kept a steady offset from the
// system clock (within 40 ms, taken afresh each second, so about 4 % of real speed),
// and the sound is not ahead of the pictures' time by more than 40 ms nor behind it by
// more than half a second. A device that stalls, races or drifts is dropped for the
// system clock once its reports stray 40 ms from that offset. The pictures never jump
// to the sound: they run up to a tenth faster or slower until they meet it, so media
// time never goes back and never stands still while running.
//
// The feeder fills the device whenever it has room, never paced by this clock: Wine's
// ALSA "null" device plays as fast as it is fed (four times real speed when kept full,
// which this rule rejects), and fed by this clock its clock would echo the pictures'
// own time back, which no rule can tell from a real device.
//
// Not thread-safe: the engine's sound thread reports and its picture thread asks under
// one lock. Within a run (between Start and the next Start) `now` must not go back.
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

  private:
    // Whether a report keeps the steady offset of the reports before it; a report that
    // does not starts a new steady run.
    bool KeepsSteady(std::int64_t now, std::int64_t offset);
    void ForgetReports();
    // Media time goes on from where it is now at real speed.
    void Rebase(std::int64_t now);
    void StopFollowing(std::int64_t now);

    bool running_ = false;
    bool followsAudio_ = false;
    // Media time is anchorMedia_ at anchorNow_, then runs at real speed while running,
    // absorbing correction_ (the sound's lead, negative for a lag) at a tenth of it.
    std::int64_t anchorNow_ = 0;
    std::int64_t anchorMedia_ = 0;
    std::int64_t correction_ = 0;
    // The current steady run of reports: the offset (sound time - now) they keep, since
    // when that offset was taken, and since when the run has lasted.
    bool steadyRun_ = false;
    std::int64_t steadyOffset_ = 0;
    std::int64_t offsetTakenAt_ = 0;
    std::int64_t steadySince_ = 0;
};
