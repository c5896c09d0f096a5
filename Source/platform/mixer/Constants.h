#pragma once
// Fixed sizes of the mixer.
#include <cstdint>

namespace tarn::mix::detail {

inline constexpr int kRate = 48000;
inline constexpr int kBlock = 256;           // frames per mixer block; blocks align to the clock
inline constexpr int kRampFrames = 256;      // volume, pan, pause, stop and wet/dry ramps
inline constexpr float kMaxRate = 8.0f;      // highest playback-rate multiplier of a voice
inline constexpr int kCommandCapacity = 8192;
inline constexpr int64_t kNever = INT64_MAX;

}  // namespace tarn::mix::detail
