#pragma once
// What voices and groups share on the mixer side: the control values, the pause fade, the
// start/end delay and the DSP chain (index 0 is the head, processed last).
#include <cstdint>

#include "DspNode.h"
#include "Ramp.h"

namespace tarn::mix::detail {

class MixControl {
public:
    explicit MixControl(bool group) : isGroup(group) {}
    MixControl(const MixControl&) = delete;
    MixControl& operator=(const MixControl&) = delete;

    const bool isGroup;

    float volume = 1.0f;
    float pan = 0.0f;
    float pitch = 1.0f;
    bool paused = false;
    uint64_t delayStart = 0;
    uint64_t delayEnd = 0;
    bool delayStops = false;
    bool heard = false;          // has made a sound: from then on changes ramp
    uint64_t heardUntil = 0;     // clock at the end of the last block it made a sound in
    Ramp fade{1.0f};             // pause and stop fade

    void SetPaused(bool value);
    bool Held() const { return paused && !fade.Moving() && fade.Current() == 0.0f; }

    void InsertDsp(DspNode* node, int index);  // index 0 = head, -1 = tail
    void RemoveDsp(DspNode* node);
    void DetachChain();
    bool HasChain() const { return head_ != nullptr; }
    // Runs the chain from the tail to the head; returns whether the output is all zeros.
    bool RunChain(float* left, float* right, int n, bool silent);

private:
    DspNode* head_ = nullptr;
    DspNode* tail_ = nullptr;

protected:
    // Points the stereo gain ramps at the current volume and pan.
    void AimGains(bool monoSource, Ramp& left, Ramp& right) const;
};

// Stereo gains for a pan position: constant power for mono sources, balance otherwise.
void PanGains(float pan, bool monoSource, float* left, float* right);

}  // namespace tarn::mix::detail
