/*
 * Turns key events into skeleton animations through one static state: OnKey picks the jump, Move
 * or Idle, while Update clears the jumping and moving flags that hold Move and Idle back. Init
 * registers the listeners that feed OnKey.
 */
#include "graphics/BehaviorSpineController.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "graphics/SpineInstance.h"
#include "graphics/Sprite.h"
#include "physics/Physics.h"

BehaviorSpineController::SharedState BehaviorSpineController::shared;

void BehaviorSpineController::Init() {
    if (Input* input = GetEngine().Get<Input>()) {
        input->AddListenerEvent(this, keyA, KeyHeld);
        input->AddListenerEvent(this, keyD, KeyHeld);
        input->AddListenerEvent(this, keyW, KeyPressed);
        input->AddListenerEvent(this, keyA, KeyReleased);
        input->AddListenerEvent(this, keyD, KeyReleased);
        input->AddListenerEvent(this, keyS, KeyPressed);
    }
    Component::Init();
}

void BehaviorSpineController::Update(float dt) {
    Component::Update(dt);
    shared.jumpTimer -= dt;
    // Idle does nothing while moving is set, so releasing a key changes the animation only after
    // horizontal velocity has reached exactly zero; without a Physics sibling this line leaves the
    // flag set.
    if (const Physics* physics = Sibling<Physics>(); physics && physics->velocity.x == 0.0f) shared.moving = false;
    if (shared.jumpTimer <= 0.0f) shared.jumping = false;
}

void BehaviorSpineController::OnKey(int key, int event) {
    if (key == keyS && event == KeyPressed) {
        shared.grind = !shared.grind;
        Idle();
    } else if (key == keyW && event == KeyPressed) {
        shared.jumpTimer = jumpTime;
        shared.jumping = true;
        shared.currentAnim = "Jump";
        Play("Jump", false);
        // currentAnim keeps "Jump" past this call, so once the 0.9 second timer runs out, a held A
        // or D still differs from it and Move starts the run.
        if (SpineInstance* skeleton = Skeleton()) skeleton->PlayAnimation("Idle", 0, true, jumpTime);
    } else if ((key == keyA || key == keyD) && event == KeyHeld) {
        if (!shared.jumping) Move();
    } else {
        Idle();
    }
}

SpineInstance* BehaviorSpineController::Skeleton() const {
    const Sprite* sprite = Sibling<Sprite>();
    return sprite ? sprite->spine.get() : nullptr;
}

void BehaviorSpineController::Play(const char* animation, bool loop) {
    if (SpineInstance* skeleton = Skeleton()) skeleton->PlayAnimation(animation, 0, loop, 0.0f);
}

void BehaviorSpineController::Move() {
    const char* wanted = shared.grind ? "Rail Grind" : "Run";
    // Keeps a held key from restarting the loop at each event; toggling grind changes the wanted
    // name and lets the switch through.
    if (shared.currentAnim == wanted) return;
    shared.moving = true;
    shared.currentAnim = wanted;
    Play(wanted, true);
}

void BehaviorSpineController::Idle() {
    if (shared.moving || shared.jumping) return;
    if (shared.currentAnim == "Idle") return;
    shared.currentAnim = "Idle";
    Play("Idle", true);
}

