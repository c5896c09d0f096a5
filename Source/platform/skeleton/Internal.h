// Private to the skeleton runtime: pose properties, keyframe curves and timelines.
#pragma once

#include "skeleton/Skeleton.h"

#include <cmath>

namespace tarn::skel::detail {

constexpr float Pi = 3.14159265358979323846f;
constexpr float DegRad = Pi / 180;
constexpr float RadDeg = 180 / Pi;

// Pose properties are numbered: seven per bone, then five per slot, then the draw order. The
// animation state uses the numbers to know which timelines touched what.
enum BoneChannel { Rotate, TranslateX, TranslateY, ScaleX, ScaleY, ShearX, ShearY, BoneChannelCount };
enum SlotChannel { Red, Green, Blue, Alpha, AttachmentChannel, SlotChannelCount };

inline int BoneProperty(int bone, int channel) { return bone * BoneChannelCount + channel; }
inline int SlotProperty(const SkeletonData& data, int slot, int channel) {
    return static_cast<int>(data.bones.size()) * BoneChannelCount + slot * SlotChannelCount + channel;
}
inline int DrawOrderProperty(const SkeletonData& data) {
    return static_cast<int>(data.bones.size()) * BoneChannelCount + static_cast<int>(data.slots.size()) * SlotChannelCount;
}

float& BoneChannelRef(Bone& bone, int channel);
float BoneSetupValue(const BoneData& data, int channel);
float& SlotChannelRef(Slot& slot, int channel);
float SlotSetupValue(const SlotData& data, int channel);

// Turns an angle difference into -180..180 degrees.
inline float WrapDegrees(float degrees) { return degrees - 360 * std::floor((degrees + 180) / 360); }

// Moves value toward target by weight (1 lands on it), the short way round for angles.
inline void Blend(float& value, float target, float weight, bool angle) {
    if (weight >= 1) {
        value = target;
    } else if (angle) {
        value += WrapDegrees(target - value) * weight;
    } else {
        value += (target - value) * weight;
    }
}

enum class CurveType : uint8_t { Linear, Stepped, Bezier };

// Straight pieces a bezier curve is drawn with: samples at 9 interior points, evenly spaced in
// the curve parameter, plus both ends.
constexpr int kCurveSegments = 10;
// Floats of one sampled curve: time and value at the end of each piece.
constexpr int kCurveSampleFloats = kCurveSegments * 2;

// Samples the cubic bezier (t1, v1), (cx1, cy1), (cx2, cy2), (t2, v2), handles in time and value
// units, into out[kCurveSampleFloats].
void SampleBezier(float t1, float v1, float cx1, float cy1, float cx2, float cy2, float t2, float v2, float* out);
// The value at `time` of a sampled curve starting at (t1, v1), read linearly between samples.
float SampledValue(float time, float t1, float v1, const float* samples);
// The same for the handles themselves, sampled on the spot.
float BezierValue(float time, float t1, float v1, float cx1, float cy1, float cx2, float cy2, float t2, float v2);

// Keys of one curve timeline: per frame a time and `channels` values, and per frame the curve
// toward the next frame. A bezier curve is kept as its samples, made once when the keys are read,
// since every pose reads the same pieces.
struct Keyframes {
    int channels = 1;
    std::vector<float> times;
    std::vector<float> values;      // frame * channels + channel
    std::vector<CurveType> curves;  // per frame
    std::vector<float> bezier;      // (frame * channels + channel) * kCurveSampleFloats

    // The last frame at or before time, -1 before the first.
    int Frame(float time) const;
    float Value(int frame, int channel, float time) const;
    float Duration() const { return times.empty() ? 0 : times.back(); }
};

// What the pose moves toward where a timeline has no key yet: the pose below the track.
struct MixBase {
    const float* values = nullptr;                  // per property
    const Attachment* const* attachments = nullptr; // per slot
    const int* drawOrder = nullptr;                 // per draw position
};

class Timeline {
public:
    virtual ~Timeline() = default;
    // Moves the pose toward the timeline's value at time by weight. Before the first key the pose
    // moves toward base instead, or stays when base is null. Attachment and draw order timelines
    // act only when discrete is set, and then fully.
    virtual void Apply(Skeleton& skeleton, float time, float weight, const MixBase* base, bool discrete) const = 0;
    virtual float Duration() const = 0;
    std::vector<int> properties;
};

// Rotate, translate, scale or shear, both axes or one. Values are relative to the setup pose:
// added to it, or multiplied for scale.
class BoneTimeline : public Timeline {
public:
    void Apply(Skeleton& skeleton, float time, float weight, const MixBase* base, bool discrete) const override;
    float Duration() const override { return keys.Duration(); }
    int bone = 0;
    int boneChannels[2] = {0, 0};
    bool multiply = false;
    Keyframes keys;
};

// Absolute slot colour channels: rgba, rgb or alpha.
class SlotColorTimeline : public Timeline {
public:
    void Apply(Skeleton& skeleton, float time, float weight, const MixBase* base, bool discrete) const override;
    float Duration() const override { return keys.Duration(); }
    int slot = 0;
    int slotChannels[4] = {0, 0, 0, 0};
    Keyframes keys;
};

class AttachmentTimeline : public Timeline {
public:
    void Apply(Skeleton& skeleton, float time, float weight, const MixBase* base, bool discrete) const override;
    float Duration() const override { return times.empty() ? 0 : times.back(); }
    int slot = 0;
    std::vector<float> times;
    std::vector<std::string> keys;  // empty: no attachment
};

class DrawOrderTimeline : public Timeline {
public:
    void Apply(Skeleton& skeleton, float time, float weight, const MixBase* base, bool discrete) const override;
    float Duration() const override { return times.empty() ? 0 : times.back(); }
    std::vector<float> times;
    std::vector<std::vector<int>> orders;  // slot per draw position; empty: the setup order
};

class EventTimeline {
public:
    float Duration() const { return times.empty() ? 0 : times.back(); }
    // Appends the events keyed from `from` (taken in when inclusive) up to and with `to`.
    void Collect(float from, float to, bool inclusive, std::vector<Event>& out) const;
    std::vector<float> times;
    std::vector<Event> events;
};

}  // namespace tarn::skel::detail
