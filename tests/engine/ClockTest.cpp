/*
 * Drives Clock by hand and checks which deltas reach total and which instance CurrentClock
 * returns. Init clears total and makes the clock current; the first Update after it only sets
 * started, so its delta is dropped.
 */
#include "engine/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, FirstUpdateAfterResetAddsNothingAndPauseStopsIt) {
    Clock clock;
    clock.total = 42.0;
    clock.started = true;
    clock.Init();
    EXPECT_EQ(CurrentClock(), &clock);
    EXPECT_EQ(clock.total, 0.0);

    clock.Update(0.5f);  // only starts the clock
    EXPECT_EQ(clock.total, 0.0);
    EXPECT_TRUE(clock.started);
    clock.Update(0.25f);
    EXPECT_DOUBLE_EQ(clock.total, 0.25);

    clock.paused = true;
    clock.Update(1.0f);
    EXPECT_DOUBLE_EQ(clock.total, 0.25);
    clock.paused = false;
    clock.Update(0.5f);
    // 0.25 + 0.5: the 1.0 passed while paused is lost, not added later.
    EXPECT_DOUBLE_EQ(clock.total, 0.75);
}

TEST(Clock, ResetWhilePausedStartsOnFirstPausedUpdate) {
    Clock clock;
    clock.Init();
    clock.paused = true;
    clock.Update(1.0f);
    EXPECT_TRUE(clock.started);
    clock.paused = false;
    clock.Update(0.5f);  // already started, so this counts
    EXPECT_DOUBLE_EQ(clock.total, 0.5);
}

TEST(Clock, LastResetClockIsCurrentAndADeletedOneIsForgotten) {
    auto* first = new Clock();
    first->Init();
    Clock second;
    second.Init();
    EXPECT_EQ(CurrentClock(), &second);
    first->Init();
    EXPECT_EQ(CurrentClock(), first);
    // Deleting the current clock leaves null; it does not fall back to second, which is still
    // alive.
    delete first;
    EXPECT_EQ(CurrentClock(), nullptr);
}

}  // namespace
