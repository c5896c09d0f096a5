/*
 * Declares a stereo DSP unit whose one gain ramp starts at 1 and whose heard flag starts false.
 */
#pragma once
// Gain in decibels, ramped.
#include "DspUnit.h"
#include "Ramp.h"

namespace tarn::mix::detail {

class FaderUnit final : public DspUnit {
public:
    void SetFloat(int index, float value) override;
    bool Process(float* left, float* right, int n, bool silent) override;

private:
    Ramp gain_{1.0f};
    bool heard_ = false;
};

}  // namespace tarn::mix::detail
