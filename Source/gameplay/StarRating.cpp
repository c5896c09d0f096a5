/*
 * Turns par times into seconds, ranks a finish time against them and cuts times into parts for
 * display.
 */
#include "gameplay/StarRating.h"

#include <cmath>
#include <cstdio>

float ParSeconds(const ParTime& par) { return par.minutes * 60.0f + par.seconds + par.milliseconds / 1000.0f; }

// The tests run from fastest to slowest and expect p1 <= p2 <= p3. With p2 = 60 and p3 = 90 the
// middle is 75, so 74.9 gives 3 and 75 gives 2.
int StarRating(float time, float p1, float p2, float p3) {
    if (time < p1) return 6;
    if (time < (p1 + p2) / 2.0f) return 5;
    if (time < p2) return 4;
    if (time < (p2 + p3) / 2.0f) return 3;
    if (time <= p3) return 2;
    return 1;
}

int StarRating(float time, const ParTimes& pars) {
    return StarRating(time, ParSeconds(pars[0]), ParSeconds(pars[1]), ParSeconds(pars[2]));
}

float NextParTime(float time, float p1, float p2, float p3) {
    // Strictly slower: a time equal to P3 has met it and aims at P2.
    if (time > p3) return p3;
    if (time > p2) return p2;
    return p1;
}

std::string FormatTime(int minutes, int seconds, int milliseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02i:%02i:%03i", minutes, seconds, milliseconds);
    return text;
}

namespace {

struct TimeParts {
    int minutes, seconds, milliseconds;
};

// For 83.5 the parts are 1, 83 % 60 = 23 and 500. Milliseconds are cut off, not rounded, so a
// non-negative time never shows 1000.
TimeParts SplitTime(float time) {
    const float whole = std::floor(time);
    return {static_cast<int>(time / 60.0f), static_cast<int>(whole) % 60, static_cast<int>((time - whole) * 1000.0f)};
}

}  // namespace

std::string FormatTime(float time) {
    const TimeParts parts = SplitTime(time);
    return FormatTime(parts.minutes, parts.seconds, parts.milliseconds);
}

std::string FormatReadableTime(float time) {
    const TimeParts parts = SplitTime(time);
    char text[32];
    std::snprintf(text, sizeof text, "%02i:%02i.%03i", parts.minutes, parts.seconds, parts.milliseconds);
    return text;
}
