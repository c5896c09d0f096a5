/*
 * Shifts the pitch of a stereo stream by rebuilding overlapping spectra, one hop at a time.
 * Process puts each channel's samples into its own lane and hands back finished ones; whenever a
 * hop has filled, Frame turns the lane's latest size_ samples into the next hop of output. The
 * lanes share the window, transform and scratch spectra, so they run one after the other.
 * Configure sets size, hop, window and scale together and empties the lanes.
 */
#include "PitchShiftUnit.h"

#include <algorithm>
#include <cstring>
#include <numbers>

#include "mixer/Mixer.h"

namespace tarn::mix::detail {
namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Subtracts the nearest whole number of turns, leaving a phase between -pi and pi: 7.0 becomes
// about 0.717.
float Wrap(float phase) {
    return phase - static_cast<float>(kTwoPi) * std::nearbyint(phase / static_cast<float>(kTwoPi));
}
}  // namespace

PitchShiftUnit::PitchShiftUnit() {
    for (int i = 0; i < 5; ++i) {
        ffts_[i] = std::make_unique<Fft>(256 << i);
    }
    for (Lane& lane : lanes_) {
        lane.in.resize(kMaxSize);
        lane.out.resize(kMaxSize);
        // Frame's shift reads size_ samples starting at hop_, so size_ + hop_ entries are needed,
        // 5120 at the largest size.
        lane.accumulator.resize(2 * kMaxSize);
        lane.lastPhase.resize(kMaxSize / 2 + 1);
        lane.sumPhase.resize(kMaxSize / 2 + 1);
    }
    window_.resize(kMaxSize);
    for (auto* v : {&re_, &im_}) v->resize(kMaxSize);
    for (auto* v : {&magnitude_, &bin_, &synthMagnitude_, &synthBin_}) v->resize(kMaxSize / 2 + 1);
    Configure(1024);
}

void PitchShiftUnit::Configure(int size) {
    size_ = size;
    hop_ = size / kOverlap;
    fill_ = size_ - hop_;
    int index = 0;
    while ((256 << index) < size) {
        ++index;
    }
    fft_ = ffts_[index].get();
    double overlapSum = 0.0;
    for (int k = 0; k < size; ++k) {
        window_[static_cast<size_t>(k)] = static_cast<float>(0.5 - 0.5 * std::cos(kTwoPi * k / size));
    }
    // The window is applied before and after the transform, so its squares overlap: at the four
    // hop positions it is 0, 0.5, 1 and 0.5, whose squares sum to 1.5. A size of 1024 gives a
    // scale_ of 1 / 1536.
    for (int m = 0; m < kOverlap; ++m) {
        const float w = window_[static_cast<size_t>(m * hop_)];
        overlapSum += static_cast<double>(w) * w;
    }
    scale_ = static_cast<float>(1.0 / (size * overlapSum));
    for (Lane& lane : lanes_) {
        std::fill(lane.in.begin(), lane.in.end(), 0.0f);
        std::fill(lane.out.begin(), lane.out.end(), 0.0f);
        std::fill(lane.accumulator.begin(), lane.accumulator.end(), 0.0f);
        std::fill(lane.lastPhase.begin(), lane.lastPhase.end(), 0.0f);
        std::fill(lane.sumPhase.begin(), lane.sumPhase.end(), 0.0f);
    }
}

void PitchShiftUnit::SetFloat(int index, float value) {
    if (index == pitchshift::PITCH) {
        pitch_ = value;
    } else if (index == pitchshift::FFTSIZE) {
        // Takes the next power of two once the value passes the midpoint: 700 is above 384 but not
        // above 768, so it gives 512.
        int size = 256;
        while (size < kMaxSize && size * 3 / 2 < value) {
            size *= 2;
        }
        if (size != size_) {
            Configure(size);
        }
    }
}

void PitchShiftUnit::Frame(Lane& lane) {
    const int half = size_ / 2;
    for (int k = 0; k < size_; ++k) {
        re_[static_cast<size_t>(k)] = lane.in[static_cast<size_t>(k)] * window_[static_cast<size_t>(k)];
        im_[static_cast<size_t>(k)] = 0.0f;
    }
    fft_->Forward(re_.data(), im_.data());
    const float expected = static_cast<float>(kTwoPi * hop_ / size_);
    for (int k = 0; k <= half; ++k) {
        const float re = re_[static_cast<size_t>(k)];
        const float im = im_[static_cast<size_t>(k)];
        const float phase = std::atan2(im, re);
        // What is left after removing the turn that a sound exactly on bin k makes in one hop. A
        // remainder of pi / 4 places the sound at k + 0.5.
        const float advance = Wrap(phase - lane.lastPhase[static_cast<size_t>(k)] - k * expected);
        lane.lastPhase[static_cast<size_t>(k)] = phase;
        magnitude_[static_cast<size_t>(k)] = std::sqrt(re * re + im * im);
        bin_[static_cast<size_t>(k)] = k + advance * kOverlap / static_cast<float>(kTwoPi);
        synthMagnitude_[static_cast<size_t>(k)] = 0.0f;
        synthBin_[static_cast<size_t>(k)] = 0.0f;
    }
    for (int k = 0; k <= half; ++k) {
        // With a factor of 0.5, bins 1 and 2 both land on 1: their magnitudes add up and the later
        // bin's frequency stands. Bins moved past half are dropped.
        const int target = static_cast<int>(k * pitch_ + 0.5f);
        if (target <= half) {
            synthMagnitude_[static_cast<size_t>(target)] += magnitude_[static_cast<size_t>(k)];
            synthBin_[static_cast<size_t>(target)] = bin_[static_cast<size_t>(k)] * pitch_;
        }
    }
    for (int k = 0; k <= half; ++k) {
        const float deviation = synthBin_[static_cast<size_t>(k)] - k;
        float& sum = lane.sumPhase[static_cast<size_t>(k)];
        // Both terms together advance the phase by synthBin_ * pi / 2. In an empty bin they
        // cancel, so its phase stays put.
        sum = Wrap(sum + deviation * static_cast<float>(kTwoPi) / kOverlap + k * expected);
        const float m = synthMagnitude_[static_cast<size_t>(k)];
        re_[static_cast<size_t>(k)] = m * std::cos(sum);
        im_[static_cast<size_t>(k)] = m * std::sin(sum);
    }
    im_[0] = 0.0f;
    im_[static_cast<size_t>(half)] = 0.0f;
    for (int k = half + 1; k < size_; ++k) {
        re_[static_cast<size_t>(k)] = re_[static_cast<size_t>(size_ - k)];
        im_[static_cast<size_t>(k)] = -im_[static_cast<size_t>(size_ - k)];
    }
    fft_->Inverse(re_.data(), im_.data());
    float* accumulator = lane.accumulator.data();
    for (int k = 0; k < size_; ++k) {
        accumulator[k] += window_[static_cast<size_t>(k)] * re_[static_cast<size_t>(k)] * scale_;
    }
    std::memcpy(lane.out.data(), accumulator, sizeof(float) * static_cast<size_t>(hop_));
    // Entries from size_ on stay zero, so this shift also clears the last hop for the next frame
    // to add to.
    std::memmove(accumulator, accumulator + hop_, sizeof(float) * static_cast<size_t>(size_));
    std::memmove(lane.in.data(), lane.in.data() + hop_, sizeof(float) * static_cast<size_t>(size_ - hop_));
}

bool PitchShiftUnit::Process(float* left, float* right, int n, bool silent) {
    if (silent && quiet_ > 2 * size_) {
        return true;
    }
    quiet_ = silent ? quiet_ + n : 0;
    const int latency = size_ - hop_;
    for (int i = 0; i < n; ++i) {
        lanes_[0].in[static_cast<size_t>(fill_)] = left[i];
        lanes_[1].in[static_cast<size_t>(fill_)] = right[i];
        // fill_ runs from latency to size_ - 1, so this index walks once through the hop that the
        // last Frame produced.
        left[i] = lanes_[0].out[static_cast<size_t>(fill_ - latency)];
        right[i] = lanes_[1].out[static_cast<size_t>(fill_ - latency)];
        if (++fill_ >= size_) {
            fill_ = latency;
            Frame(lanes_[0]);
            Frame(lanes_[1]);
        }
    }
    // A NaN would live on in the running phases, so the lanes are emptied and the block is muted.
    if (n > 0 && !std::isfinite(left[n - 1] + right[n - 1])) {
        Configure(size_);
        std::fill(left, left + n, 0.0f);
        std::fill(right, right + n, 0.0f);
    }
    return false;
}

}  // namespace tarn::mix::detail
