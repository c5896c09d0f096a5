#pragma once
#include <vector>

#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"
#include "objects/ObjectLink.h"

class Animation;
class AudioSource;
class GameObject;

// A gate across the level. Locked until every delivery point between it and the previous
// gate is served; then open, and the skater running through gets a boost and leaves a wall
// behind that blocks the way back. Brings an indicator, a spinner, the wall art and the count
// of deliveries it still waits for.
class BehaviorTurnstile : public DescribedComponent<BehaviorTurnstile> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorTurnstile;
    static constexpr const char* TypeName = "BehaviorTurnstile";
    static constexpr int lockedKind = 80;
    static constexpr float openWidth = 128.0f;
    static constexpr float openHeight = 1028.0f;
    // The view's shake when the gate boosts the skater: world units and seconds.
    static constexpr float boostShake = 14.0f;
    static constexpr float boostShakeSeconds = 0.35f;

    float deniedVolume = 0.8f;
    float unlockVolume = 0.8f;
    float openIdleVolume = 0.8f;
    float boostVolume = 0.8f;

    int turnstileIndex = 0;
    bool opened = false;
    // The delivery points still to serve and the companions, by id: any of them may be destroyed
    // while the turnstile waits (an indicator goes once the skater is past its turnstile).
    std::vector<ObjectLink> pendingPoints;
    ObjectLink indicator;
    ObjectLink spinner;
    ObjectLink wall;
    ObjectLink count;
    AudioSource* audio = nullptr;
    int deniedSound = 0;
    int unlockSound = 0;
    int openIdleSound = 0;
    int boostSound = 0;
    // What contact did, for the driver's dump: boosts given (once at most), "denied" sounds
    // started, particle bursts while locked.
    int boosts = 0;
    int deniedPlays = 0;
    int deniedBursts = 0;
    float openIdleFrequency = 0.0f;  // the hum's playback rate, set when it opens

    // The hum's rate for the music's tempo: it is one bar at 120 beats per minute, so it plays
    // at tempo / 120; at its own speed when no music sets a tempo.
    static float OpenIdleFrequency(float tempo);

    void Init() override;
    void Update(float dt) override;

    void OnCollision(GameObject* other);
    void Open();

    template <typename V>
    void Describe(V& v) {
        v.Float("Denied Volume", deniedVolume);
        v.Float("Unlock Volume", unlockVolume);
        v.Float("Open Idle Volume", openIdleVolume);
        v.Float("Boost Volume", boostVolume);
        v.State("turnstileIndex", turnstileIndex);
        v.State("opened", opened);
        v.State("pendingCount", static_cast<int>(pendingPoints.size()), "Pending Points");
        v.State("boosts", boosts);
        v.State("deniedPlays", deniedPlays);
        v.Dumped("deniedBursts", deniedBursts);
        v.State("openIdleFrequency", openIdleFrequency, "Idle Frequency");
    }
private:
    void CollectPendingPoints();
    GameObject* SpawnCompanion(const char* archetype);
    void SpawnCompanions();
    void Boost(GameObject& player);
    void ShowCount();
};

using BehaviorTurnstileManager = ComponentManager<BehaviorTurnstile>;
