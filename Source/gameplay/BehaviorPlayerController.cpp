/*
 * Keeps the player's state, announces its changes and picks the skeleton's animation. Read and
 * Write carry the tuning values, and Init finds the sibling components and registers for keys and
 * events. Keys pass through OnKey, which applies the locks and hands them to the ground or air
 * handler; the setters store a new state and send it out through SendState. SelectAnimation turns
 * animState into a clip, and Completed follows up when a clip ends. The animation names are
 * static, so they are shared by all instances and outlive each one.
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

// The name chosen last, which may differ from the clip on the track: the idle special plays while
// this still says "idle".
std::string BehaviorPlayerController::currentAnimName;
std::string BehaviorPlayerController::previousAnimName;
float BehaviorPlayerController::idleSpecialCountdown = 0.0f;
bool BehaviorPlayerController::victoryAnimDone = false;

namespace {

constexpr int kIdleSpecialAchievement = 14;
constexpr float kIdleCountdown = 5.0f;
constexpr float kIdleSpecialCountdown = 10.0f;
constexpr float kVictorySnapReach = -600.0f;
constexpr float kVictoryColliderWidth = 120.0f;
constexpr float kVictoryColliderHeight = 1000.0f;

// What Completed should do when a clip ends; NoListener means that no callback is attached.
enum Listener : int { NoListener, ReturnToIdle, Fall, VictoryDone };

EventSystem* Events() { return GetEngine().Find<EventSystem>("EventSystem"); }

// Reads into a local copy that starts with the current values, so a failed read leaves out
// untouched.
void ReadVec2(const JsonValue& own, const char* key, Vec2& out) {
    std::array<float, 2> value{out.x, out.y};
    if (ReadFloats(own, key, value)) out = {value[0], value[1]};
}

// Gravity is a single number in the data: it becomes y, and x is set to zero. A failed read
// changes nothing.
void ReadGravity(const JsonValue& own, const char* key, Vec2& out) {
    float value = out.y;
    if (ReadFloat(own, key, value)) out = {0.0f, value};
}

// Called by the skeleton when a track entry completes; everything else it reports is ignored.
void Completed(SpineInstance* spine, int listener) {
    using Names = BehaviorPlayerController;
    // Only the flag is raised; the names stay, so "victory" remains current and SelectAnimation
    // does not start it again.
    if (listener == VictoryDone) {
        Names::victoryAnimDone = true;
        return;
    }
    // Already falling, so starting the loop again would make it jump back to its first frame.
    if (listener == Fall && Names::currentAnimName == "fall") return;
    const char* next = listener == Fall ? "fall" : "idle";
    spine->PlayAnimation(next, 0, true, 0.0f);
    // Recording the finished clip as previous lets SelectAnimation tell an idle that followed a
    // landing from any other idle.
    Names::previousAnimName = Names::currentAnimName;
    Names::currentAnimName = next;
    if (listener == ReturnToIdle) Names::idleSpecialCountdown = kIdleCountdown;
    // Steps by zero time and applies the pose at once, so the skeleton does not keep the finished
    // clip's pose until its next update.
    spine->state->Update(0.0f);
    spine->state->Apply(*spine->skeleton);
}

}  // namespace

void BehaviorPlayerController::Read(const JsonValue& own) {
    ReadVec2(own, "GroundMovement", groundMovement);
    ReadVec2(own, "AirMovement", airMovement);
    ReadVec2(own, "WallJumpMovement", wallJumpMovement);
    ReadVec2(own, "InitialThrowForce", initialThrowForce);
    ReadFloat(own, "WallSlideBoost", wallSlideBoost);
    ReadFloat(own, "DownWallSlide", downWallSlide);
    ReadBool(own, "DownWallCling", downWallCling);
    ReadFloat(own, "JumpBuffer", jumpBuffer);
    ReadFloat(own, "CoyoteTime", coyoteTime);
    ReadFloat(own, "InstantStopThreshold", instantStopThreshold);
    ReadFloat(own, "FrictionAmount", frictionAmount);
    ReadFloat(own, "MaxXVelGround", maxXVelGround);
    ReadFloat(own, "MaxXVelAir", maxXVelAir);
    ReadFloat(own, "MaxYVelAir", maxYVelAir);
    ReadFloat(own, "SmoothedVelocityWeight", smoothedVelocityWeight);
    ReadGravity(own, "GravityNormal", gravityNormal);
    ReadGravity(own, "GravityWall", gravityWall);
    ReadGravity(own, "GravityAccel", gravityAccel);
    ReadFloat(own, "TurnstileBoostTimer", turnstileBoostTimer);
    ReadFloat(own, "TurnstileBoostScalar", turnstileBoostScalar);
    ReadBool(own, "AimDebug", aimDebug);
    ReadInt(own, "HatFlipsForAchievement", hatFlipsForAchievement);
    // Has to follow the reads above, so that the working force starts from the loaded value.
    throwForce = initialThrowForce;
}

// Writes the tuning values back into this component's own member of object, and does nothing if
// that member is absent or not an object.
void BehaviorPlayerController::Write(JsonValue& object, JsonDocument::AllocatorType& allocator) {
    (void)allocator;
    if (!object.IsObject()) return;
    auto member = object.FindMember(TypeName);
    if (member == object.MemberEnd() || !member->value.IsObject()) return;
    JsonValue& own = member->value;
    // Only keys already there are overwritten; nothing is added.
    const auto number = [&own](const char* key, double value) {
        auto found = own.FindMember(key);
        if (found != own.MemberEnd() && found->value.IsNumber()) found->value.SetDouble(value);
    };
    const auto flag = [&own](const char* key, bool value) {
        auto found = own.FindMember(key);
        if (found != own.MemberEnd() && found->value.IsBool()) found->value.SetBool(value);
    };
    // Each element is checked separately, so a shorter array keeps its length and an element that
    // is not a number is left alone.
    const auto vector = [&own](const char* key, const Vec2& value) {
        auto found = own.FindMember(key);
        if (found == own.MemberEnd() || !found->value.IsArray()) return;
        JsonValue& array = found->value;
        if (array.Size() > 0 && array[0].IsNumber()) array[0].SetDouble(value.x);
        if (array.Size() > 1 && array[1].IsNumber()) array[1].SetDouble(value.y);
    };
    vector("GroundMovement", groundMovement);
    vector("AirMovement", airMovement);
    vector("WallJumpMovement", wallJumpMovement);
    vector("InitialThrowForce", initialThrowForce);
    number("WallSlideBoost", wallSlideBoost);
    number("DownWallSlide", downWallSlide);
    flag("DownWallCling", downWallCling);
    number("JumpBuffer", jumpBuffer);
    number("CoyoteTime", coyoteTime);
    number("InstantStopThreshold", instantStopThreshold);
    number("FrictionAmount", frictionAmount);
    number("MaxXVelGround", maxXVelGround);
    number("MaxXVelAir", maxXVelAir);
    number("MaxYVelAir", maxYVelAir);
    number("SmoothedVelocityWeight", smoothedVelocityWeight);
    // Only y goes out, the counterpart of ReadGravity, which takes one number.
    number("GravityNormal", gravityNormal.y);
    number("GravityWall", gravityWall.y);
    number("GravityAccel", gravityAccel.y);
    number("TurnstileBoostTimer", turnstileBoostTimer);
    number("TurnstileBoostScalar", turnstileBoostScalar);
    flag("AimDebug", aimDebug);
}

void BehaviorPlayerController::Init() {
    physics = Sibling<Physics>();
    transform = Sibling<Transform>();
    sprite = Sibling<Sprite>();
    // Borrowed from the sprite, which owns it; null without a sprite or a spine, and PlayOnTrack0
    // then does nothing.
    skeleton = sprite ? sprite->spine.get() : nullptr;
    if (!physics || !sprite) TraceError("BehaviorPlayerController", "Init", "The player needs a Physics and a Sprite");
    if (Input* input = GetEngine().Find<Input>("Input System")) {
        // Five keys with three events each make 15 registrations.
        for (int key : {keyW, keyA, keyS, keyD, keySpace}) {
            for (int event : {KeyPressed, KeyHeld, KeyReleased}) input->AddListenerEvent(this, key, event);
        }
    }
    // Goes through the setter so that listeners hear the starting mode. The airborne branch does
    // not use raycasts, which is looked up just after.
    SetMoveMode(Airborne);
    raycasts = Sibling<BehaviorRaycasts>();
    if (raycasts) raycasts->externalResolve = true;
    // Cleared first, so that a pointer copied from another instance is not kept when no timer is
    // found.
    levelTimer = nullptr;
    if (owner) {
        if (GameObject* timer = owner->FindObject("Timer")) levelTimer = timer->FindComponent(ComponentType::BehaviorTimer);
    }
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

// In each field -1 stands for "not changed": SendState(-1, side, -1, -1, -1) reports a wall side
// and nothing else. A victory value of 0 is therefore a real value.
void BehaviorPlayerController::SendState(int mode, int side, int anim, int lock, int victory) const {
    if (EventSystem* events = Events()) {
        events->SendEvent(std::make_shared<event_playerStateChanged>(mode, side, anim, lock, victory));
    }
}

// Does not compare with the old mode, so setting the same mode again repeats its entry work and
// its event.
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
        // The snap line is preferred, and the line below is used only without one. With neither,
        // the latch is released as well.
        const LineSegment* floor = raycasts->snapLine ? raycasts->snapLine : raycasts->downLine;
        // Landing on anything but a rail lets go of the rail latch.
        if (!floor || !floor->Has(LineSegment::Rail)) raycasts->railLatch = false;
    }
    SendState(Grounded, -1, -1, -1, -1);
}

void BehaviorPlayerController::SetWallSide(int side) {
    // An unchanged side is dropped here, so listeners hear changes only; SetAnimState works the
    // same way.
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

// Can run more than once: the values are fixed ones, and the marker is announced only when it was
// still set.
void BehaviorPlayerController::VictoryStop() {
    SendState(Victory, -1, -1, -1, -1);
    if (physics) {
        physics->acceleration = {0.0f, 0.0f};
        physics->velocity = {0.0f, 0.0f};
    }
    // The snap ray reaches far below the feet so the pose stays on the ground.
    if (raycasts) {
        // The reach is set in two places, the raycasts' own value and the collider's "SNAP"
        // segment, and both must agree.
        raycasts->snapVectorBottom = kVictorySnapReach;
        if (raycasts->collider) {
            if (LineSegment* snap = raycasts->collider->FindSegment("SNAP")) snap->p1.y = kVictorySnapReach;
        }
    }
    // Only a box takes the fixed victory size; other shapes keep theirs.
    if (Collider* collider = Sibling<Collider>(); collider && collider->shape == Collider::Box) {
        collider->width = kVictoryColliderWidth;
        collider->height = kVictoryColliderHeight;
    }
    boostTimer = 0.0f;
    // Reports the reset to 0 only if there was a marker to clear.
    if (victoryMarker != 0) {
        victoryMarker = 0;
        SendState(-1, -1, -1, -1, 0);
    }
}

// Handles a key in stages: the rail latch, the jump buffer, the mode's own handler and last the
// level clock. The first two run even while movement is locked.
void BehaviorPlayerController::OnKey(int key, int event) {
    bool skipJumpBuffer = false;
    if (key == keyS && raycasts) {
        // Pressing S sets the latch only in the air, but releasing it clears the latch in any
        // mode, so it cannot stay on after the key is up.
        if (event == KeyPressed && moveMode == Airborne) {
            raycasts->railLatch = true;
            skipJumpBuffer = true;
        } else if (event == KeyReleased) {
            raycasts->railLatch = false;
            skipJumpBuffer = true;
        }
    }
    // A jump pressed in the air is remembered for jumpBuffer seconds' worth of timer, and the key
    // still goes on to AirKey below.
    if (!skipJumpBuffer && (key == keyW || key == keySpace) && event == KeyPressed && moveMode == Airborne) {
        jumpBufferTimer = jumpBuffer;
        jumpBuffered = true;
    }
    // A lock swallows just the key of its own direction: with LockRight, D is ignored while A and
    // the jump keys still pass.
    const bool locked = (directionLock == LockRight && key == keyD) || (directionLock == LockLeft && key == keyA);
    // While the wall jump lock runs, no key at all reaches the handlers.
    if (!locked && wallJumpLock <= 0.0f) {
        if (moveMode == Grounded) GroundKey(key, event);
        else if (moveMode == Airborne) AirKey(key, event);
    }
    // Lies outside the lock test, so a key that was ignored for movement starts the clock too.
    // Dropping the pointer is what makes it happen once.
    if (levelTimer) {
        // The level clock starts with the first key, once.
        static_cast<BehaviorTimer*>(levelTimer)->Start();
        levelTimer = nullptr;
    }
}

void BehaviorPlayerController::OnEvent(std::shared_ptr<event_base> event) {
    if (!event) return;
    // Either way the package is gone from the world, so the player has it in hand again.
    if (event->type == EventPackageDelivered || event->type == EventPackageDecayed) {
        holdingPackage = true;
    } else if (event->type == EventExitDoorReached) {
        // Sets the mode directly and then stops, which comes to the same as SetMoveMode(Victory).
        moveMode = Victory;
        VictoryStop();
    }
}

// Starts the clip without touching the two names, which is why the idle special uses it directly;
// SwitchTo adds the bookkeeping.
void BehaviorPlayerController::PlayOnTrack0(const char* name, bool loop, int listener) {
    if (!skeleton) return;
    tarn::skel::TrackEntry* entry = skeleton->PlayAnimation(name, 0, loop, 0.0f);
    if (!entry || listener == NoListener) return;
    SpineInstance* spine = skeleton;
    // Captures the skeleton and not this, so the callback does not depend on the controller. It
    // sits on the entry just created and goes with it.
    entry->listener = [spine, listener](tarn::skel::AnimationState&, tarn::skel::TrackEntry&,
                                        tarn::skel::EventType type, const tarn::skel::Event*) {
        if (type == tarn::skel::EventType::Complete) Completed(spine, listener);
    };
}

// The names are moved before the clip starts, so they change even when there is no skeleton to
// play it.
void BehaviorPlayerController::SwitchTo(const char* name, bool loop, int listener) {
    previousAnimName = currentAnimName;
    currentAnimName = name;
    PlayOnTrack0(name, loop, listener);
}

// Starts a clip only when the current name does not fit animState, since starting it on each
// update would hold it at its first frame. Some clips move on by themselves while animState stays
// the same, and the extra name tests below allow for that.
void BehaviorPlayerController::SelectAnimation(float dt) {
    const std::string& current = currentAnimName;
    switch (animState) {
    case Idle:
        // Arriving from another clip restarts the wait, so the special needs five unbroken seconds
        // of idling.
        if (current != "idle") {
            idleSpecialCountdown = kIdleCountdown;
            SwitchTo("idle", true, NoListener);
            break;
        }
        idleSpecialCountdown -= dt;
        if (idleSpecialCountdown <= 0.0f) {
            // The hat flip plays over the idle name, which stays current.
            PlayOnTrack0("idleSpecial", false, ReturnToIdle);
            // Ten seconds keep it from starting again while it plays. When it completes, Completed
            // sets the countdown to five, so the next one comes five seconds after the end of this
            // one.
            idleSpecialCountdown = kIdleSpecialCountdown;
            ++hatFlipCount;
            // With a threshold of 3, the third flip unlocks, and later flips make the same call
            // again.
            if (hatFlipCount >= hatFlipsForAchievement) {
                if (auto* steam = GetEngine().Find<SteamworksSystem>("Steamworks System")) {
                    steam->Unlock(kIdleSpecialAchievement);
                }
            }
        }
        break;
    case Run:
        if (current != "run") SwitchTo("run", true, NoListener);
        break;
    case Jump:
        // When "jump" ends, Completed changes the name to "fall" with animState still Jump;
        // without the second test the jump would start over.
        if (current != "jump" && current != "fall") SwitchTo("jump", false, Fall);
        break;
    // Starts nothing, so whatever clip is on the track carries on.
    case FallAfterWallJump:
        break;
    case RailGrind:
        if (current != "railGrind") SwitchTo("railGrind", true, NoListener);
        break;
    case WallSlide:
        if (current != "wallSlide") SwitchTo("wallSlide", true, NoListener);
        break;
    case WallJump:
        // Leaves the clip alone only for the same wall side and before it has turned into "fall";
        // a jump off the other side starts it again.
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
        if (current != "victory") SwitchTo("victory", false, VictoryDone);
        break;
    case Landing:
        // After the landing clip, the names read "idle" with "landing" before it. Without the
        // second test a state still at Landing would play it again.
        if (current != "landing" && !(current == "idle" && previousAnimName == "landing")) {
            SwitchTo("landing", false, ReturnToIdle);
        }
        break;
    default:
        break;  // AirNoWall never survives the air update
    }
}

bool BehaviorPlayerController::ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const {
    // StringRef stores the key's pointer without copying it, so keys must outlive the document;
    // the string literals below do.
    const auto put = [&](const char* key, auto value) { state.AddMember(rapidjson::StringRef(key), value, allocator); };
    const auto real = [&](const char* key, float value) { put(key, static_cast<double>(value)); };
    put("moveMode", moveMode);
    put("wallSide", wallSide);
    put("animState", animState);
    put("directionLock", directionLock);
    put("onRail", onRail);
    put("onWall", onWall);
    put("overspeed", overspeed);
    real("wallJumpLock", wallJumpLock);
    real("jumpBufferTimer", jumpBufferTimer);
    real("coyoteTimer", coyoteTimer);
    real("boostTimer", boostTimer);
    real("landingTimer", landingTimer);
    put("jumpBuffered", jumpBuffered);
    put("wallBoostUsed", wallBoostUsed);
    put("holdingPackage", holdingPackage);
    put("turnstilesPassed", turnstilesPassed);
    real("smoothedSpeed", smoothedSpeed);
    put("victoryMarker", victoryMarker);
    // The names are copied into the allocator, because the static strings can change after the
    // report is made.
    put("currentAnimName", JsonValue(currentAnimName.c_str(), allocator));
    put("previousAnimName", JsonValue(previousAnimName.c_str(), allocator));
    return true;
}
