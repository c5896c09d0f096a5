/*
 * Maintains the tree of groups and voices and mixes it recursively. Each group links its voices
 * and child groups in intrusive lists, so moving one allocates nothing. Render sums both lists
 * into the group's own buffers, applies gain, chain and fade, and adds the result to the caller's
 * buffers, returning whether there was sound so that parents can skip silent work. Delays narrow
 * the frames rendered, and pitch multiplies on the way down.
 */
#include "MixGroup.h"

#include <algorithm>
#include <cmath>

namespace tarn::mix::detail {

void MixGroup::AttachTo(MixGroup* newParent) {
    Detach();
    parent = newParent;
    nextSibling_ = newParent->firstChild_;
    if (nextSibling_ != nullptr) {
        nextSibling_->previousSibling_ = this;
    }
    newParent->firstChild_ = this;
}

void MixGroup::Detach() {
    if (parent == nullptr) {
        return;
    }
    // Without a previous sibling this group is the first child, so the parent's list head has to
    // move on.
    if (previousSibling_ != nullptr) {
        previousSibling_->nextSibling_ = nextSibling_;
    } else {
        parent->firstChild_ = nextSibling_;
    }
    if (nextSibling_ != nullptr) {
        nextSibling_->previousSibling_ = previousSibling_;
    }
    parent = nullptr;
    previousSibling_ = nextSibling_ = nullptr;
}

void MixGroup::AddVoice(Voice* voice) {
    // A voice has one set of links, so it must leave its old list before joining this one.
    if (voice->group != nullptr) {
        voice->group->RemoveVoice(voice);
    }
    voice->group = this;
    voice->previous = nullptr;
    voice->next = firstVoice_;
    if (firstVoice_ != nullptr) {
        firstVoice_->previous = voice;
    }
    firstVoice_ = voice;
}

void MixGroup::RemoveVoice(Voice* voice) {
    if (voice->group != this) {
        return;
    }
    if (voice->previous != nullptr) {
        voice->previous->next = voice->next;
    } else {
        firstVoice_ = voice->next;
    }
    if (voice->next != nullptr) {
        voice->next->previous = voice->previous;
    }
    voice->group = nullptr;
    voice->previous = voice->next = nullptr;
}

void MixGroup::HandOver(MixGroup* target) {
    // AddVoice and AttachTo unlink the front entry from this group, which is what ends both loops.
    // The target must be another group, or they would never finish.
    while (firstVoice_ != nullptr) {
        target->AddVoice(firstVoice_);
    }
    while (firstChild_ != nullptr) {
        firstChild_->AttachTo(target);
    }
}

// A group's mix is already stereo, so pan acts as balance.
void MixGroup::Aim() { AimGains(false, gainL_, gainR_); }

void MixGroup::StopAll(uint64_t now) {
    for (Voice* voice = firstVoice_; voice != nullptr;) {
        // Read before Stop, since a voice that finishes leaves the list and loses its links.
        Voice* next = voice->next;
        voice->Stop(now);
        voice = next;
    }
    for (MixGroup* child = firstChild_; child != nullptr; child = child->nextSibling_) {
        child->StopAll(now);
    }
}

bool MixGroup::Render(float* left, float* right, int n, uint64_t clock, float pitchScale, VoiceScratch& scratch,
                      SidechainKeys& keys, bool onlyStopping) {
    // Returns before anything below is rendered, so voices keep their positions until the pause is
    // lifted.
    if (Held()) {
        return false;
    }
    // Frames a to b of the block are rendered: with the clock at 1000, 256 frames, a start at 1100
    // and an end at 1200, that is 100 to 200.
    int a = 0;
    int b = n;
    bool waiting = false;
    if (delayStart > clock) {
        if (delayStart >= clock + static_cast<uint64_t>(n)) {
            waiting = true;
        } else {
            a = static_cast<int>(delayStart - clock);
        }
    }
    if (!waiting && delayEnd != 0) {
        // The end has been reached by the first frame that would sound. A delayEnd of 0 means no
        // end.
        if (delayEnd <= clock + static_cast<uint64_t>(a)) {
            if (delayStops) {
                // Called before the voices render, so the fades it starts run on below. It repeats
                // in each waiting block, which also catches voices added after the end.
                StopAll(clock);
            }
            waiting = true;
        } else if (delayEnd < clock + static_cast<uint64_t>(n)) {
            b = static_cast<int>(delayEnd - clock);
        }
    }
    if (waiting) {
        // Only fade-outs already under way go on while the group waits.
        a = 0;
        b = n;
        onlyStopping = true;
    }
    std::fill(left_, left_ + n, 0.0f);
    std::fill(right_, right_ + n, 0.0f);
    const float childPitch = pitchScale * pitch;
    bool any = false;
    for (Voice* voice = firstVoice_; voice != nullptr;) {
        Voice* next = voice->next;  // the voice may finish and leave the list
        // The call stands left of the || so that each voice is rendered even when an earlier one
        // has already made a sound.
        any = voice->Render(left_ + a, right_ + a, b - a, clock + static_cast<uint64_t>(a), childPitch, scratch,
                            onlyStopping) || any;
        voice = next;
    }
    for (MixGroup* child = firstChild_; child != nullptr; child = child->nextSibling_) {
        any = child->Render(left_ + a, right_ + a, b - a, clock + static_cast<uint64_t>(a), childPitch, scratch,
                            keys, onlyStopping) || any;
    }
    // With no input and no tail left in the chain, the rest can be skipped. The ramps still move
    // by n frames, so a pause fade completes and the group becomes held.
    if (!any && !ringing_) {
        gainL_.Advance(n);
        gainR_.Advance(n);
        fade.Advance(n);
        return false;
    }
    if (any) {
        // Per-sample gains are worked out only while a ramp moves; steady unity gain skips the
        // multiplication.
        if (gainL_.Moving() || gainR_.Moving()) {
            float gl[kBlock], gr[kBlock];
            gainL_.Fill(gl, n);
            gainR_.Fill(gr, n);
            for (int i = 0; i < n; ++i) {
                left_[i] *= gl[i];
                right_[i] *= gr[i];
            }
        } else {
            const float gl = gainL_.Current();
            const float gr = gainR_.Current();
            if (gl != 1.0f || gr != 1.0f) {
                for (int i = 0; i < n; ++i) {
                    left_[i] *= gl;
                    right_[i] *= gr;
                }
            }
        }
    } else {
        gainL_.Advance(n);
        gainR_.Advance(n);
    }
    // The chain gets the whole block and not just frames a to b, so its tails run on past the
    // delay's end. Gain was applied before it, so a later volume change does not touch a tail
    // already inside.
    const bool silent = RunChain(left_, right_, n, !any);
    // Output left over keeps the chain running in the next block even if nothing feeds it.
    ringing_ = !silent;
    if (silent) {
        fade.Advance(n);
        return false;
    }
    if (sidechainSend >= 0) {
        // Measured before the fade, so the level sent does not sink while the group fades to a
        // pause. A silent or held group returns earlier and sends nothing.
        float peak = 0.0f;
        for (int i = 0; i < n; ++i) peak = std::max(peak, std::max(std::fabs(left_[i]), std::fabs(right_[i])));
        keys.Send(sidechainSend, peak);
    }
    if (fade.Moving()) {
        float f[kBlock];
        fade.Fill(f, n);
        for (int i = 0; i < n; ++i) {
            // Adds and does not overwrite, because the caller's buffers already hold its voices
            // and other child groups.
            left[i] += left_[i] * f[i];
            right[i] += right_[i] * f[i];
        }
    } else {
        const float f = fade.Current();
        for (int i = 0; i < n; ++i) {
            left[i] += left_[i] * f;
            right[i] += right_[i] * f;
        }
    }
    heard = true;
    heardUntil = clock + static_cast<uint64_t>(n);
    return true;
}

}  // namespace tarn::mix::detail
