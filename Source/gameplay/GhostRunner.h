#pragma once
// Races the player against the level's best run: at a level's start it places a translucent
// skater that follows the best run's recorded track tick by tick (no collider, no sounds, no
// part in the level), and shows the time against it at each turnstile beside the clock. It
// also fills the track of the run being recorded, so the next best run has its ghost.
#include <cstddef>
#include <string>

#include "scenes/GhostTrack.h"

class GameObject;
class Scene;
class SceneSystem;

namespace tarn::skel {
struct TrackEntry;
class Animation;
}

class GhostRunner {
public:
    static constexpr const char* GhostArchetype = "Object_Ghost";
    static constexpr const char* SplitArchetype = "Object_GhostSplit";
    // How far behind the skater the ghost is drawn.
    static constexpr float DepthBehind = 0.5f;
    static constexpr int Tracks = 2;

    // A level scene started: places the ghost when the best run has one for this game.
    void Start(SceneSystem& scenes, Scene& scene);
    // After every tick's updates, for every started scene.
    void TickEnd(SceneSystem& scenes, Scene& scene);

    bool Racing() const { return racing; }
    const GhostTrack& Ghost() const { return ghost; }
    // "-0.42" ahead of the ghost, "+1.10" behind, "0.00" level with it (hundredths).
    static std::string SplitText(float playerTime, float ghostTime);

private:
    void Record(GhostTrack& track, Scene& scene);
    void Play(Scene& scene);
    static GameObject* Find(Scene& scene, const char* name);

    // What the recorded skater's tracks held at the last tick, to see a change.
    struct SeenTrack {
        const tarn::skel::TrackEntry* entry = nullptr;
        const tarn::skel::Animation* animation = nullptr;
        float time = 0.0f;
    };
    SeenTrack seen[Tracks];
    float seenRotation = 0.0f, seenScaleX = 0.0f, seenScaleY = 0.0f;
    int recordedSplits = 0;

    GhostTrack ghost;
    bool racing = false;
    std::string racingLevel;
    int ghostId = 0;
    int splitId = 0;
    std::size_t nextPose = 0;
    std::size_t nextShape = 0;
    std::size_t nextAnimation = 0;
    int shownSplits = 0;
};
