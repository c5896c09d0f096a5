#pragma once
#include "objects/ComponentType.h"
#include <initializer_list>
#include <string>

#include "engine/Vector.h"
#include "objects/DescribedComponent.h"
#include "objects/ComponentManager.h"

class ParticleEmitter;

// Sits on the player next to its emitter and turns the player's state changes into effects:
// a dust burst on landing, sparks while the direction is locked (grinding a rail).
class BehaviorParticleController : public DescribedComponent<BehaviorParticleController> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorParticleController;
    static constexpr const char* TypeName = "BehaviorParticleController";

    // The particle settings one effect puts into the emitter.
    struct Preset {
        std::string name;
        std::string textureName;
        float lifeTime = 0.0f;
        float speed = 0.0f;
        float speedVariance = 0.0f;
        Vec2 direction;
        Vec2 startScale;
        Vec2 endScale;
        float scaleVariance = 0.0f;
        Vec4 startColor;
        Vec4 endColor;
        float startAlpha = 1.0f;
        float endAlpha = 1.0f;
        float spin = 0.0f;
        float particleZ = 35.0f;
        int shapeType = 0;
        float width = 0.0f;
        float height = 0.0f;
        float radius = 0.0f;
        float angle = 0.0f;
        float rotation = 0.0f;
        float length = 0.0f;
        bool looping = false;
        Vec2 offset;
    };

    // Stored for the inspector; they change nothing.
    int animState = -1;
    int boostDirection = -1;
    int facing = -1;
    int generalState = -1;
    int wallSide = -1;
    std::string animStateName, boostDirectionName, facingName, generalStateName, wallSideName;

    ParticleEmitter* emitter = nullptr;
    Preset landing;
    Preset grinding;

    // Each choice is a name in the file and its place in the list on the panel (-1 for none).
    template <typename V>
    void Describe(V& v) {
        Choice(v, "ps_animState", animStateName, animState,
               {"Idle", "Run", "Jump", "FallAfterWallJump", "RailGrind", "WallSlide", "WallJump", "WallBlocking",
                "VictoryPose", "Landing", "AirNoWall"});
        Choice(v, "ps_boostDirection", boostDirectionName, boostDirection, {"p_boostRight", "p_boostLeft", "p_boostNone"});
        Choice(v, "ps_direction", facingName, facing, {"facingRight", "facingLeft"});
        Choice(v, "ps_generalState", generalStateName, generalState, {"onGround", "inAir"});
        Choice(v, "ps_wallSide", wallSideName, wallSide, {"rightSide", "leftSide", "noSide"});
        v.Shown("Anim State", animState);
        v.Shown("Boost Direction", boostDirection);
        v.Shown("Facing", facing);
        v.Shown("General State", generalState);
        v.Shown("Wall Side", wallSide);
        v.Shown("Landing Preset", landing.name);
        v.Shown("Grinding Preset", grinding.name);
    }
    void Init() override;
    void OnEvent(std::shared_ptr<event_base> event) override;

    // The two effects' archetype files.
    static constexpr const char* landingPreset = "PlayerLanding";
    static constexpr const char* grindingPreset = "PlayerGrinding";
    // The emitter settings of an archetype file; an empty preset, with a trace line, when it
    // has none.
    static Preset LoadPreset(const std::string& documentName);
    static void Apply(const Preset& preset, ParticleEmitter& target);

private:
    template <typename V>
    static void Choice(V& v, const char* key, std::string& name, int& index, std::initializer_list<const char*> names) {
        if (v.Unshown(key, name)) index = IndexOf(name, names);
    }
    // The place of `name` in `names`, or -1.
    static int IndexOf(const std::string& name, std::initializer_list<const char*> names);
    // Starts the emitter for one play of its own duration.
    void Play(const Preset& preset);
};

using BehaviorParticleControllerManager = ComponentManager<BehaviorParticleController>;
