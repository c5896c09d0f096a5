/*
 * Runs a unit in place and blends its output with the input, with every switch and mix level held
 * in a ramp. Process takes the cheapest path the ramps allow: zeros when inactive, the input when
 * bypassed, the unit alone when the mix is neutral, and otherwise the full blend. The setters only
 * move the ramps, passing on whether any sound has come through yet.
 */
#include "DspNode.h"

#include <algorithm>
#include <cstring>

namespace tarn::mix::detail {
namespace {
// A ramp merely passing through the value does not count, so a shortcut is never taken in
// mid-fade.
bool Settled(const Ramp& ramp, float value) { return !ramp.Moving() && ramp.Current() == value; }

void Scale(Ramp& ramp, float* left, float* right, int n) {
    if (ramp.Moving()) {
        float g[kBlock];
        ramp.Fill(g, n);
        for (int i = 0; i < n; ++i) {
            left[i] *= g[i];
            right[i] *= g[i];
        }
    } else if (ramp.Current() != 1.0f) {
        const float g = ramp.Current();
        for (int i = 0; i < n; ++i) {
            left[i] *= g;
            right[i] *= g;
        }
    }
}
}  // namespace

void DspNode::SetActive(bool active) { on_.Change(active ? 1.0f : 0.0f, heard_); }

void DspNode::SetBypass(bool bypass) { processed_.Change(bypass ? 0.0f : 1.0f, heard_); }

void DspNode::SetWetDry(float preWet, float postWet, float dry) {
    preWet_.Change(preWet, heard_);
    postWet_.Change(postWet, heard_);
    dry_.Change(dry, heard_);
}

bool DspNode::Process(float* left, float* right, int n, bool silent) {
    // The unit is not run here, so its internal state stands still until the node is switched on
    // again.
    if (Settled(on_, 0.0f)) {
        if (!silent) {
            std::fill(left, left + n, 0.0f);
            std::fill(right, right + n, 0.0f);
        }
        return true;
    }
    if (!silent) {
        heard_ = true;
    }
    if (Settled(processed_, 0.0f)) {  // bypassed: the input passes through
        // The mix ramps move on even though they are not heard, so they keep time with the blocks.
        preWet_.Advance(n);
        postWet_.Advance(n);
        dry_.Advance(n);
        Scale(on_, left, right, n);
        return silent;
    }
    const bool plain = Settled(processed_, 1.0f) && Settled(preWet_, 1.0f) && Settled(postWet_, 1.0f) &&
                       Settled(dry_, 0.0f) && Settled(on_, 1.0f);
    if (plain) {
        return unit_->Process(left, right, n, silent);
    }
    // The unit overwrites its buffers, while the dry and bypass parts below need the original
    // input. The copies hold kBlock frames, the most n may be.
    std::memcpy(inputL_, left, sizeof(float) * static_cast<size_t>(n));
    std::memcpy(inputR_, right, sizeof(float) * static_cast<size_t>(n));
    float preWet[kBlock];
    preWet_.Fill(preWet, n);
    for (int i = 0; i < n; ++i) {
        left[i] *= preWet[i];
        right[i] *= preWet[i];
    }
    const bool wetSilent = unit_->Process(left, right, n, silent);
    float postWet[kBlock], dry[kBlock], processed[kBlock], on[kBlock];
    postWet_.Fill(postWet, n);
    dry_.Fill(dry, n);
    processed_.Fill(processed, n);
    on_.Fill(on, n);
    for (int i = 0; i < n; ++i) {
        const float mixedL = postWet[i] * left[i] + dry[i] * inputL_[i];
        const float mixedR = postWet[i] * right[i] + dry[i] * inputR_[i];
        // Fades from input to mix, then applies the on/off gain. With input 0.4, mix 0.2 and
        // processed 0.5 the result is 0.3 before that gain.
        left[i] = on[i] * (inputL_[i] + processed[i] * (mixedL - inputL_[i]));
        right[i] = on[i] * (inputR_[i] + processed[i] * (mixedR - inputR_[i]));
    }
    // Both must be silent, since the dry path can carry input that the unit itself swallowed.
    return wetSilent && silent;
}

}  // namespace tarn::mix::detail
