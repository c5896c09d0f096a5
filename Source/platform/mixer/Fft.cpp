/*
 * Computes a complex FFT of power-of-two size in place. The constructor builds the bit-reversal
 * order and the cosine and sine tables for one size, and both directions then share the same loop,
 * which differs only in the sign of the sine. A run changes nothing but the caller's two arrays,
 * which must hold size_ floats each.
 */
#include "Fft.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace tarn::mix::detail {

Fft::Fft(int size) : size_(size), reversed_(static_cast<size_t>(size)), cos_(static_cast<size_t>(size / 2)),
                     sin_(static_cast<size_t>(size / 2)) {
    int bits = 0;
    while ((1 << bits) < size) {
        ++bits;
    }
    // Mirrors the low bits of i: for size 8, index 3 (011) maps to 6 (110).
    for (int i = 0; i < size; ++i) {
        int r = 0;
        for (int b = 0; b < bits; ++b) {
            r |= ((i >> b) & 1) << (bits - 1 - b);
        }
        reversed_[static_cast<size_t>(i)] = r;
    }
    for (int k = 0; k < size / 2; ++k) {
        const double a = 2.0 * std::numbers::pi * k / size;
        cos_[static_cast<size_t>(k)] = static_cast<float>(std::cos(a));
        sin_[static_cast<size_t>(k)] = static_cast<float>(std::sin(a));
    }
}

void Fft::Forward(float* re, float* im) const { Run(re, im, -1.0f); }

void Fft::Inverse(float* re, float* im) const { Run(re, im, 1.0f); }

void Fft::Run(float* re, float* im, float sign) const {
    for (int i = 0; i < size_; ++i) {
        const int r = reversed_[static_cast<size_t>(i)];
        // Swaps each pair once; without this test the visit to r would undo the swap made at i.
        if (r > i) {
            std::swap(re[i], re[r]);
            std::swap(im[i], im[r]);
        }
    }
    for (int length = 2; length <= size_; length <<= 1) {
        const int halfLength = length / 2;
        // Shorter butterflies stride through the same table: for size 8 and length 4 the step is
        // 2, so k = 1 reads entry 2, a quarter turn.
        const int step = size_ / length;
        for (int start = 0; start < size_; start += length) {
            for (int k = 0; k < halfLength; ++k) {
                const float wr = cos_[static_cast<size_t>(k * step)];
                const float wi = sign * sin_[static_cast<size_t>(k * step)];
                const int a = start + k;
                const int b = a + halfLength;
                const float tr = re[b] * wr - im[b] * wi;
                const float ti = re[b] * wi + im[b] * wr;
                re[b] = re[a] - tr;
                im[b] = im[a] - ti;
                re[a] += tr;
                im[a] += ti;
            }
        }
    }
}

}  // namespace tarn::mix::detail
