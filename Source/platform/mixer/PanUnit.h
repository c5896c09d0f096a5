#pragma once
// Stereo position: balance in stereo mode, fold-to-mono and constant-power pan in mono mode.
#include "DspUnit.h"
#include "Ramp.h"

namespace tarn::mix::detail {

class PanUnit final : public DspUnit {
public:
    void SetFloat(int index, float value) override;
    void SetInt(int index, int value) override;
    bool Process(float* left, float* right, int n, bool silent) override;

private:
    void Aim();

    int mode_ = 1;
    float position_ = 0.0f;
    Ramp left_{1.0f};
    Ramp right_{1.0f};
    bool heard_ = false;
};

}  // namespace tarn::mix::detail
