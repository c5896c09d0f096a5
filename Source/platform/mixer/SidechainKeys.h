#pragma once
// The sidechain keys on the mixer side: every group that sends to a key leaves the peak of its
// output there; a keyed unit reads what the key heard in the block before, so the order the
// groups render in never matters.
#include <algorithm>
#include <iterator>

#include "mixer/Mixer.h"

namespace tarn::mix::detail {

struct SidechainKeys {
    float heard[SIDECHAIN_KEYS] = {};  // last block's peaks, what keyed units read
    float sent[SIDECHAIN_KEYS] = {};   // this block's, filling up

    void Turn() {
        std::copy(std::begin(sent), std::end(sent), std::begin(heard));
        std::fill(std::begin(sent), std::end(sent), 0.0f);
    }
    void Send(int key, float peak) {
        if (key >= 0 && key < SIDECHAIN_KEYS) sent[key] = std::max(sent[key], peak);
    }
    float Heard(int key) const { return key >= 0 && key < SIDECHAIN_KEYS ? heard[key] : 0.0f; }
};

}  // namespace tarn::mix::detail
