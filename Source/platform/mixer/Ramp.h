#pragma once
// A value that moves linearly to its target over kRampFrames frames, the same however the
// frames are split into blocks.
#include "Constants.h"

namespace tarn::mix::detail {

class Ramp {
public:
    explicit Ramp(float value = 1.0f) : current_(value), target_(value) {}

    void Snap(float value) {
        current_ = target_ = value;
        remaining_ = 0;
    }
    void SetTarget(float value) {
        if (value == target_) {
            return;
        }
        target_ = value;
        remaining_ = kRampFrames;
        step_ = (target_ - current_) / static_cast<float>(kRampFrames);
    }
    // Until something has been heard a change cannot click, so it takes effect at once.
    void Change(float value, bool heard) {
        if (heard) {
            SetTarget(value);
        } else {
            Snap(value);
        }
    }
    float Current() const { return current_; }
    float Target() const { return target_; }
    bool Moving() const { return remaining_ > 0; }

    // Writes the value of each of the next n frames and moves on.
    void Fill(float* out, int n) {
        int i = 0;
        for (; i < n && remaining_ > 0; ++i) {
            current_ = --remaining_ == 0 ? target_ : current_ + step_;
            out[i] = current_;
        }
        for (; i < n; ++i) {
            out[i] = current_;
        }
    }
    void Advance(int n) {
        if (remaining_ <= n) {
            current_ = target_;
            remaining_ = 0;
        } else {
            remaining_ -= n;
            current_ = target_ - step_ * static_cast<float>(remaining_);
        }
    }

private:
    float current_;
    float target_;
    float step_ = 0.0f;
    int remaining_ = 0;
};

}  // namespace tarn::mix::detail
