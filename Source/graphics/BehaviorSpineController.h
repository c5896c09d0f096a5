#pragma once
#include "engine/Keys.h"
#include "objects/ComponentType.h"
#include <string>

#include "objects/ComponentManager.h"
#include "objects/DescribedComponent.h"

class SpineInstance;

// Switches its sprite's skeleton between idle, run, rail grind and jump from the keys. The
// state is shared by every controller, as there is only ever one character to drive.
class BehaviorSpineController : public DescribedComponent<BehaviorSpineController> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorSpineController;
    static constexpr const char* TypeName = "BehaviorSpineController";
    static constexpr int keyA = Key::A;
    static constexpr int keyD = Key::D;
    static constexpr int keyS = Key::S;
    static constexpr int keyW = Key::W;
    static constexpr float jumpTime = 0.9f;

    struct SharedState {
        std::string currentAnim;
        bool jumping = false;
        float jumpTimer = 0.0f;
        bool moving = false;
        bool grind = false;
    };
    static SharedState shared;

    // It has no settings.
    void Init() override;
    void Update(float dt) override;
    void OnKey(int key, int event) override;

    // It has no settings; the state is the one every controller shares.
    template <typename V>
    void Describe(V& v) {
        v.Shown("Animation", shared.currentAnim);
        v.Shown("Jumping", shared.jumping);
        v.Shown("Jump Timer", shared.jumpTimer);
        v.Shown("Moving", shared.moving);
        v.Shown("Grind", shared.grind);
    }

private:
    SpineInstance* Skeleton() const;
    void Play(const char* animation, bool loop);
    void Move();
    void Idle();
};

using BehaviorSpineControllerManager = ComponentManager<BehaviorSpineController>;
