/*
 * Keeps a running history of the signal on the mixer side and turns snapshots of it into magnitude
 * spectra on the main side. Process passes the audio through untouched while Take records it and
 * publishes a window through the triple buffer. Latest fetches that snapshot, and Analyse windows
 * it, transforms it and fills the data that DominantFrequency then searches, so Analyse has to run
 * first. The two sides share only the triple buffer.
 */
#include "FftUnit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstring>

#include "Constants.h"

namespace tarn::mix::detail {
namespace {
constexpr int kSnapshotEvery = 1024;

// Gives the frames room for the largest window up front, because Take copies into them without
// resizing, whatever window size is set.
FftUnit::Snapshot Prototype() {
    FftUnit::Snapshot snapshot;
    snapshot.frames[0].resize(FftUnit::kMaxWindow);
    snapshot.frames[1].resize(FftUnit::kMaxWindow);
    return snapshot;
}

double WindowValue(int type, int k, int n) {
    // Dividing by n and not n - 1 makes the window periodic, which suits an FFT of n points.
    const double x = 2.0 * std::numbers::pi * k / n;
    switch (type) {
    case fft::WINDOW_RECT: return 1.0;
    case fft::WINDOW_TRIANGLE: return 1.0 - std::fabs((k - n / 2.0) / (n / 2.0));
    case fft::WINDOW_HAMMING: return 0.54 - 0.46 * std::cos(x);
    case fft::WINDOW_BLACKMAN: return 0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2 * x);
    case fft::WINDOW_BLACKMANHARRIS:
        return 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
    default: return 0.5 - 0.5 * std::cos(x);
    }
}
}  // namespace

FftUnit::FftUnit() : snapshots_(Prototype()) {
    history_[0].assign(kMaxWindow, 0.0f);
    history_[1].assign(kMaxWindow, 0.0f);
}

void FftUnit::SetInt(int index, int value) {
    // The window type needs no handling here: it is applied on the main side, where Analyse
    // receives it as an argument.
    if (index == fft::WINDOWSIZE) {
        window_ = value;
    }
}

void FftUnit::Take(const float* left, const float* right, int n) {
    // kMaxWindow is a power of two, so the mask wraps the index, and it stays continuous even when
    // write_ overflows.
    constexpr uint32_t mask = kMaxWindow - 1;
    for (int i = 0; i < n; ++i) {
        // A null input stands for silence and is stored as zeros, so the history keeps its timing.
        history_[0][(write_ + static_cast<uint32_t>(i)) & mask] = left != nullptr ? left[i] : 0.0f;
        history_[1][(write_ + static_cast<uint32_t>(i)) & mask] = right != nullptr ? right[i] : 0.0f;
    }
    write_ += static_cast<uint32_t>(n);
    taken_ += n;
    sinceSnapshot_ += n;
    // With blocks of 256 frames and a window of 2048, the first snapshot comes after 8 blocks and
    // later ones every 4.
    if (sinceSnapshot_ < kSnapshotEvery || taken_ < window_) {
        return;
    }
    sinceSnapshot_ = 0;
    Snapshot& slot = snapshots_.WriteSlot();
    slot.windowSize = window_;
    const uint32_t first = write_ - static_cast<uint32_t>(window_);
    for (int c = 0; c < 2; ++c) {
        const size_t start = first & mask;
        // The window may wrap round the end of the history: 2048 frames starting at 15360 give a
        // run of 1024, and the other 1024 come from the front. Without a wrap the second copy has
        // length zero.
        const size_t run = std::min<size_t>(static_cast<size_t>(window_), kMaxWindow - start);
        std::memcpy(slot.frames[c].data(), &history_[c][start], sizeof(float) * run);
        std::memcpy(slot.frames[c].data() + run, history_[c].data(), sizeof(float) * (static_cast<size_t>(window_) - run));
    }
    snapshots_.Publish();
}

bool FftUnit::Process(float* left, float* right, int n, bool silent) {
    Take(silent ? nullptr : left, silent ? nullptr : right, n);
    return silent;
}

const FftUnit::Snapshot* FftUnit::Latest() { return snapshots_.Acquire() ? &snapshots_.ReadSlot() : nullptr; }

const FftData& FftAnalysis::Analyse(const FftUnit::Snapshot* snapshot, int windowType) {
    if (snapshot == nullptr) {
        // Resets the channel count to 0, which makes DominantFrequency answer 0.
        data_ = FftData{};
        return data_;
    }
    const int n = snapshot->windowSize;
    // The FFT tables depend on the size alone, so a new window type only recomputes the window.
    if (!fft_ || fft_->Size() != n || windowType != windowType_) {
        if (!fft_ || fft_->Size() != n) {
            fft_ = std::make_unique<Fft>(n);
            re_.resize(static_cast<size_t>(n));
            im_.resize(static_cast<size_t>(n));
        }
        windowType_ = windowType;
        window_.resize(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            window_[static_cast<size_t>(k)] = static_cast<float>(WindowValue(windowType, k, n));
        }
    }
    double windowSum = 0.0;
    for (float w : window_) {
        windowSum += w;
    }
    // A full-scale sine centred on a bin has magnitude windowSum / 2 there. For a rectangular
    // window of 2048 that is 1024, and the scale of 1/1024 brings it to 1.
    const float scale = static_cast<float>(2.0 / windowSum);
    for (int c = 0; c < 2; ++c) {
        for (int k = 0; k < n; ++k) {
            re_[static_cast<size_t>(k)] = snapshot->frames[c][static_cast<size_t>(k)] * window_[static_cast<size_t>(k)];
            im_[static_cast<size_t>(k)] = 0.0f;
        }
        fft_->Forward(re_.data(), im_.data());
        spectrum_[c].resize(static_cast<size_t>(n / 2));
        for (int k = 0; k < n / 2; ++k) {
            const float re = re_[static_cast<size_t>(k)];
            const float im = im_[static_cast<size_t>(k)];
            spectrum_[c][static_cast<size_t>(k)] = std::sqrt(re * re + im * im) * scale;
        }
        // The result points into this object's own storage, which the next call overwrites.
        data_.spectrum[c] = spectrum_[c].data();
    }
    data_.length = n / 2;
    data_.numChannels = 2;
    return data_;
}

float FftAnalysis::DominantFrequency() const {
    if (data_.numChannels == 0) {
        return 0.0f;
    }
    // Bin 0 is left out because it holds the constant offset. The lowest bin wins a tie, so an
    // all-zero spectrum yields bin 1.
    int best = 1;
    float bestValue = -1.0f;
    for (int k = 1; k < data_.length; ++k) {
        const float v = spectrum_[0][static_cast<size_t>(k)] + spectrum_[1][static_cast<size_t>(k)];
        if (v > bestValue) {
            bestValue = v;
            best = k;
        }
    }
    // Twice the length is the window size: at 48 kHz, bin 10 of a 2048 window is 234.375 Hz.
    return static_cast<float>(best) * kRate / (2.0f * static_cast<float>(data_.length));
}

}  // namespace tarn::mix::detail
