#pragma once
// What each DSP type offers: its parameters with their kinds, ranges and initial values,
// and the processing unit behind it.
#include <memory>
#include <vector>

#include "DspUnit.h"
#include "SidechainKeys.h"
#include "mixer/Mixer.h"

namespace tarn::mix::detail {

enum class ParamKind { Float, Int, Data, ReadOnlyFloat };

struct ParamLimits {
    ParamKind kind;
    float min;
    float max;
    float initial;
};

// Null for a type the layer does not provide.
const std::vector<ParamLimits>* ParamLimitsOf(DspType type);
// `keys`: the engine's sidechain keys, which keyed units read.
std::unique_ptr<DspUnit> MakeDspUnit(DspType type, const SidechainKeys* keys);

}  // namespace tarn::mix::detail
