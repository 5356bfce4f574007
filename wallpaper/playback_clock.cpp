#include "wallpaper/playback_clock.h"

#include <algorithm>

namespace {

constexpr std::int64_t kMs = 10'000;

// How far reports may wander from a steady offset: a device's position moves in steps
// of its period (10 ms; some USB and Bluetooth devices 20-30 ms), and the engine reads
// it a little before or after it reads `now`.
constexpr std::int64_t kJitter = 40 * kMs;
// The steady offset is taken afresh each second, so a device some parts per million off
// the system clock is followed for ever, while one that drifts more than kJitter within
// a second is dropped.
constexpr std::int64_t kRetakeOffset = 1000 * kMs;
// How long reports must keep steady before the pictures follow them. It also waits out
// the start of a device that swallows its first buffer at once: Wine's ALSA "null"
// device takes a quarter-second buffer within 50 ms, then 40 ms of sound every 10 ms
// period for as long as it is fed (four times real speed), so with a greedy feeder it
// never keeps steady at all.
constexpr std::int64_t kSettle = 500 * kMs;
// Sound cannot be heard before its time: a clock ahead of the pictures belongs to a
// device that consumes faster than it plays, as Wine's null device does when it is fed
// at real speed with some lead (its clock then runs that lead ahead of real time).
constexpr std::int64_t kMaxLead = 40 * kMs;
// A device this far behind (a stall it came back from) would take the pictures five
// seconds of slow motion to meet; the system clock keeps them going instead.
constexpr std::int64_t kMaxLag = 500 * kMs;
// Differences are absorbed at a tenth of real speed: no jump, no stall.
constexpr std::int64_t kSlewDivisor = 10;

std::int64_t Distance(std::int64_t a, std::int64_t b) {
    return a > b ? a - b : b - a;
}

}  // namespace

void PlaybackClock::Start(std::int64_t now, std::int64_t mediaTime) {
    running_ = true;
    followsAudio_ = false;
    anchorNow_ = now;
    anchorMedia_ = mediaTime;
    correction_ = 0;
    ForgetReports();
}

void PlaybackClock::Pause(std::int64_t now) {
    if (!running_)
        return;
    Rebase(now);
    running_ = false;
    followsAudio_ = false;
    // The offset of the sound to the system clock changes by the length of the pause:
    // reports from before it say nothing about the device after it.
    ForgetReports();
}

void PlaybackClock::Resume(std::int64_t now) {
    if (running_)
        return;
    anchorNow_ = now;
    running_ = true;
}

bool PlaybackClock::Running() const {
    return running_;
}

void PlaybackClock::ReportAudio(std::int64_t now, std::int64_t audioMediaTime) {
    if (!running_)
        return;
    if (!KeepsSteady(now, audioMediaTime - now)) {
        StopFollowing(now);
        return;
    }
    const std::int64_t media = MediaTime(now);
    const std::int64_t lead = audioMediaTime - media;
    if (now - steadySince_ < kSettle || lead > kMaxLead || lead < -kMaxLag) {
        StopFollowing(now);
        return;
    }
    anchorNow_ = now;
    anchorMedia_ = media;
    correction_ = lead;
    followsAudio_ = true;
}

void PlaybackClock::AudioGone(std::int64_t now) {
    StopFollowing(now);
    ForgetReports();
}

std::int64_t PlaybackClock::MediaTime(std::int64_t now) const {
    if (!running_)
        return anchorMedia_;
    // A `now` older than the anchor (a report came in between) answers the anchor.
    const std::int64_t elapsed = std::max<std::int64_t>(0, now - anchorNow_);
    const std::int64_t slew = elapsed / kSlewDivisor;
    return anchorMedia_ + elapsed + std::clamp(correction_, -slew, slew);
}

bool PlaybackClock::FollowsAudio() const {
    return followsAudio_;
}

bool PlaybackClock::KeepsSteady(std::int64_t now, std::int64_t offset) {
    if (!steadyRun_ || Distance(offset, steadyOffset_) > kJitter) {
        steadyRun_ = true;
        steadyOffset_ = offset;
        offsetTakenAt_ = now;
        steadySince_ = now;
        return false;
    }
    if (now - offsetTakenAt_ >= kRetakeOffset) {
        steadyOffset_ = offset;
        offsetTakenAt_ = now;
    }
    return true;
}

void PlaybackClock::ForgetReports() {
    steadyRun_ = false;
}

void PlaybackClock::Rebase(std::int64_t now) {
    anchorMedia_ = MediaTime(now);
    anchorNow_ = now;
    correction_ = 0;
}

void PlaybackClock::StopFollowing(std::int64_t now) {
    if (!followsAudio_)
        return;
    Rebase(now);
    followsAudio_ = false;
}
