#pragma once
// a x b + c rounded once, as the GPU's fused multiply-add does, with the same bits on every
// system: MinGW's std::fma for floats rounds twice in many cases, so the CPU-built draw list
// would differ from the shader's by a pixel there.
#include <bit>
#include <cmath>
#include <cstdint>

inline float FusedMultiplyAdd(float a, float b, float c) {
    // The product of two floats is exact in a double; the sum is rounded to odd (its error
    // kept in the last bit), and a double rounded to odd rounds to the correct float.
    const double product = static_cast<double>(a) * static_cast<double>(b);
    const double sum = product + static_cast<double>(c);
    const double partner = sum - product;
    const double error = (product - (sum - partner)) + (static_cast<double>(c) - partner);
    if (error == 0.0 || !std::isfinite(sum)) return static_cast<float>(sum);
    uint64_t bits = std::bit_cast<uint64_t>(sum);
    // An even last bit means the sum was rounded to it: step one unit toward the exact value.
    if ((bits & 1u) == 0) bits += (sum > 0.0) == (error > 0.0) ? 1u : ~uint64_t{0};
    return static_cast<float>(std::bit_cast<double>(bits));
}
