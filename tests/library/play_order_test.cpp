// The play order's steps: the rules over plain numbers, and the store's index moved
// by them.
#include <gtest/gtest.h>

#include "library/library_store.h"

namespace {

// One row checked both ways: from current among count entries, the expected next and previous
// positions.
struct StepCase {
    const char* what;
    int current;
    int count;
    int next;
    int previous;
};

// Positions are 1-based and wrap: next after the last is 1, previous from 1 is count. From 0 next
// gives 1 and previous gives count; above count next still gives 1 and previous subtracts one, so
// 5 of 3 steps to 4; an empty library gives 1 and 0.
const StepCase kSteps[] = {
    {"first of three", 1, 3, 2, 3},
    {"middle of three", 2, 3, 3, 1},
    {"last of three: next wraps", 3, 3, 1, 2},
    {"one video loops", 1, 1, 1, 1},
    {"before start-up set it", 0, 3, 1, 3},
    {"past the end after a delete: next wraps, previous steps down", 5, 3, 1, 4},
    {"empty library: positions that name no entry", 1, 0, 1, 0},
};

TEST(PlayOrder, StepsForwardAndBackWithWrapAround) {
    for (const StepCase& c : kSteps) {
        EXPECT_EQ(NextPosition(c.current, c.count), c.next) << c.what;
        EXPECT_EQ(PreviousPosition(c.current, c.count), c.previous) << c.what;
    }
}

// The index forms also store their result in g_currentIndex; the index is set again before the
// backward step so both start from the row's position.
TEST(PlayOrder, IndexStepsMoveTheEntryNowPlaying) {
    for (const StepCase& c : kSteps) {
        g_entryCount = c.count;
        SetCurrentIndex(c.current);
        EXPECT_EQ(NextIndex(), c.next) << c.what;
        EXPECT_EQ(g_currentIndex, c.next) << c.what;
        SetCurrentIndex(c.current);
        EXPECT_EQ(PreviousIndex(), c.previous) << c.what;
        EXPECT_EQ(g_currentIndex, c.previous) << c.what;
    }
    // Leaves the shared store empty for later tests.
    g_entryCount = 0;
    SetCurrentIndex(0);
}

}  // namespace
