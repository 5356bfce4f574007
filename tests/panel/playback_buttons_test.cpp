/*
 * Checks the previous and next buttons against the shared library store and the wallpaper player.
 * The first test moves g_currentIndex through PreviousIndex alone; the fixture creates the player
 * with no window, fills g_videoPaths and the two counters, calls a click handler and reads the
 * player's state. TearDown clears every global it touched so tests do not depend on their order.
 */
#include "panel/playback_buttons.h"

#include <gtest/gtest.h>

#include "library/library_store.h"
#include "support/test_media.h"
#include "wallpaper/wallpaper_player.h"

namespace {

struct StepCase {
    int count;
    int current;
    int expected;
};

TEST(PreviousIndex, StepsBackAndWrapsFromTheFirstToTheLast) {
    // Rows are count, current, expected.
    const StepCase cases[] = {
        {3, 2, 1}, {3, 1, 3}, {3, 3, 2}, {0, 1, 0},  // empty store: a position that names no entry
        {2, 5, 4},  // left past the count by a delete: stepped down, not clamped
    };
    for (const StepCase& c : cases) {
        g_entryCount = c.count;
        g_currentIndex = c.current;
        EXPECT_EQ(PreviousIndex(), c.expected) << c.count << " entries, at " << c.current;
        EXPECT_EQ(g_currentIndex, c.expected) << c.count << " entries, at " << c.current;
    }
    g_entryCount = 0;
    g_currentIndex = 0;
}

// The buttons against a real engine without a window: what they open shows in its state.
class PlaybackButtons : public testing::Test {
  protected:
    void SetUp() override {
        ClearStore();
        // A zero return means the player could not be created, and the test stops.
        ASSERT_NE(g_player.Create(nullptr, 0, 0, 0, 0), 0);
    }
    void TearDown() override {
        g_player.Destroy();
        g_engine = 0;
        ClearStore();
        g_entryCount = 0;
        g_currentIndex = 0;
    }
    // Adds the same clip count times, so any position from 1 to count names a playable path.
    void Store(int count, int current) {
        for (int i = 0; i < count; ++i)
            g_videoPaths.push_back(TestMediaPath("red-1s.mp4"));
        g_entryCount = count;
        g_currentIndex = current;
    }
};

// Next in an empty store lands on 1 and previous from 5 of 2 lands on 4; neither names an entry,
// so the player must stay closed.
TEST_F(PlaybackButtons, StepsThatNameNoEntryOpenNothing) {
    struct Case {
        const char* what;
        int count;
        int current;
        void (*click)();
    } const cases[] = {
        {"previous, empty store", 0, 1, &OnPreviousClicked},
        {"next, empty store", 0, 1, &OnNextClicked},
        {"previous, past the count", 2, 5, &OnPreviousClicked},
    };
    for (const Case& c : cases) {
        ClearStore();
        Store(c.count, c.current);
        c.click();
        EXPECT_EQ(g_player.GetState(), kEngineClosed) << c.what;
    }
}

TEST_F(PlaybackButtons, StepsThatNameAnEntryPlayIt) {
    // Skipped when the clips were not built.
    if (!TestMediaExists("red-1s.mp4"))
        GTEST_SKIP() << "no test clips";
    Store(2, 1);
    // From 1 of 2, next goes to 2 and that entry starts playing.
    OnNextClicked();
    EXPECT_EQ(g_currentIndex, 2);
    EXPECT_EQ(g_player.GetState(), kEnginePlaying);
}

}  // namespace
