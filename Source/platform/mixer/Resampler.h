#pragma once
// Converts a planar stream of frames at a file's rate to the output rate, block by block.
// Output frame k is the source at k * sourceRate / 48000 exactly, so a long stream does not
// drift. Frames before the first one count as silence.
#include <cstdint>
#include <vector>

#include "SincKernel.h"

namespace tarn::mix::detail {

class Resampler {
public:
    Resampler(int sourceRate, int channels);

    void Reset();
    // Source frames whose outputs surely fit into `room` output frames.
    int InputFor(int room) const;
    // Takes all `frames` source frames and writes up to `maxOut` outputs; returns how many.
    // Outputs that did not fit come out of the next call, which may pass no input.
    int Process(const float* const* in, int frames, float* const* out, int maxOut);
    // Outputs for `sourceFrames` source frames, rounded up.
    static int64_t OutputLength(int64_t sourceFrames, int sourceRate);

private:
    const SincKernel& kernel_;
    int sourceRate_;
    int channels_;
    double rate_;
    int reach_;
    std::vector<float> history_[2];
    int64_t historyStart_ = 0;  // source index of history_[c][0]
    int64_t next_ = 0;          // next output index
};

}  // namespace tarn::mix::detail
