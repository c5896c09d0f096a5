/*
 * Keeps blend durations for ordered pairs of animations in one list, searched front to back, with
 * defaultMix answering for a pair not listed.
 */
#include "skeleton/Skeleton.h"

namespace tarn::skel {

bool AnimationStateData::SetMix(std::string_view from, std::string_view to, float duration) {
    const Animation* a = data->FindAnimation(from);
    const Animation* b = data->FindAnimation(to);
    if (!a || !b) return false;
    SetMix(a, b, duration);
    return true;
}

// Overwrites the duration of a pair already present, so it adds no duplicates; A to B and B to A
// are separate entries.
void AnimationStateData::SetMix(const Animation* from, const Animation* to, float duration) {
    for (Mix& mix : mixes) {
        if (mix.from == from && mix.to == to) {
            mix.duration = duration;
            return;
        }
    }
    mixes.push_back(Mix{from, to, duration});
}

float AnimationStateData::GetMix(const Animation* from, const Animation* to) const {
    for (const Mix& mix : mixes) {
        if (mix.from == from && mix.to == to) return mix.duration;
    }
    return defaultMix;
}

}  // namespace tarn::skel
