#include "Internal.h"

#include <algorithm>

namespace tarn::skel::detail {

float& BoneChannelRef(Bone& bone, int channel) {
    switch (channel) {
    case Rotate: return bone.rotation;
    case TranslateX: return bone.x;
    case TranslateY: return bone.y;
    case ScaleX: return bone.scaleX;
    case ScaleY: return bone.scaleY;
    case ShearX: return bone.shearX;
    default: return bone.shearY;
    }
}

float BoneSetupValue(const BoneData& data, int channel) {
    switch (channel) {
    case Rotate: return data.rotation;
    case TranslateX: return data.x;
    case TranslateY: return data.y;
    case ScaleX: return data.scaleX;
    case ScaleY: return data.scaleY;
    case ShearX: return data.shearX;
    default: return data.shearY;
    }
}

float& SlotChannelRef(Slot& slot, int channel) {
    switch (channel) {
    case Red: return slot.color.r;
    case Green: return slot.color.g;
    case Blue: return slot.color.b;
    default: return slot.color.a;
    }
}

float SlotSetupValue(const SlotData& data, int channel) {
    switch (channel) {
    case Red: return data.color.r;
    case Green: return data.color.g;
    case Blue: return data.color.b;
    default: return data.color.a;
    }
}

int Keyframes::Frame(float time) const {
    if (times.empty() || time < times.front()) return -1;
    // Few keys in practice: a short linear walk beats a binary search.
    if (times.size() <= 8) {
        int frame = 0;
        const int count = static_cast<int>(times.size());
        while (frame + 1 < count && times[static_cast<size_t>(frame + 1)] <= time) ++frame;
        return frame;
    }
    auto it = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<int>(it - times.begin()) - 1;
}

float Keyframes::Value(int frame, int channel, float time) const {
    const size_t f = static_cast<size_t>(frame);
    const size_t c = static_cast<size_t>(channels);
    const float v1 = values[f * c + static_cast<size_t>(channel)];
    if (f + 1 >= times.size()) return v1;
    const CurveType curve = curves[f];
    if (curve == CurveType::Stepped) return v1;
    const float t1 = times[f], t2 = times[f + 1];
    const float v2 = values[(f + 1) * c + static_cast<size_t>(channel)];
    if (t2 <= t1) return v2;
    if (curve == CurveType::Linear) return v1 + (v2 - v1) * ((time - t1) / (t2 - t1));
    const float* h = &bezier[(f * c + static_cast<size_t>(channel)) * 4];
    return BezierValue(time, t1, v1, h[0], h[1], h[2], h[3], t2, v2);
}

float BezierValue(float time, float t1, float v1, float cx1, float cy1, float cx2, float cy2, float t2, float v2) {
    if (t2 <= t1) return v2;
    // Work on time normalised to 0..1; handles outside the key span would let the curve run
    // backwards in time, so they are held inside it.
    const float span = t2 - t1;
    const float x1 = std::clamp((cx1 - t1) / span, 0.0f, 1.0f);
    const float x2 = std::clamp((cx2 - t1) / span, 0.0f, 1.0f);
    const float target = std::clamp((time - t1) / span, 0.0f, 1.0f);
    auto curveX = [&](float s) {
        const float r = 1 - s;
        return 3 * r * r * s * x1 + 3 * r * s * s * x2 + s * s * s;
    };
    float s = target;
    bool solved = false;
    for (int i = 0; i < 8; ++i) {
        const float error = curveX(s) - target;
        if (std::fabs(error) < 1e-6f) {
            solved = true;
            break;
        }
        const float r = 1 - s;
        const float slope = 3 * r * r * x1 + 6 * r * s * (x2 - x1) + 3 * s * s * (1 - x2);
        if (std::fabs(slope) < 1e-6f) break;
        s = std::clamp(s - error / slope, 0.0f, 1.0f);
    }
    if (!solved) {
        float low = 0, high = 1;
        for (int i = 0; i < 32; ++i) {
            s = (low + high) / 2;
            if (curveX(s) < target) low = s; else high = s;
        }
    }
    const float r = 1 - s;
    return r * r * r * v1 + 3 * r * r * s * cy1 + 3 * r * s * s * cy2 + s * s * s * v2;
}

void BoneTimeline::Apply(Skeleton& skeleton, float time, float weight, const MixBase* base, bool) const {
    Bone& target = skeleton.Bones()[static_cast<size_t>(bone)];
    const int frame = keys.Frame(time);
    for (int c = 0; c < keys.channels; ++c) {
        const int channel = boneChannels[c];
        float& value = BoneChannelRef(target, channel);
        const bool angle = channel == Rotate;
        if (frame < 0) {
            if (base) Blend(value, base->values[properties[static_cast<size_t>(c)]], weight, angle);
            continue;
        }
        const float keyed = keys.Value(frame, c, time);
        const float setup = BoneSetupValue(*target.data, channel);
        Blend(value, multiply ? setup * keyed : setup + keyed, weight, angle);
    }
}

void SlotColorTimeline::Apply(Skeleton& skeleton, float time, float weight, const MixBase* base, bool) const {
    Slot& target = skeleton.Slots()[static_cast<size_t>(slot)];
    const int frame = keys.Frame(time);
    for (int c = 0; c < keys.channels; ++c) {
        float& value = SlotChannelRef(target, slotChannels[c]);
        if (frame < 0) {
            if (base) Blend(value, base->values[properties[static_cast<size_t>(c)]], weight, false);
            continue;
        }
        Blend(value, keys.Value(frame, c, time), weight, false);
    }
}

static int FrameOf(const std::vector<float>& times, float time) {
    if (times.empty() || time < times.front()) return -1;
    auto it = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<int>(it - times.begin()) - 1;
}

void AttachmentTimeline::Apply(Skeleton& skeleton, float time, float, const MixBase* base, bool discrete) const {
    if (!discrete) return;
    Slot& target = skeleton.Slots()[static_cast<size_t>(slot)];
    const int frame = FrameOf(times, time);
    if (frame < 0) {
        if (base) target.attachment = base->attachments[slot];
        return;
    }
    const std::string& key = keys[static_cast<size_t>(frame)];
    if (key.empty()) {
        target.attachment = nullptr;
    } else if (!target.attachment || target.attachment->key != key) {
        target.attachment = skeleton.GetAttachment(slot, key);
    }
}

void DrawOrderTimeline::Apply(Skeleton& skeleton, float time, float, const MixBase* base, bool discrete) const {
    if (!discrete) return;
    std::vector<int>& drawOrder = skeleton.DrawOrder();
    const int frame = FrameOf(times, time);
    if (frame < 0) {
        if (base) std::copy(base->drawOrder, base->drawOrder + drawOrder.size(), drawOrder.begin());
        return;
    }
    const std::vector<int>& order = orders[static_cast<size_t>(frame)];
    if (order.empty()) {
        for (size_t i = 0; i < drawOrder.size(); ++i) drawOrder[i] = static_cast<int>(i);
    } else {
        std::copy(order.begin(), order.end(), drawOrder.begin());
    }
}

void EventTimeline::Collect(float from, float to, bool inclusive, std::vector<Event>& out) const {
    for (size_t i = 0; i < times.size(); ++i) {
        const float t = times[i];
        if (t > to) break;
        if (t > from || (inclusive && t == from)) out.push_back(events[i]);
    }
}

}  // namespace tarn::skel::detail
