#include "wallpaper/playback_index.h"

#include <gtest/gtest.h>

#include "library/library_store.h"

namespace {

TEST(NextIndex, StepsAndWrapsToTheFirstEntry) {
    struct Case {
        int current;
        int count;
        int next;
    };
    const Case cases[] = {
        {1, 3, 2}, {2, 3, 3}, {3, 3, 1},  // wraps after the last
        {1, 1, 1},                        // one video loops
        {0, 3, 1},                        // before start-up set it
        {5, 3, 1},                        // left past the end by a delete
        {1, 0, 1},                        // empty library: callers check the count
    };
    for (const Case& c : cases) {
        g_currentIndex = c.current;
        g_entryCount = c.count;
        EXPECT_EQ(NextIndex(), c.next) << c.current << " of " << c.count;
        EXPECT_EQ(g_currentIndex, c.next);
    }
    g_currentIndex = 0;
    g_entryCount = 0;
}

}  // namespace
