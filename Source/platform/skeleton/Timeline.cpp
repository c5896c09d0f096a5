/*
 * Turns keyframes into poses: each Apply finds the last key at or before a time, works out the
 * value there and puts it on a skeleton's bone, slot or draw order. Before the first key, a
 * timeline falls back to the base it was handed, or leaves the skeleton alone when there is none.
 * Attachments and draw order cannot be mixed by weight, so they change only when the caller asks
 * for discrete changes. Curved keys are read from straight pieces laid out by SampleBezier and
 * walked by SampledValue.
 */
#include "Internal.h"

#include <algorithm>

namespace tarn::skel::detail {

namespace {

// Pose channels by number, in the order of BoneChannel and SlotChannel.
constexpr float Bone::* kBoneChannels[BoneChannelCount] = {&Bone::rotation, &Bone::x,      &Bone::y,     &Bone::scaleX,
                                                           &Bone::scaleY,   &Bone::shearX, &Bone::shearY};
constexpr float BoneData::* kBoneSetup[BoneChannelCount] = {&BoneData::rotation, &BoneData::x,      &BoneData::y,
                                                            &BoneData::scaleX,   &BoneData::scaleY, &BoneData::shearX,
                                                            &BoneData::shearY};
constexpr float Color::* kColorChannels[4] = {&Color::r, &Color::g, &Color::b, &Color::a};

}  // namespace

float& BoneChannelRef(Bone& bone, int channel) { return bone.*kBoneChannels[channel]; }

float BoneSetupValue(const BoneData& data, int channel) { return data.*kBoneSetup[channel]; }

// Channel numbers past Alpha are read as Alpha, so they share that one colour component and the
// table index stays within it.
float& SlotChannelRef(Slot& slot, int channel) { return slot.color.*kColorChannels[channel < Alpha ? channel : Alpha]; }

float SlotSetupValue(const SlotData& data, int channel) { return data.color.*kColorChannels[channel < Alpha ? channel : Alpha]; }

// Gives the last key at or before time, or -1 when there is none. Times must ascend. Of keys that
// share a time the later wins, in both searches: with keys at 0, 0.5, 0.5 and 1, time 0.5 gives
// frame 2.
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

// Values lie key by key, with one float per channel in each row. The frame must come from Frame
// and not be -1, since it is used as an index unchecked.
float Keyframes::Value(int frame, int channel, float time) const {
    const size_t f = static_cast<size_t>(frame);
    const size_t c = static_cast<size_t>(channels);
    const float v1 = values[f * c + static_cast<size_t>(channel)];
    // The last key has nothing to move towards, so its value holds from there on.
    if (f + 1 >= times.size()) return v1;
    const CurveType curve = curves[f];
    if (curve == CurveType::Stepped) return v1;
    const float t1 = times[f], t2 = times[f + 1];
    const float v2 = values[(f + 1) * c + static_cast<size_t>(channel)];
    // Two keys at one time leave no span to divide by.
    if (t2 <= t1) return v2;
    if (curve == CurveType::Linear) return v1 + (v2 - v1) * ((time - t1) / (t2 - t1));
    // Each key and channel has its own block of samples, numbered like the values.
    return SampledValue(time, t1, v1, &bezier[(f * c + static_cast<size_t>(channel)) * kCurveSampleFloats]);
}

// Stores one time and value pair per segment, leaving out the start point, which is why
// SampledValue has to be given t1 and v1 again.
void SampleBezier(float t1, float v1, float cx1, float cy1, float cx2, float cy2, float t2, float v2, float* out) {
    // The editor shows a curve as straight pieces between samples at every tenth of the curve
    // parameter, and animators key against that, so the pose follows the same pieces rather
    // than the exact curve. Handles outside the key span would let the curve run backwards in
    // time, so they are held inside it.
    cx1 = std::clamp(cx1, t1, t2);
    cx2 = std::clamp(cx2, t1, t2);
    auto point = [&](float s, float a, float b, float c, float d) {
        const float r = 1 - s;
        return r * r * r * a + 3 * r * r * s * b + 3 * r * s * s * c + s * s * s * d;
    };
    for (int i = 1; i <= kCurveSegments; ++i) {
        const float s = static_cast<float>(i) / kCurveSegments;
        // The end point is copied rather than computed, so rounding cannot shift it off the next
        // key.
        out[(i - 1) * 2] = i == kCurveSegments ? t2 : point(s, t1, cx1, cx2, t2);
        out[(i - 1) * 2 + 1] = i == kCurveSegments ? v2 : point(s, v1, cy1, cy2, v2);
    }
}

float SampledValue(float time, float t1, float v1, const float* samples) {
    const float t2 = samples[kCurveSampleFloats - 2];
    if (t2 <= t1) return samples[kCurveSampleFloats - 1];
    time = std::clamp(time, t1, t2);
    float previousTime = t1, previousValue = v1;
    for (int i = 0; i < kCurveSegments; ++i) {
        const float sampleTime = samples[i * 2], sampleValue = samples[i * 2 + 1];
        if (time <= sampleTime) {
            // A piece with no width in time is a jump; taking its end value avoids a division by
            // zero.
            if (sampleTime <= previousTime) return sampleValue;
            return previousValue + (sampleValue - previousValue) * ((time - previousTime) / (sampleTime - previousTime));
        }
        previousTime = sampleTime;
        previousValue = sampleValue;
    }
    // Time was held to the last sample's time, so an ordinary number has returned by now; a NaN
    // fails every comparison and ends here.
    return samples[kCurveSampleFloats - 1];
}

float BezierValue(float time, float t1, float v1, float cx1, float cy1, float cx2, float cy2, float t2, float v2) {
    if (t2 <= t1) return v2;
    float samples[kCurveSampleFloats];
    SampleBezier(t1, v1, cx1, cy1, cx2, cy2, t2, v2, samples);
    return SampledValue(time, t1, v1, samples);
}

// Bone keys are relative to the setup pose: a setup of 30 keyed with 10 aims for 40, while a
// multiplying timeline takes a setup of 2 keyed with 0.5 to 1.
void BoneTimeline::Apply(Skeleton& skeleton, float time, float weight, const MixBase* base, bool) const {
    Bone& target = skeleton.Bones()[static_cast<size_t>(bone)];
    const int frame = keys.Frame(time);
    for (int c = 0; c < keys.channels; ++c) {
        const int channel = boneChannels[c];
        float& value = BoneChannelRef(target, channel);
        const bool angle = channel == Rotate;
        if (frame < 0) {
            // The base keeps its values in one flat list, and properties gives the place of each
            // of this timeline's channels in it.
            if (base) Blend(value, base->values[properties[static_cast<size_t>(c)]], weight, angle);
            continue;
        }
        const float keyed = keys.Value(frame, c, time);
        const float setup = BoneSetupValue(*target.data, channel);
        Blend(value, multiply ? setup * keyed : setup + keyed, weight, angle);
    }
}

// Colour keys are absolute: unlike bone keys, they are blended in without the setup value.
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

// The same rule as Keyframes::Frame, for timelines that hold bare times.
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
    // An empty key clears the slot. A key that is already showing skips the lookup and keeps the
    // current attachment.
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
        // The length comes from the skeleton, so the base must hold at least as many entries.
        if (base) std::copy(base->drawOrder, base->drawOrder + drawOrder.size(), drawOrder.begin());
        return;
    }
    const std::vector<int>& order = orders[static_cast<size_t>(frame)];
    // An empty order stands for the slots in index order.
    if (order.empty()) {
        for (size_t i = 0; i < drawOrder.size(); ++i) drawOrder[i] = static_cast<int>(i);
    } else {
        std::copy(order.begin(), order.end(), drawOrder.begin());
    }
}

// Takes events after from, up to and including to, so back-to-back spans never report one twice:
// an event at 0.5 belongs to 0 to 0.5, not to 0.5 to 1. The inclusive flag adds events exactly at
// from, which a first span starting at 0 needs for an event at 0. Times must ascend, as the walk
// stops at the first one past to.
void EventTimeline::Collect(float from, float to, bool inclusive, std::vector<Event>& out) const {
    for (size_t i = 0; i < times.size(); ++i) {
        const float t = times[i];
        if (t > to) break;
        if (t > from || (inclusive && t == from)) out.push_back(events[i]);
    }
}

}  // namespace tarn::skel::detail
