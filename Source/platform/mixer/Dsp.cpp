// The Dsp handle's operations.
#include <algorithm>
#include <cmath>

#include "SystemImpl.h"

namespace tarn::mix {

using detail::Command;
using detail::CommandType;
using detail::DspImpl;
using detail::ParamKind;

namespace {

// The public handle is the base of DspImpl, so a cast reaches the state. `released` is read
// through the pointer, which means the object's memory has to outlive its release.
DspImpl* Live(Dsp* dsp) {
    auto* d = static_cast<DspImpl*>(dsp);
    return d->released ? nullptr : d;
}

// Runs `body` on a live unit, or refuses a released one. Templates, not std::function, so
// no call allocates.
template <typename Body>
Result WithLive(Dsp* dsp, Body&& body) {
    DspImpl* d = Live(dsp);
    return d == nullptr ? ERR_INVALID_HANDLE : body(*d);
}

// For getters: a missing out pointer is refused before the handle is looked at.
template <typename T, typename Body>
Result Answer(Dsp* dsp, T* out, Body&& body) {
    if (out == nullptr) {
        return ERR_INVALID_PARAM;
    }
    return WithLive(dsp, body);
}

// Runs `body` on a live unit and the limits of its parameter `index`.
template <typename Body>
Result WithLimit(Dsp* dsp, int index, Body&& body) {
    return WithLive(dsp, [&](DspImpl& d) {
        // The check comes before the cast to size_t, where a negative index would turn into a huge
        // one.
        if (index < 0 || index >= static_cast<int>(d.limits->size())) {
            return ERR_INVALID_PARAM;
        }
        return body(d, (*d.limits)[static_cast<size_t>(index)]);
    });
}

// Addresses the mixer-side node by raw pointer. The caller still has to fill in the payload its
// command type needs.
Command NodeCommand(const DspImpl& d, CommandType type) {
    Command command;
    command.type = type;
    command.node = d.node.get();
    return command;
}

// Keeps the value in the handle as well as sending it, so ReadFlag can answer from the handle
// without asking the node. The member pointer lets active and bypass share this code.
Result SendFlag(Dsp* dsp, CommandType type, bool value, bool DspImpl::*field) {
    return WithLive(dsp, [&](DspImpl& d) {
        d.*field = value;
        Command command = NodeCommand(d, type);
        command.flag = value;
        d.system->Send(command);
        return OK;
    });
}

Result ReadFlag(Dsp* dsp, bool* out, bool DspImpl::*field) {
    return Answer(dsp, out, [&](DspImpl& d) {
        *out = d.*field;
        return OK;
    });
}

// Clearing the lowest set bit leaves zero only when there was a single one: 8 & 7 is 0, but 6 & 5
// is 4. Zero would pass that test too, hence the first condition.
bool PowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

}  // namespace

Result Dsp::setActive(bool active) { return SendFlag(this, CommandType::DspActive, active, &DspImpl::active); }

Result Dsp::getActive(bool* active) { return ReadFlag(this, active, &DspImpl::active); }

Result Dsp::setBypass(bool bypass) { return SendFlag(this, CommandType::DspBypass, bypass, &DspImpl::bypass); }

Result Dsp::getBypass(bool* bypass) { return ReadFlag(this, bypass, &DspImpl::bypass); }

Result Dsp::setParameterFloat(int index, float value) {
    return WithLimit(this, index, [&](DspImpl& d, const detail::ParamLimits& limit) {
        if (limit.kind != ParamKind::Float) {
            return ERR_INVALID_PARAM;
        }
        // This has to precede the clamp: comparisons with NaN are false, so std::clamp would hand
        // it through to the unit.
        if (!std::isfinite(value)) {
            return ERR_INVALID_FLOAT;
        }
        // A float out of range is pulled to the nearest limit and the call succeeds. The clamped
        // value is also what the getter reports, so a compressor threshold of 5 reads back as 0.
        value = std::clamp(value, limit.min, limit.max);
        d.values[static_cast<size_t>(index)] = value;
        Command command = NodeCommand(d, CommandType::DspFloat);
        command.index = index;
        command.value[0] = value;
        d.system->Send(command);
        return OK;
    });
}

Result Dsp::getParameterFloat(int index, float* value) {
    if (value == nullptr) {
        return ERR_INVALID_PARAM;
    }
    return WithLimit(this, index, [&](DspImpl& d, const detail::ParamLimits& limit) {
        // In the tables of ParamLimitsOf only the FFT type has this kind, which is why d.fft and
        // the window type can be used here without checking d.type. The value is worked out on
        // request and never stored in d.values.
        if (limit.kind == ParamKind::ReadOnlyFloat) {
            const int windowType = static_cast<int>(d.values[fft::WINDOWTYPE]);
            // Has to run first, so that DominantFrequency answers for the latest capture and the
            // current window type.
            d.analysis.Analyse(d.fft->Latest(), windowType);
            *value = d.analysis.DominantFrequency();
            return OK;
        }
        if (limit.kind != ParamKind::Float) {
            return ERR_INVALID_PARAM;
        }
        *value = d.values[static_cast<size_t>(index)];
        return OK;
    });
}

Result Dsp::setParameterInt(int index, int value) {
    return WithLimit(this, index, [&](DspImpl& d, const detail::ParamLimits& limit) {
        // Unlike floats, integers out of range are refused and not clamped; a flag with limits 0
        // and 1 rejects 2 and keeps its old value.
        if (limit.kind != ParamKind::Int || value < static_cast<int>(limit.min) ||
            value > static_cast<int>(limit.max)) {
            return ERR_INVALID_PARAM;
        }
        // The range alone is not enough for the window size: 3000 lies between 128 and 16384 but
        // is refused, while 2048 passes.
        if (d.type == DSP_TYPE_FFT && index == fft::WINDOWSIZE && !PowerOfTwo(value)) {
            return ERR_INVALID_PARAM;
        }
        // All kinds of value share one float array. The integer limits reach 16384 at most, which
        // a float holds exactly, so the getter's cast returns the same number.
        d.values[static_cast<size_t>(index)] = static_cast<float>(value);
        Command command = NodeCommand(d, CommandType::DspInt);
        command.index = index;
        command.ivalue = value;
        d.system->Send(command);
        return OK;
    });
}

Result Dsp::getParameterInt(int index, int* value) {
    if (value == nullptr) {
        return ERR_INVALID_PARAM;
    }
    return WithLimit(this, index, [&](const DspImpl& d, const detail::ParamLimits& limit) {
        if (limit.kind != ParamKind::Int) {
            return ERR_INVALID_PARAM;
        }
        *value = static_cast<int>(d.values[static_cast<size_t>(index)]);
        return OK;
    });
}

Result Dsp::getParameterData(int index, void** data, unsigned* length) {
    if (data == nullptr) {
        return ERR_INVALID_PARAM;
    }
    *data = nullptr;
    // *data was set to null beforehand, so a refused call leaves a null pointer there; *length is
    // written only on success.
    return WithLimit(this, index, [&](DspImpl& d, const detail::ParamLimits& limit) {
        if (limit.kind != ParamKind::Data) {
            return ERR_INVALID_PARAM;
        }
        const int windowType = static_cast<int>(d.values[fft::WINDOWTYPE]);
        // Analyse returns a reference and the caller gets its address, not a copy. The const_cast
        // is needed only because the out parameter is a plain void**.
        const FftData& spectrum = d.analysis.Analyse(d.fft->Latest(), windowType);
        *data = const_cast<FftData*>(&spectrum);
        if (length != nullptr) {
            *length = sizeof(FftData);
        }
        return OK;
    });
}

Result Dsp::getNumParameters(int* count) {
    return Answer(this, count, [&](const DspImpl& d) {
        *count = static_cast<int>(d.limits->size());
        return OK;
    });
}

Result Dsp::setWetDryMix(float preWet, float postWet, float dry) {
    return WithLive(this, [&](DspImpl& d) {
        // All three are checked before any is stored, so a refused call changes nothing. Only
        // finiteness is required: negative gains and gains above 1 pass unclamped.
        if (!std::isfinite(preWet) || !std::isfinite(postWet) || !std::isfinite(dry)) {
            return ERR_INVALID_FLOAT;
        }
        d.preWet = preWet;
        d.postWet = postWet;
        d.dry = dry;
        // One command carries the three gains together, so the node never runs with a mix of old
        // and new settings.
        Command command = NodeCommand(d, CommandType::DspWetDry);
        command.value[0] = preWet;
        command.value[1] = postWet;
        command.value[2] = dry;
        d.system->Send(command);
        return OK;
    });
}

Result Dsp::getWetDryMix(float* preWet, float* postWet, float* dry) {
    return WithLive(this, [&](const DspImpl& d) {
        // Here each pointer is optional, unlike in the other getters, so a caller can ask for just
        // one of the gains.
        if (preWet != nullptr) *preWet = d.preWet;
        if (postWet != nullptr) *postWet = d.postWet;
        if (dry != nullptr) *dry = d.dry;
        return OK;
    });
}

Result Dsp::disconnectAll(bool inputs, bool outputs) {
    return WithLive(this, [&](DspImpl& d) {
        // The two sides are not told apart: either flag takes the unit out of its chain
        // altogether. With both false, or for a unit that has no owner, the call does nothing and
        // still returns OK.
        if ((inputs || outputs) && (d.ownerGroup != nullptr || d.ownerSlot >= 0)) {
            d.system->DetachDsp(&d);
        }
        return OK;
    });
}

Result Dsp::getType(DspType* type) {
    return Answer(this, type, [&](const DspImpl& d) {
        *type = d.type;
        return OK;
    });
}

Result Dsp::release() {
    // Goes through WithLive like the rest, so a handle already marked released gets
    // ERR_INVALID_HANDLE and ReleaseDsp does not run again.
    return WithLive(this, [](DspImpl& d) {
        d.system->ReleaseDsp(&d);
        return OK;
    });
}

}  // namespace tarn::mix
