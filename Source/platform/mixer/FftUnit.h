#pragma once
// Spectrum analysis. On the mixer side the unit only keeps the newest window of samples
// and, every 1024 frames, hands a copy to the main side through a triple buffer; the main
// side windows it and runs the FFT when the game asks for the spectrum.
#include <cstdint>
#include <memory>
#include <vector>

#include "DspUnit.h"
#include "Fft.h"
#include "TripleBuffer.h"
#include "mixer/Mixer.h"

namespace tarn::mix::detail {

class FftUnit final : public DspUnit {
public:
    static constexpr int kMaxWindow = 16384;

    struct Snapshot {
        int windowSize = 0;
        std::vector<float> frames[2];
    };

    FftUnit();
    void SetInt(int index, int value) override;
    bool Process(float* left, float* right, int n, bool silent) override;

    // Main thread: the newest snapshot, or null before the first whole window.
    const Snapshot* Latest();

private:
    void Take(const float* left, const float* right, int n);

    std::vector<float> history_[2];
    uint32_t write_ = 0;
    int window_ = 2048;
    int64_t taken_ = 0;
    int sinceSnapshot_ = 0;
    TripleBuffer<Snapshot> snapshots_;
};

// Main side: magnitudes of a snapshot with a window function.
class FftAnalysis {
public:
    const FftData& Analyse(const FftUnit::Snapshot* snapshot, int windowType);
    float DominantFrequency() const;

private:
    std::unique_ptr<Fft> fft_;
    std::vector<float> re_, im_, window_;
    std::vector<float> spectrum_[2];
    int windowType_ = -1;
    FftData data_;
};

}  // namespace tarn::mix::detail
