#pragma once
// Changes pitch and keeps the duration: a phase vocoder (Hann windows, four-fold overlap)
// that measures each bin's true frequency from its phase advance, moves the bins by the
// pitch factor and resynthesises them with running phases. Latency is the FFT size minus
// one hop.
#include <memory>
#include <vector>

#include "DspUnit.h"
#include "Fft.h"

namespace tarn::mix::detail {

class PitchShiftUnit final : public DspUnit {
public:
    PitchShiftUnit();
    void SetFloat(int index, float value) override;
    bool Process(float* left, float* right, int n, bool silent) override;

private:
    static constexpr int kMaxSize = 4096;
    static constexpr int kOverlap = 4;

    struct Lane {
        std::vector<float> in, out, accumulator, lastPhase, sumPhase;
    };
    void Configure(int size);
    void Frame(Lane& lane);

    int size_ = 0;
    int hop_ = 0;
    int fill_ = 0;
    float pitch_ = 1.0f;
    float scale_ = 1.0f;
    std::unique_ptr<Fft> ffts_[5];  // 256 .. 4096
    const Fft* fft_ = nullptr;
    std::vector<float> window_;
    Lane lanes_[2];
    std::vector<float> re_, im_, magnitude_, bin_, synthMagnitude_, synthBin_;
    int quiet_ = 0;
};

}  // namespace tarn::mix::detail
