#pragma once
// A channel group on the mixer side: sums its voices and child groups, applies its volume
// and pan, runs its DSP chain and adds the result to its parent, fading on pause.
#include <cstdint>

#include "MixControl.h"
#include "SidechainKeys.h"
#include "Voice.h"

namespace tarn::mix::detail {

class MixGroup : public MixControl {
public:
    MixGroup() : MixControl(true) {}

    MixGroup* parent = nullptr;
    int sidechainSend = -1;  // the key its output level goes to, -1 none

    void AttachTo(MixGroup* newParent);
    void Detach();
    void AddVoice(Voice* voice);
    void RemoveVoice(Voice* voice);
    // Moves every voice and child group to `target` and leaves this group empty.
    void HandOver(MixGroup* target);
    void Aim();
    void StopAll(uint64_t now);  // every voice at or below this group

    // Adds n frames of this group's output to left/right; returns whether it made a sound.
    bool Render(float* left, float* right, int n, uint64_t clock, float pitchScale, VoiceScratch& scratch,
                SidechainKeys& keys, bool onlyStopping);

private:
    MixGroup* firstChild_ = nullptr;
    MixGroup* previousSibling_ = nullptr;
    MixGroup* nextSibling_ = nullptr;
    Voice* firstVoice_ = nullptr;
    Ramp gainL_{1.0f};
    Ramp gainR_{1.0f};
    bool ringing_ = false;  // the chain still had output after its input fell silent
    float left_[kBlock];
    float right_[kBlock];
};

}  // namespace tarn::mix::detail
