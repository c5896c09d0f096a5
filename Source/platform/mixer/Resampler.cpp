/*
 * Turns blocks of planar source audio into output frames by keeping a sliding window of past
 * source frames and evaluating a sinc kernel at each output's source position. Process appends the
 * input, emits outputs while the window reaches far enough ahead, then drops the frames that no
 * later output needs. Counters and window carry over between calls, so a new stream needs Reset
 * first.
 */
#include "Resampler.h"

#include <algorithm>

#include "Constants.h"

namespace tarn::mix::detail {

Resampler::Resampler(int sourceRate, int channels)
    : kernel_(SincKernel::Convert()), sourceRate_(sourceRate), channels_(channels),
      rate_(static_cast<double>(sourceRate) / kRate), reach_(kernel_.Reach(rate_)) {
    Reset();
}

void Resampler::Reset() {
    for (int c = 0; c < channels_; ++c) {
        history_[c].assign(static_cast<size_t>(reach_), 0.0f);
    }
    historyStart_ = -reach_;
    next_ = 0;
}

int Resampler::InputFor(int room) const {
    // With room for 512 at 44100 Hz this is 510 * 0.91875, cut to 468 frames.
    return std::max(0, static_cast<int>((room - 2) * rate_));
}

int64_t Resampler::OutputLength(int64_t sourceFrames, int sourceRate) {
    return (sourceFrames * kRate + sourceRate - 1) / sourceRate;
}

int Resampler::Process(const float* const* in, int frames, float* const* out, int maxOut) {
    for (int c = 0; c < channels_; ++c) {
        history_[c].insert(history_[c].end(), in[c], in[c] + frames);
    }
    const int64_t historyEnd = historyStart_ + static_cast<int64_t>(history_[0].size());
    int written = 0;
    while (written < maxOut) {
        // Integer arithmetic keeps the position exact: at 44100 Hz, output 1 gives scaled 44100,
        // so index 0 and frac 0.91875.
        const int64_t scaled = next_ * sourceRate_;
        const int64_t index = scaled / kRate;
        // The kernel reads up to index + reach_, so the last reach_ source frames yield outputs
        // only after more input, such as silence, follows.
        if (index + reach_ >= historyEnd) {
            break;
        }
        const double frac = static_cast<double>(scaled % kRate) / kRate;
        const size_t at = static_cast<size_t>(index - historyStart_);
        if (channels_ == 2) {
            kernel_.At2(&history_[0][at], &history_[1][at], frac, rate_, &out[0][written], &out[1][written]);
        } else {
            out[0][written] = kernel_.At(&history_[0][at], frac, rate_);
        }
        ++written;
        ++next_;
    }
    // Keep what the next output still needs.
    const int64_t keepFrom = (next_ * sourceRate_) / kRate - reach_ + 1;
    const int64_t drop = std::clamp<int64_t>(keepFrom - historyStart_, 0, static_cast<int64_t>(history_[0].size()));
    if (drop > 0) {
        for (int c = 0; c < channels_; ++c) {
            history_[c].erase(history_[c].begin(), history_[c].begin() + drop);
        }
        historyStart_ += drop;
    }
    return written;
}

}  // namespace tarn::mix::detail
