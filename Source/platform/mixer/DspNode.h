#pragma once
// A DSP unit's place in a chain, with its switches and wet/dry mix. Mixer side.
#include <memory>

#include "Constants.h"
#include "DspUnit.h"
#include "Ramp.h"

namespace tarn::mix::detail {

class MixControl;

class DspNode {
public:
    explicit DspNode(std::unique_ptr<DspUnit> unit) : unit_(std::move(unit)) {}

    DspUnit& Unit() { return *unit_; }

    void SetActive(bool active);
    void SetBypass(bool bypass);
    void SetWetDry(float preWet, float postWet, float dry);
    // Processes n frames in place; returns whether the output is all zeros.
    bool Process(float* left, float* right, int n, bool silent);

    // Links, owned by the chain's control.
    MixControl* owner = nullptr;
    DspNode* towardHead = nullptr;
    DspNode* towardTail = nullptr;

private:
    std::unique_ptr<DspUnit> unit_;
    Ramp on_{0.0f};        // 1 active, 0 inactive
    Ramp processed_{1.0f}; // 1 processed, 0 bypassed
    Ramp preWet_{1.0f};
    Ramp postWet_{1.0f};
    Ramp dry_{0.0f};
    bool heard_ = false;
    float inputL_[kBlock];
    float inputR_[kBlock];
};

}  // namespace tarn::mix::detail
