/*
 * Handles the player's input, movement mode and skeletal animation. Actions arrive in OnAction,
 * become default keys for OnKey, and go on to the ground or air rules after the rail latch and
 * jump buffer are dealt with. Setters store the mode, wall side, animation state and direction
 * lock and announce them through SendState. SelectAnimation turns the animation state into a clip
 * by comparing clip names, and finished clips return through AnimationCompleted to choose what
 * follows. Init comes first, since it fetches the siblings the rest works on.
 */
#include "gameplay/BehaviorPlayerController.h"

#include <array>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Events.h"
#include "engine/Input.h"
#include "engine/Trace.h"
#include "gameplay/BehaviorTimer.h"
#include "graphics/SpineInstance.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/BehaviorRaycasts.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "scenes/SteamworksSystem.h"


namespace {

constexpr int kIdleSpecialAchievement = 14;
constexpr float kIdleCountdown = 5.0f;
constexpr float kIdleSpecialCountdown = 10.0f;
constexpr float kVictorySnapReach = -600.0f;
constexpr float kVictoryColliderWidth = 120.0f;
constexpr float kVictoryColliderHeight = 1000.0f;

// Says what the end of a clip leads to. The looping clips here use NoListener; each one-shot clip
// names its follow-up.
enum Listener : int { NoListener, ReturnToIdle, Fall, VictoryDone };

EventSystem* Events() { return GetEngine().Get<EventSystem>(); }

}  // namespace

void BehaviorPlayerController::AnimationCompleted(SpineInstance* spine, int listener) {
    if (listener == VictoryDone) {
        victoryAnimDone = true;
        return;
    }
    // Already falling: starting the loop again would make it jump back to its first frame.
    if (listener == Fall && currentAnimName == "fall") return;
    const char* next = listener == Fall ? "fall" : "idle";
    spine->PlayAnimation(next, 0, true, 0.0f);
    // SelectAnimation reads this pair: after a landing it becomes previous "landing", current
    // "idle", which tells the Landing case that its clip has been played.
    previousAnimName = currentAnimName;
    currentAnimName = next;
    if (listener == ReturnToIdle) idleSpecialCountdown = kIdleCountdown;
    // A step of zero time poses the skeleton in the new clip now, without waiting for the next
    // animation update.
    spine->state->Update(0.0f);
    spine->state->Apply(*spine->skeleton);
}

void BehaviorPlayerController::Init() {
    physics = Sibling<Physics>();
    transform = Sibling<Transform>();
    sprite = Sibling<Sprite>();
    skeleton = sprite ? sprite->spine.get() : nullptr;
    if (!physics || !sprite) TraceError("BehaviorPlayerController", "Init", "The player needs a Physics and a Sprite");
    if (Input* input = GetEngine().Get<Input>()) {
        for (int action : {Action::MoveLeft, Action::MoveRight, Action::Grind, Action::Jump}) {
            for (int event : {KeyPressed, KeyHeld, KeyReleased}) input->AddActionListener(this, action, event);
        }
    }
    // Airborne only sends the state, so this can come before the raycasts are fetched.
    SetMoveMode(Airborne);
    raycasts = Sibling<BehaviorRaycasts>();
    if (raycasts) raycasts->externalResolve = true;
    levelTimer.Set(owner ? owner->FindObject("Timer") : nullptr);
    if (physics) physics->acceleration = gravityNormal;
    if (EventSystem* events = Events()) {
        events->AddListener(EventPackageDelivered, this);
        events->AddListener(EventPackageDecayed, this);
        events->AddListener(EventExitDoorReached, this);
    }
    turnstilesPassed = 0;
    smoothedSpeed = 0.0f;
    Component::Init();
}

// A caller fills in the field it changes and passes -1 for the rest: a new wall side of 1 goes out
// as -1, 1, -1, -1, -1.
void BehaviorPlayerController::SendState(int mode, int side, int anim, int lock, int victory) const {
    if (EventSystem* events = Events()) {
        events->SendEvent(stateEvent.Make(mode, side, anim, lock, victory));
    }
}

// There is no check for an unchanged mode, so setting the same one again repeats its entry work
// and its event.
void BehaviorPlayerController::SetMoveMode(int mode) {
    moveMode = mode;
    if (mode == Grounded) {
        EnterGround();
    } else if (mode == Airborne) {
        SendState(Airborne, -1, -1, -1, -1);
    } else if (mode == Victory) {
        VictoryStop();
    }
}

void BehaviorPlayerController::EnterGround() {
    if (raycasts) {
        // The snap line is preferred to the down line; with neither, the latch is released as
        // well.
        const LineSegment* floor = raycasts->snapLine ? raycasts->snapLine : raycasts->downLine;
        // Landing on anything but a rail lets go of the rail latch.
        if (!floor || !floor->Has(LineSegment::Rail)) raycasts->railLatch = false;
    }
    SendState(Grounded, -1, -1, -1, -1);
}

// An unchanged side returns early, so listeners hear only real changes. SetAnimState keeps the
// same rule.
void BehaviorPlayerController::SetWallSide(int side) {
    if (side == wallSide) return;
    wallSide = side;
    SendState(-1, side, -1, -1, -1);
}

void BehaviorPlayerController::SetAnimState(int state) {
    if (state == animState) return;
    animState = state;
    SendState(-1, -1, state, -1, -1);
}

void BehaviorPlayerController::SetDirectionLock(int lock) {
    // Announced on every call: listeners count the calls, not the changes.
    directionLock = lock;
    SendState(-1, -1, -1, lock, -1);
}

void BehaviorPlayerController::VictoryStop() {
    SendState(Victory, -1, -1, -1, -1);
    if (physics) {
        physics->acceleration = {0.0f, 0.0f};
        physics->velocity = {0.0f, 0.0f};
    }
    // The snap ray reaches far below the feet so the pose stays on the ground.
    if (raycasts) {
        raycasts->snapVectorBottom = kVictorySnapReach;
        if (raycasts->collider) {
            // The reach is held both in the raycasts and in the collider's own segment, so both
            // are written to agree.
            if (LineSegment* snap = raycasts->collider->FindSegment("SNAP")) snap->p1.y = kVictorySnapReach;
        }
    }
    if (Collider* collider = Sibling<Collider>(); collider && collider->shape == Collider::Box) {
        collider->width = kVictoryColliderWidth;
        collider->height = kVictoryColliderHeight;
    }
    boostTimer = 0.0f;
    // The marker is announced only when it was set, so a second stop does not repeat that event.
    if (victoryMarker != 0) {
        victoryMarker = 0;
        SendState(-1, -1, -1, -1, 0);
    }
}

void BehaviorPlayerController::OnAction(int action, int event) {
    // The movement rules speak of the default keys; an action is whichever key or button holds it.
    switch (action) {
        case Action::MoveLeft: OnKey(keyA, event); break;
        case Action::MoveRight: OnKey(keyD, event); break;
        case Action::Grind: OnKey(keyS, event); break;
        case Action::Jump: OnKey(keyW, event); break;
        default: break;
    }
}

void BehaviorPlayerController::OnKey(int key, int event) {
    bool skipJumpBuffer = false;
    if (key == keyS && raycasts) {
        if (event == KeyPressed && moveMode == Airborne) {
            raycasts->railLatch = true;
            skipJumpBuffer = true;
        } else if (event == KeyReleased) {
            raycasts->railLatch = false;
            skipJumpBuffer = true;
        }
    }
    if (!skipJumpBuffer && (key == keyW || key == keySpace) && event == KeyPressed && moveMode == Airborne) {
        // The press is remembered here before the locks below are looked at, so a locked moment
        // does not lose it.
        jumpBufferTimer = jumpBuffer;
        jumpBuffered = true;
    }
    // A direction lock drops only the key towards its own side; a running wall jump lock drops
    // them all.
    const bool locked = (directionLock == LockRight && key == keyD) || (directionLock == LockLeft && key == keyA);
    if (!locked && wallJumpLock <= 0.0f) {
        if (moveMode == Grounded) GroundKey(key, event);
        else if (moveMode == Airborne) AirKey(key, event);
    }
    if (levelTimer.IsSet()) {
        // The level clock starts with the first key, once.
        if (GameObject* timer = levelTimer.Get(owner)) {
            if (auto* clock = timer->Get<BehaviorTimer>()) clock->Start();
        }
        // Cleared even when the lookup finds no timer, so later keys do not search again.
        levelTimer.Clear();
    }
}

void BehaviorPlayerController::OnEvent(std::shared_ptr<event_base> event) {
    if (!event) return;
    if (event->type == EventPackageDelivered || event->type == EventPackageDecayed) {
        // Delivered or decayed, the package has ended its flight and is back in hand for another
        // throw.
        holdingPackage = true;
    } else if (event->type == EventExitDoorReached) {
        moveMode = Victory;
        VictoryStop();
    }
}

// Leaves the clip names alone, so a caller can play something over the current name.
void BehaviorPlayerController::PlayOnTrack0(const char* name, bool loop, int listener) {
    if (!skeleton) return;
    tarn::skel::TrackEntry* entry = skeleton->PlayAnimation(name, 0, loop, 0.0f);
    if (!entry || listener == NoListener) return;
    // The skeleton is the sibling sprite's: both go in the same removal of the object, with no
    // update between, so the entry never calls a controller that is gone. Two small captures keep
    // the listener inside std::function itself, so setting and calling it take no memory.
    entry->listener = [this, listener](tarn::skel::AnimationState&, tarn::skel::TrackEntry&,
                                       tarn::skel::EventType type, const tarn::skel::Event*) {
        if (type == tarn::skel::EventType::Complete && skeleton) AnimationCompleted(skeleton, listener);
    };
}

// The names change even if no clip could start, so SelectAnimation does not try again on every
// update.
void BehaviorPlayerController::SwitchTo(const char* name, bool loop, int listener) {
    previousAnimName = currentAnimName;
    currentAnimName = name;
    PlayOnTrack0(name, loop, listener);
}

// Clips start only when the name differs, since calling this on each update would otherwise
// restart them each time.
void BehaviorPlayerController::SelectAnimation(float dt) {
    const std::string& current = currentAnimName;
    switch (animState) {
    case Idle:
        if (current != "idle") {
            idleSpecialCountdown = kIdleCountdown;
            SwitchTo("idle", true, NoListener);
            break;
        }
        // From 5.0 with a dt of 0.5, the flip starts on the tenth update after the one that
        // switched to idle.
        idleSpecialCountdown -= dt;
        if (idleSpecialCountdown <= 0.0f) {
            // The hat flip plays over the idle name, which stays current.
            PlayOnTrack0("idleSpecial", false, ReturnToIdle);
            // Holds off another flip while this one plays; its completion sets the countdown back
            // to 5.0.
            idleSpecialCountdown = kIdleSpecialCountdown;
            ++hatFlipCount;
            if (hatFlipCount >= hatFlipsForAchievement) {
                if (auto* steam = GetEngine().Get<SteamworksSystem>()) {
                    steam->Unlock(kIdleSpecialAchievement);
                }
            }
        }
        break;
    case Run:
        if (current != "run") SwitchTo("run", true, NoListener);
        break;
    case Jump:
        // The jump clip turns into "fall" by itself while the state is still Jump, so "fall" must
        // count as done or the jump would start over.
        if (current != "jump" && current != "fall") SwitchTo("jump", false, Fall);
        break;
    // Leaves the running clip alone; the wall jump's listener brings in the fall.
    case FallAfterWallJump:
        break;
    case RailGrind:
        if (current != "railGrind") SwitchTo("railGrind", true, NoListener);
        break;
    case WallSlide:
        if (current != "wallSlide") SwitchTo("wallSlide", true, NoListener);
        break;
    case WallJump:
        // The clip is kept while the wall side is the one it was started for. A change of side, or
        // a clip that has already become "fall", starts it afresh.
        if ((current == "wallJump" || previousAnimName == "wallJump") && wallSide == wallJumpAnimSide &&
            current != "fall") {
            break;
        }
        wallJumpAnimSide = wallSide;
        SwitchTo("wallJump", false, Fall);
        break;
    case WallBlocking:
        if (current != "wallBlockingMovement") SwitchTo("wallBlockingMovement", true, NoListener);
        break;
    case VictoryPose:
        // The name stays "victory" after the clip ends, so the pose is not replayed; its listener
        // sets victoryAnimDone.
        if (current != "victory") SwitchTo("victory", false, VictoryDone);
        break;
    case Landing:
        // Idle that came from a landing counts as landed; without this test the clip would repeat
        // for as long as the state lasts.
        if (current != "landing" && !(current == "idle" && previousAnimName == "landing")) {
            SwitchTo("landing", false, ReturnToIdle);
        }
        break;
    default:
        break;  // AirNoWall never survives the air update
    }
}

