#pragma once
// Where the skater was on every tick of a recorded run, kept beside its replay as
// "Replay_<scene>_Best.ghost" (and "_Last.ghost"): the replay's input cannot be played again in
// another run's world (the deliveries differ), so a ghost racing the player shows the pose that
// was recorded. A tick is one the level ran in; paused ticks are left out, as the clock stops.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scenes/Replay.h"

class GhostTrack {
public:
    using Status = Replay::Status;

    static constexpr std::uint16_t FormatVersion = 1;
    static constexpr std::size_t MaxFileBytes = 4u << 20;
    // Positions are kept to a sixteenth of a unit, far below a pixel at any camera scale.
    static constexpr float PositionStep = 1.0f / 16.0f;
    static constexpr float MaxCoordinate = 1.0e7f;

    struct Pose {
        float x = 0.0f, y = 0.0f;
    };
    // The transform's turn and size from `tick` on (the sign of the width is the facing).
    struct Shape {
        std::uint32_t tick = 0;
        float rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
    };
    // An animation set on a track in `tick`; `empty` clears the track over `mix` seconds.
    struct AnimationChange {
        std::uint32_t tick = 0;
        std::uint8_t track = 0;
        bool loop = false;
        bool empty = false;
        float mix = 0.0f;
        std::string name;
    };

    // Its run: the replay it belongs to is the one with this level, version, tick rate, finish
    // time and tick count.
    std::string level;
    std::string gameVersion;
    std::uint32_t ticksPerSecond = 0;
    float finishTime = 0.0f;
    std::uint32_t replayTicks = 0;

    std::vector<Pose> poses;
    std::vector<Shape> shapes;
    std::vector<AnimationChange> animations;
    // The level clock's time as the run passed each turnstile, in the order passed.
    std::vector<float> splits;

    // Quantises like the file does, so a recorded track equals its reading.
    void AddPose(float x, float y);
    // True when it was recorded with `replay` (the same run).
    bool BelongsTo(const Replay& replay) const;

    std::string Encode() const;
    Status Decode(std::string_view bytes, std::string& reason);
    bool Write(const std::string& path) const;
    // A refused file gets a trace line naming it and the reason.
    Status Read(const std::string& path);

    static std::string BestPath(const std::string& level);
    static std::string LastPath(const std::string& level);
};
