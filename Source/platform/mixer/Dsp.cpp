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

DspImpl* Live(Dsp* dsp) {
    auto* d = static_cast<DspImpl*>(dsp);
    return d->released ? nullptr : d;
}

Result LimitsAt(DspImpl* d, int index, const detail::ParamLimits** limit) {
    if (d == nullptr) {
        return ERR_INVALID_HANDLE;
    }
    if (index < 0 || index >= static_cast<int>(d->limits->size())) {
        return ERR_INVALID_PARAM;
    }
    *limit = &(*d->limits)[static_cast<size_t>(index)];
    return OK;
}

Result SendFlag(Dsp* dsp, CommandType type, bool value, bool DspImpl::*field) {
    DspImpl* d = Live(dsp);
    if (d == nullptr) {
        return ERR_INVALID_HANDLE;
    }
    d->*field = value;
    Command command;
    command.type = type;
    command.node = d->node.get();
    command.flag = value;
    d->system->Send(command);
    return OK;
}

Result ReadFlag(Dsp* dsp, bool* out, bool DspImpl::*field) {
    DspImpl* d = Live(dsp);
    if (out == nullptr) {
        return ERR_INVALID_PARAM;
    }
    if (d == nullptr) {
        return ERR_INVALID_HANDLE;
    }
    *out = d->*field;
    return OK;
}

bool PowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

}  // namespace

Result Dsp::setActive(bool active) { return SendFlag(this, CommandType::DspActive, active, &DspImpl::active); }

Result Dsp::getActive(bool* active) { return ReadFlag(this, active, &DspImpl::active); }

Result Dsp::setBypass(bool bypass) { return SendFlag(this, CommandType::DspBypass, bypass, &DspImpl::bypass); }

Result Dsp::getBypass(bool* bypass) { return ReadFlag(this, bypass, &DspImpl::bypass); }

Result Dsp::setParameterFloat(int index, float value) {
    DspImpl* d = Live(this);
    const detail::ParamLimits* limit = nullptr;
    if (const Result found = LimitsAt(d, index, &limit); found != OK) {
        return found;
    }
    if (limit->kind != ParamKind::Float) {
        return ERR_INVALID_PARAM;
    }
    if (!std::isfinite(value)) {
        return ERR_INVALID_FLOAT;
    }
    value = std::clamp(value, limit->min, limit->max);
    d->values[static_cast<size_t>(index)] = value;
    Command command;
    command.type = CommandType::DspFloat;
    command.node = d->node.get();
    command.index = index;
    command.value[0] = value;
    d->system->Send(command);
    return OK;
}

Result Dsp::getParameterFloat(int index, float* value) {
    DspImpl* d = Live(this);
    const detail::ParamLimits* limit = nullptr;
    if (value == nullptr) {
        return ERR_INVALID_PARAM;
    }
    if (const Result found = LimitsAt(d, index, &limit); found != OK) {
        return found;
    }
    if (limit->kind == ParamKind::ReadOnlyFloat) {
        const int windowType = static_cast<int>(d->values[fft::WINDOWTYPE]);
        d->analysis.Analyse(d->fft->Latest(), windowType);
        *value = d->analysis.DominantFrequency();
        return OK;
    }
    if (limit->kind != ParamKind::Float) {
        return ERR_INVALID_PARAM;
    }
    *value = d->values[static_cast<size_t>(index)];
    return OK;
}

Result Dsp::setParameterInt(int index, int value) {
    DspImpl* d = Live(this);
    const detail::ParamLimits* limit = nullptr;
    if (const Result found = LimitsAt(d, index, &limit); found != OK) {
        return found;
    }
    if (limit->kind != ParamKind::Int || value < static_cast<int>(limit->min) || value > static_cast<int>(limit->max)) {
        return ERR_INVALID_PARAM;
    }
    if (d->type == DSP_TYPE_FFT && index == fft::WINDOWSIZE && !PowerOfTwo(value)) {
        return ERR_INVALID_PARAM;
    }
    d->values[static_cast<size_t>(index)] = static_cast<float>(value);
    Command command;
    command.type = CommandType::DspInt;
    command.node = d->node.get();
    command.index = index;
    command.ivalue = value;
    d->system->Send(command);
    return OK;
}

Result Dsp::getParameterInt(int index, int* value) {
    DspImpl* d = Live(this);
    const detail::ParamLimits* limit = nullptr;
    if (value == nullptr) {
        return ERR_INVALID_PARAM;
    }
    if (const Result found = LimitsAt(d, index, &limit); found != OK) {
        return found;
    }
    if (limit->kind != ParamKind::Int) {
        return ERR_INVALID_PARAM;
    }
    *value = static_cast<int>(d->values[static_cast<size_t>(index)]);
    return OK;
}

Result Dsp::getParameterData(int index, void** data, unsigned* length) {
    DspImpl* d = Live(this);
    const detail::ParamLimits* limit = nullptr;
    if (data == nullptr) {
        return ERR_INVALID_PARAM;
    }
    *data = nullptr;
    if (const Result found = LimitsAt(d, index, &limit); found != OK) {
        return found;
    }
    if (limit->kind != ParamKind::Data) {
        return ERR_INVALID_PARAM;
    }
    const int windowType = static_cast<int>(d->values[fft::WINDOWTYPE]);
    const FftData& spectrum = d->analysis.Analyse(d->fft->Latest(), windowType);
    *data = const_cast<FftData*>(&spectrum);
    if (length != nullptr) {
        *length = sizeof(FftData);
    }
    return OK;
}

Result Dsp::getNumParameters(int* count) {
    DspImpl* d = Live(this);
    if (count == nullptr) {
        return ERR_INVALID_PARAM;
    }
    if (d == nullptr) {
        return ERR_INVALID_HANDLE;
    }
    *count = static_cast<int>(d->limits->size());
    return OK;
}

Result Dsp::setWetDryMix(float preWet, float postWet, float dry) {
    DspImpl* d = Live(this);
    if (d == nullptr) {
        return ERR_INVALID_HANDLE;
    }
    if (!std::isfinite(preWet) || !std::isfinite(postWet) || !std::isfinite(dry)) {
        return ERR_INVALID_FLOAT;
    }
    d->preWet = preWet;
    d->postWet = postWet;
    d->dry = dry;
    Command command;
    command.type = CommandType::DspWetDry;
    command.node = d->node.get();
    command.value[0] = preWet;
    command.value[1] = postWet;
    command.value[2] = dry;
    d->system->Send(command);
    return OK;
}

Result Dsp::getWetDryMix(float* preWet, float* postWet, float* dry) {
    DspImpl* d = Live(this);
    if (d == nullptr) {
        return ERR_INVALID_HANDLE;
    }
    if (preWet != nullptr) *preWet = d->preWet;
    if (postWet != nullptr) *postWet = d->postWet;
    if (dry != nullptr) *dry = d->dry;
    return OK;
}

Result Dsp::disconnectAll(bool inputs, bool outputs) {
    DspImpl* d = Live(this);
    if (d == nullptr) {
        return ERR_INVALID_HANDLE;
    }
    if ((inputs || outputs) && (d->ownerGroup != nullptr || d->ownerSlot >= 0)) {
        d->system->DetachDsp(d);
    }
    return OK;
}

Result Dsp::getType(DspType* type) {
    DspImpl* d = Live(this);
    if (type == nullptr) {
        return ERR_INVALID_PARAM;
    }
    if (d == nullptr) {
        return ERR_INVALID_HANDLE;
    }
    *type = d->type;
    return OK;
}

Result Dsp::release() {
    DspImpl* d = Live(this);
    if (d == nullptr) {
        return ERR_INVALID_HANDLE;
    }
    d->system->ReleaseDsp(d);
    return OK;
}

}  // namespace tarn::mix
