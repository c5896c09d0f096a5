#pragma once
// Band-limited interpolation with a Kaiser-windowed sinc. Below a rate of 1 the kernel is
// read from a polyphase table; above 1 it is stretched by the rate so that its cut-off
// falls below the output's Nyquist frequency, which keeps raised pitches from aliasing.
#include <vector>

namespace tarn::mix::detail {

class SincKernel {
public:
    // half: taps on each side; phases: table rows per frame; cutoff: fraction of Nyquist.
    SincKernel(int half, int phases, double cutoff, double beta);

    // The two kernels the mixer uses: voices (rate changes) and file-rate conversion.
    static const SincKernel& Voice();
    static const SincKernel& Convert();

    // Frames needed on each side of the position at this rate.
    int Reach(double rate) const;

    // Value at x[0] + frac (0 <= frac < 1) for a signal read at `rate` source frames per
    // output frame. x must be valid from x[1 - Reach(rate)] to x[Reach(rate)].
    float At(const float* x, double frac, double rate) const;
    // Both channels of a stereo signal at once.
    void At2(const float* x0, const float* x1, double frac, double rate, float* y0, float* y1) const;

private:
    float Fine(double distance) const;  // kernel value at a distance in frames, |d| < half

    int half_;
    int phases_;
    std::vector<float> poly_;  // (phases + 1) rows of 2 * half taps
    std::vector<float> fine_;  // the kernel every 1/phases frame over [-half, half]
};

}  // namespace tarn::mix::detail
