#pragma once
// The processing half of a DSP unit. Lives on the mixer side: every call comes from the
// mixer thread (or the main thread before the unit is first attached), never allocates.
#include <cmath>

namespace tarn::mix::detail {

class DspUnit {
public:
    virtual ~DspUnit() = default;
    // Values arrive checked and clamped to the parameter's range.
    virtual void SetFloat(int index, float value) { (void)index, (void)value; }
    virtual void SetInt(int index, int value) { (void)index, (void)value; }
    // Processes n frames (at most kBlock) in place. `silent`: the input is all zeros.
    // Returns whether the output is all zeros.
    virtual bool Process(float* left, float* right, int n, bool silent) = 0;
};

inline float GainFromDb(float db) { return db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f); }

}  // namespace tarn::mix::detail
