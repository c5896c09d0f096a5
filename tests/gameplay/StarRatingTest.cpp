// The half-star rating at and around each boundary, the next par, and the time text.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/StarRating.h"

namespace {

struct RatingCase {
    float time;
    int rating;
};

TEST(StarRatingTest, EachBoundaryRatesAsTheTableGivesIt) {
    // P1 20 s, P2 30 s, P3 50 s: the middles are 25 and 40.
    constexpr float p1 = 20.0f, p2 = 30.0f, p3 = 50.0f;
    const RatingCase cases[] = {
        {0.0f, 6},
        {std::nextafter(p1, 0.0f), 6},
        {p1, 5},  // exactly P1 is not under it
        {std::nextafter(25.0f, 0.0f), 5},
        {25.0f, 4},
        {std::nextafter(p2, 0.0f), 4},
        {p2, 3},
        {std::nextafter(40.0f, 0.0f), 3},
        {40.0f, 2},
        {p3, 2},  // exactly P3 still earns one star
        {std::nextafter(p3, 100.0f), 1},
        {1000.0f, 1},
    };
    for (const RatingCase& c : cases) EXPECT_EQ(StarRating(c.time, p1, p2, p3), c.rating) << "time " << c.time;
}

TEST(StarRatingTest, ParTimesAreMinutesSecondsAndMillisecondsAndRateTheSame) {
    const ParTimes pars{{{0, 17, 500}, {1, 2, 0}, {2, 0, 250}}};
    EXPECT_FLOAT_EQ(ParSeconds(pars[0]), 17.5f);
    EXPECT_FLOAT_EQ(ParSeconds(pars[1]), 62.0f);
    EXPECT_FLOAT_EQ(ParSeconds(pars[2]), 120.25f);
    EXPECT_EQ(StarRating(17.5f, pars), 5);
    EXPECT_EQ(StarRating(17.4f, pars), 6);
    EXPECT_EQ(StarRating(120.25f, pars), 2);
    // Without par times every run rates half a star, and nothing divides by them.
    EXPECT_EQ(StarRating(12.0f, ParTimes{}), 1);
}

TEST(StarRatingTest, TheNextParIsTheSlowestOneTheRunDidNotBeat) {
    const RatingCase cases[] = {{10.0f, 20}, {20.0f, 20}, {20.5f, 20}, {30.0f, 20}, {30.5f, 30}, {50.0f, 30}, {60.0f, 50}};
    for (const RatingCase& c : cases) {
        EXPECT_FLOAT_EQ(NextParTime(c.time, 20.0f, 30.0f, 50.0f), static_cast<float>(c.rating)) << "time " << c.time;
    }
}

TEST(StarRatingTest, TimesReadMinutesSecondsAndMilliseconds) {
    EXPECT_EQ(FormatTime(3, 7, 9), "03:07:009");
    const struct {
        float time;
        const char* shown;     // the clock, the level select and the results
        const char* readable;  // elsewhere: a point before the milliseconds
    } cases[] = {
        {0.0f, "00:00:000", "00:00.000"},
        {17.5f, "00:17:500", "00:17.500"},
        {75.25f, "01:15:250", "01:15.250"},
        {600.125f, "10:00:125", "10:00.125"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatTime(c.time), c.shown) << c.time;
        EXPECT_EQ(FormatReadableTime(c.time), c.readable) << c.time;
    }
}

}  // namespace
