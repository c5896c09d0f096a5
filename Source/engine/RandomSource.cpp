#include "engine/RandomSource.h"

#include <array>
#include <cstddef>

RandomSource& RandomSource::For(Purpose purpose) {
    static std::array<RandomSource, static_cast<size_t>(Purpose::Count)> sources;
    return sources[static_cast<size_t>(purpose)];
}

float RandomSource::Unit() {
    // 24 bits: every value is exact in a float, and 1 is never reached.
    return static_cast<float>(engine() >> 8) / 16777216.0f;
}

int RandomSource::Below(int count) {
    if (count < 1) return 0;
    return static_cast<int>(std::uniform_int_distribution<int>(0, count - 1)(engine));
}
