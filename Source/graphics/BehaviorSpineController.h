#pragma once
#include "objects/ComponentType.h"
#include <string>

#include "objects/Component.h"
#include "objects/ComponentManager.h"

class SpineInstance;

// Switches its sprite's skeleton between idle, run, rail grind and jump from the keys. The
// state is shared by every controller, as there is only ever one character to drive.
class BehaviorSpineController : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorSpineController;
    static constexpr const char* TypeName = "BehaviorSpineController";
    static constexpr int keyA = 65;
    static constexpr int keyD = 68;
    static constexpr int keyS = 83;
    static constexpr int keyW = 87;
    static constexpr float jumpTime = 0.9f;

    struct SharedState {
        std::string currentAnim;
        bool jumping = false;
        float jumpTimer = 0.0f;
        bool moving = false;
        bool grind = false;
    };
    static SharedState shared;

    BehaviorSpineController() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorSpineController(*this); }
    void Inspect() override;
    // It has no settings.
    void Read(const JsonValue&) {}
    void Init() override;
    void Update(float dt) override;
    void OnKey(int key, int event) override;

private:
    SpineInstance* Skeleton() const;
    void Play(const char* animation, bool loop);
    void Move();
    void Idle();
};

using BehaviorSpineControllerManager = ComponentManager<BehaviorSpineController>;
