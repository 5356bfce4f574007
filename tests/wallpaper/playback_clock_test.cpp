#include "wallpaper/playback_clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr std::int64_t kMs = 10'000;

enum class Act { Start, Pause, Resume, Report, Gone, Look };

// At `nowMs` do `act` (Start's media time or Report's sound time in `valueMs`), then
// the clock must say `mediaMs` and whether it follows the sound.
struct Step {
    std::int64_t nowMs;
    Act act;
    std::int64_t valueMs;
    std::int64_t mediaMs;
    bool followsAudio;
};

void Apply(PlaybackClock& clock, const Step& step) {
    const std::int64_t now = step.nowMs * kMs;
    switch (step.act) {
        case Act::Start:
            clock.Start(now, step.valueMs * kMs);
            break;
        case Act::Pause:
            clock.Pause(now);
            break;
        case Act::Resume:
            clock.Resume(now);
            break;
        case Act::Report:
            clock.ReportAudio(now, step.valueMs * kMs);
            break;
        case Act::Gone:
            clock.AudioGone(now);
            break;
        case Act::Look:
            break;
    }
}

void Walk(PlaybackClock& clock, const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        Apply(clock, step);
        EXPECT_EQ(clock.MediaTime(step.nowMs * kMs), step.mediaMs * kMs)
            << "step " << i << " at " << step.nowMs << " ms";
        EXPECT_EQ(clock.FollowsAudio(), step.followsAudio)
            << "step " << i << " at " << step.nowMs << " ms";
    }
}

// Started at 0 beside a device heard `latencyMs` late that reports every 100 ms up to
// `untilMs` (followed from 500 ms on, once its reports have settled), then `then`.
std::vector<Step> AfterSteadyDevice(std::int64_t untilMs, std::int64_t latencyMs,
                                    const std::vector<Step>& then) {
    std::vector<Step> steps = {{0, Act::Start, 0, 0, false}};
    for (std::int64_t t = 0; t <= untilMs; t += 100)
        steps.push_back({t, Act::Report, t - latencyMs, t, t >= 500});
    steps.insert(steps.end(), then.begin(), then.end());
    return steps;
}

TEST(PlaybackClock, RunsOnTheSystemClockWithoutSound) {
    PlaybackClock clock;
    EXPECT_FALSE(clock.Running());
    Walk(clock, {
                    {1000, Act::Start, 5000, 5000, false},
                    {1100, Act::Look, 0, 5100, false},
                    {1200, Act::Pause, 0, 5200, false},
                    {1700, Act::Look, 0, 5200, false},  // paused: held
                    {1800, Act::Pause, 0, 5200, false},
                    {1900, Act::Resume, 0, 5200, false},
                    {2000, Act::Resume, 0, 5300, false},  // a second Resume changes nothing
                    {2500, Act::Start, 100, 100, false},  // a seek back
                    {2600, Act::Gone, 0, 200, false},
                    {2000, Act::Look, 0, 100, false},  // a `now` from before the seek
                });
    EXPECT_TRUE(clock.Running());
}

TEST(PlaybackClock, FollowsASteadyDeviceOnceSettledAndMeetsItGradually) {
    PlaybackClock clock;
    // Heard 50 ms late; followed from 500 ms, then the pictures run at 0.9 of real speed
    // until they meet the sound, 500 ms later.
    Walk(clock, AfterSteadyDevice(400, 50,
                                  {
                                      {500, Act::Report, 450, 500, true},
                                      {600, Act::Look, 0, 590, true},
                                      {600, Act::Report, 550, 590, true},
                                      {800, Act::Look, 0, 770, true},
                                      {1000, Act::Look, 0, 950, true},
                                      {1200, Act::Look, 0, 1150, true},
                                      {1200, Act::Report, 1150, 1150, true},
                                      {1300, Act::Report, 1250, 1250, true},
                                  }));
}

TEST(PlaybackClock, DropsADeviceThatStallsRacesDriftsOrJumps) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Each case starts at 0, with a device followed at 0 latency from 500 ms on.
    const Case cases[] = {
        {"stalls: dropped once it is 40 ms off, the pictures run on",
         {{600, Act::Report, 600, 600, true},
          {620, Act::Report, 600, 620, true},
          {650, Act::Report, 600, 647, false},  // 3 ms of the lag were being met
          {700, Act::Report, 600, 697, false},
          {800, Act::Look, 0, 797, false}}},
        {"runs ahead four times as fast (Wine's null device, fed greedily)",
         {{610, Act::Report, 640, 610, true},
          {620, Act::Report, 680, 621, false},
          {630, Act::Report, 720, 631, false},
          {640, Act::Report, 760, 641, false},
          {1500, Act::Report, 4200, 1501, false}}},
        {"drifts 5 % fast: followed until it is 40 ms off the offset taken at 1 s",
         {{1000, Act::Report, 1025, 1000, true},
          {1500, Act::Report, 1550, 1525, true},
          {1900, Act::Report, 1970, 1950, false},
          {2000, Act::Look, 0, 2050, false}}},
        {"jumps 45 ms ahead",
         {{600, Act::Report, 630, 600, true}, {700, Act::Report, 745, 710, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaybackClock clock;
        Walk(clock, AfterSteadyDevice(500, 0, c.steps));
    }
}

TEST(PlaybackClock, NeverFollowsADeviceItCannotBelieve) {
    struct Case {
        const char* name;
        std::function<std::int64_t(std::int64_t)> soundAt;  // ms -> ms
    };
    const Case cases[] = {
        // Wine's null device fed as it asks: 40 ms of sound every 10 ms period.
        {"four times real speed", [](std::int64_t t) { return 4 * t; }},
        // Wine's null device fed at real speed, 200 ms ahead: it swallows the lead at once.
        {"a burst, then 180 ms ahead", [](std::int64_t t) { return t < 50 ? 4 * t : t + 180; }},
        {"two thirds of real speed", [](std::int64_t t) { return t * 2 / 3; }},
        {"steady but 600 ms behind", [](std::int64_t t) { return t - 600; }},
        {"stuck", [](std::int64_t) { return 0; }},
    };
    for (const Case& c : cases) {
        PlaybackClock clock;
        clock.Start(0, 0);
        for (std::int64_t t = 0; t <= 3000; t += 10) {
            clock.ReportAudio(t * kMs, c.soundAt(t) * kMs);
            ASSERT_FALSE(clock.FollowsAudio()) << c.name << " at " << t << " ms";
            ASSERT_EQ(clock.MediaTime(t * kMs), t * kMs) << c.name << " at " << t << " ms";
        }
    }
}

TEST(PlaybackClock, HoldsWhilePausedAndRejudgesTheDeviceAfter) {
    PlaybackClock clock;
    Walk(clock,
         AfterSteadyDevice(
             500, 0,
             {
                 {600, Act::Report, 560, 600, true},  // 40 ms late: met at a tenth of real speed
                 {700, Act::Pause, 0, 690, false},
                 {800, Act::Report, 660, 690, false},  // the device drains what it held: ignored
                 {2000, Act::Look, 0, 690, false},
                 {2000, Act::Resume, 0, 690, false},
                 {2100, Act::Report, 760, 790, false},  // 30 ms behind, judged afresh
                 {2400, Act::Report, 1060, 1090, false},
                 {2600, Act::Report, 1260, 1290, true},
                 {2700, Act::Look, 0, 1380, true},
                 {2700, Act::Gone, 0, 1380, false},  // the sound ends: real speed from here
                 {2800, Act::Look, 0, 1480, false},
                 {2800, Act::Report, 1480, 1480, false},  // a report after the end starts over
             }));
}

TEST(PlaybackClock, StartAfterASeekLeavesTheDeviceAndSetsTheTime) {
    PlaybackClock clock;
    Walk(clock, AfterSteadyDevice(600, 0,
                                  {
                                      {650, Act::Start, 30000, 30000, false},
                                      {700, Act::Report, 30000, 30050, false},
                                      {1250, Act::Report, 30550, 30600,
                                       true},  // 50 ms behind after the seek's refill
                                      {1350, Act::Look, 0, 30690, true},
                                  }));
}

// Whatever the device does, running media time rises at 0.9 to 1.1 of real speed and
// never jumps: a device that wanders, stalls, comes back late and races.
TEST(PlaybackClock, MediaTimeNeverJumpsStallsOrGoesBack) {
    const auto sound = [](std::int64_t t) -> std::int64_t {
        const std::int64_t jitter = (t * 7919) % 23 - 11;
        if (t < 2000)
            return t - 30 + jitter;
        if (t < 2300)
            return 1970;  // stall
        if (t < 4000)
            return t - 330 + jitter;  // back, late
        return 4 * t - 12330;         // races
    };
    PlaybackClock clock;
    clock.Start(0, 0);
    std::int64_t previous = 0;
    for (std::int64_t t = 1; t <= 6000; ++t) {
        if (t % 10 == 0)
            clock.ReportAudio(t * kMs, sound(t) * kMs);
        const std::int64_t media = clock.MediaTime(t * kMs);
        ASSERT_GE(media - previous, kMs * 9 / 10 - 1) << "at " << t << " ms";
        ASSERT_LE(media - previous, kMs * 11 / 10 + 1) << "at " << t << " ms";
        previous = media;
    }
}

}  // namespace
