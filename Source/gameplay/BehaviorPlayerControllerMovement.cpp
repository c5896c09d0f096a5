// The movement rules of the player controller: the per-frame update, ground and air, walls,
// rails, jumps, the turnstile boost and the throw.
#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Events.h"
#include "engine/Input.h"
#include "gameplay/BehaviorPackage.h"
#include "gameplay/BehaviorPlayerController.h"
#include "graphics/BehaviorCameraFollow.h"
#include "graphics/Graphics.h"
#include "graphics/SpineInstance.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/Transform.h"
#include "physics/BehaviorRaycasts.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

namespace {

// How far from the skater a stick's direction is turned into an aim point.
constexpr float kAimReach = 100.0f;
// Mix time for emptying track 1 once the throw animation completes.
constexpr float kThrowMix = 0.2f;
// Seconds of flight drawn ahead; DrawAim places one dot per dt, so about 50 dots at a dt of 0.02.
constexpr float kAimPreviewTime = 1.0f;
constexpr float kAimDotRadius = 4.0f;
constexpr Vec4 kAimDotColor{1.0f, 0.85f, 0.2f, 0.9f};

bool IsJumpKey(int key) {
    return key == BehaviorPlayerController::keyW || key == BehaviorPlayerController::keySpace;
}

// A null line counts as lacking the bit, so a ray's line can be passed unchecked.
bool HasBit(const LineSegment* line, int bit) { return line && line->Has(bit); }

}  // namespace

// Timers run down first, then the current mode's rules resolve contacts and may change the mode,
// and then the speed rules work on the resulting velocity. Animation, smoothed speed and the throw
// come last, so they see the final state of the frame. Key handlers change the same velocity and
// states outside this call.
void BehaviorPlayerController::Update(float dt) {
    Component::Update(dt);
    if (!physics || !transform || !raycasts) return;

    if (wallJumpLock > 0.0f) wallJumpLock -= dt;
    if (coyoteTimer > 0.0f) coyoteTimer -= dt;
    if (landingTimer > 0.0f) landingTimer -= dt;
    if (boostTimer > 0.0f) boostTimer -= dt;
    if (jumpBufferTimer > 0.0f) jumpBufferTimer -= dt;
    // The flag expires with its timer; left set, an old jump press would fire at some later key
    // event.
    if (jumpBufferTimer <= 0.0f) {
        jumpBufferTimer = 0.0f;
        jumpBuffered = false;
    }
    // Key handlers receive no time step, so GroundKey and AirKey scale their pushes by this one.
    lastDt = dt;

    // One branch runs per frame: a skater who leaves the ground in GroundUpdate gets AirUpdate on
    // the next frame.
    if (moveMode == Grounded) GroundUpdate();
    else if (moveMode == Airborne) AirUpdate();
    else if (moveMode == Victory) VictoryUpdate();

    SpeedLimitAndFriction(dt);
    TurnstileBoost();
    // Cleared only after GroundUpdate has read it, so a key push counts for a single ground
    // update.
    inputThisFrame = false;
    SelectAnimation(dt);

    const Vec2 v = physics->velocity;
    // A running average weighted by time: with dt 0.02 and weight 0.35, w is 0.007, so the value
    // moves 0.7% of the way to the current speed.
    const float w = dt * smoothedVelocityWeight;
    smoothedSpeed = (1.0f - w) * smoothedSpeed + w * std::sqrt(v.x * v.x + v.y * v.y);

    ThrowCheck(dt);
}

// Only a rail lets the skater pass maxXVelGround. The overspeed flag then outlives the rail and
// suspends the clamp until the speed is back within the limit. Leaving a rail at 1750 onto flat
// ground, friction of 1800 a second needs about 0.28 s to reach 1250, where a clamp would cut the
// speed at once.
void BehaviorPlayerController::SpeedLimitAndFriction(float dt) {
    float vx = physics->velocity.x;
    const float vy = physics->velocity.y;
    if (onRail && std::fabs(vx) > maxXVelGround) {
        overspeed = true;
    } else if (std::fabs(vx) <= maxXVelGround) {
        overspeed = false;
        SetDirectionLock(NoLock);
    }
    if (!onRail && !overspeed) vx = std::clamp(vx, -maxXVelGround, maxXVelGround);
    if (overspeed) SetDirectionLock(vx > 0.0f ? LockRight : LockLeft);

    if (moveMode == Grounded && !onRail) {
        // The min and max with zero keep friction from reversing the motion. At dt 0.02 it takes
        // off 36, so 50 becomes 14, and the next frame finds 14 inside the stop threshold of 35
        // and sets 0.
        if (vx < -instantStopThreshold) vx = std::min(vx + dt * frictionAmount, 0.0f);
        else if (vx > instantStopThreshold) vx = std::max(vx - dt * frictionAmount, 0.0f);
        else vx = 0.0f;
    }
    // A fall gets the stronger gravityAccel, -3000 against gravityNormal's -1500 by default; each
    // jump sets gravityNormal again for the rise.
    if (vy < 0.0f) physics->acceleration = gravityAccel;
    physics->velocity = {vx, vy};
}

// Must follow SpeedLimitAndFriction, whose clamp would otherwise cut the boost. With 0.4 s left of
// 0.8, t is 0.5 and the speed is 2000 * 0.5 + 1250 * 0.5 = 1625. Once the timer ends, the clamp
// applies again unless the skater is on a rail or in overspeed.
void BehaviorPlayerController::TurnstileBoost() {
    if (boostTimer <= 0.0f) return;
    const float t = std::min(boostTimer / turnstileBoostTimer, 1.0f);
    // Always to the right: from the ground limit up to the boosted speed as the timer runs out.
    physics->velocity.x = maxXVelGround * turnstileBoostScalar * (1.0f - t) + maxXVelGround * t;
}

// The right side is tested first and the left only when the right has no hit. Wall contact needs a
// vertical line and sideContact; a side hit without them leaves onWall and wallSide as they were,
// and only a frame with no side hit clears them.
void BehaviorPlayerController::Walls(bool inAir) {
    BehaviorRaycasts& rays = *raycasts;
    if (rays.rightHit) {
        rays.ResolveRight();
        if (HasBit(rays.rightLine, LineSegment::Vertical) && rays.sideContact) {
            onWall = true;
            SetWallSide(WallRight);
        }
    } else if (rays.leftHit) {
        rays.ResolveLeft();
        if (HasBit(rays.leftLine, LineSegment::Vertical) && rays.sideContact) {
            onWall = true;
            SetWallSide(WallLeft);
            if (inAir) rays.wallContact = true;
        }
    } else {
        onWall = false;
        SetWallSide(NoWall);
        rays.wallContact = false;
    }
    // SlidePastCorner may already have cleared upHit, and then the ceiling is not resolved this
    // frame.
    if (rays.upHit) rays.ResolveCeiling();
}

// The snap ray has priority over the down rays, and losing both means the skater went over an
// edge. The velocity is copied before the contacts are resolved, so the choice between running and
// idling rests on the speed the frame began with.
void BehaviorPlayerController::GroundUpdate() {
    BehaviorRaycasts& rays = *raycasts;
    const Vec2 u = physics->velocity;
    if (rays.snapHit) {
        rays.ResolveSnap();
        // The wall boost comes back only on ground away from a wall; otherwise a skater standing
        // against one could boost up it again and again.
        if (!onWall) wallBoostUsed = false;
        onRail = HasBit(rays.snapLine, LineSegment::Rail);
    } else if (rays.downHit) {
        rays.ResolveGround();
        if (HasBit(rays.downLine, LineSegment::Rail)) onRail = true;
    } else {
        // Opens the short time in which AirKey still grants a ground jump. JumpFromGround goes
        // airborne without passing here, so a jump does not open it.
        coyoteTimer = coyoteTime;
        onRail = false;
        SetMoveMode(Airborne);
    }
    Walls(false);

    // A key push counts as running even at zero speed, and running cuts the landing pose short.
    // Without either, the pose stays until landingTimer runs out.
    if (u.x != 0.0f || inputThisFrame) {
        const bool grinding = rays.snapHit && HasBit(rays.snapLine, LineSegment::Rail);
        SetAnimState(grinding ? RailGrind : Run);
        landingTimer = 0.0f;
    } else if (landingTimer <= 0.0f) {
        SetAnimState(Idle);
    }
}

// The order matters: landing is tried first, then the ledge and corner moves for a skater still
// airborne, and then the walls, which must see the hit flags those moves clear.
void BehaviorPlayerController::AirUpdate() {
    BehaviorRaycasts& rays = *raycasts;
    const Vec2 u = physics->velocity;
    onRail = false;
    // Feet at or below the floor line land at once: a slow fall (a small hop in a corner, the
    // first frames of a level) would otherwise sink up to the minimum snap before landing. Feet
    // still above the line wait until the snap is large enough, as before.
    const bool feetInFloor = rays.snapCorrection >= 0.0f;
    // With landingSnapMin at 20, a correction of 3 or -25 lands now, while -8 waits for a later
    // frame. A rising skater is not snapped.
    if (physics->velocity.y <= 0.0f && rays.snapHit &&
        (feetInFloor || std::fabs(rays.snapCorrection) >= landingSnapMin)) {
        rays.ResolveSnap();
        SetMoveMode(Grounded);
        SetAnimState(Landing);
        landingTimer = landingTime;
        onRail = HasBit(rays.snapLine, LineSegment::Rail);
        // Uses u, copied before ResolveSnap, so it is the speed of the impact: a fall at 2100
        // shakes the camera, one at 1900 does not.
        if (-u.y >= hardLandingSpeed) {
            if (auto* camera = Sibling<BehaviorCameraFollow>()) camera->Shake(hardLandingShake, hardLandingShakeSeconds);
        }
    }
    // Tests whether the velocity points into the slope. On a 45 degree line, (500, 200) gives 300
    // and lands although rising, while (200, 500) gives -300 and flies on. Without this a jump off
    // a slope would be grounded again at once.
    const bool downSlope = rays.lineAngle == -45.0f && -u.x - u.y > 0.0f;
    const bool upSlope = rays.lineAngle == 45.0f && u.x - u.y > 0.0f;
    if ((downSlope || upSlope) && rays.downHit) {
        rays.ResolveGround();
        SetMoveMode(Grounded);
    }
    if (moveMode == Airborne) {
        StepOntoLedge();
        SlidePastCorner();
    }
    Walls(true);

    if (animState == WallSlide) return;
    if (animState == WallJump) {
        if (u.y < 0.0f) {
            currentAnimName = "jump";
            SetAnimState(FallAfterWallJump);
        }
        return;
    }
    // A Landing set above survives here because u still holds the falling speed from before the
    // snap.
    if (!(u.y < 0.0f && animState == Landing)) SetAnimState(Jump);
}

// Moves the skater by writing the transform directly, then leaves the actual landing to the next
// AirUpdate. Every early return leaves position, velocity and hit flags untouched, so Walls treats
// the face as usual.
void BehaviorPlayerController::StepOntoLedge() {
    BehaviorRaycasts& rays = *raycasts;
    // Only while rising or at the top of the jump: falling past a ledge is meant to miss it.
    const bool rising = physics->velocity.y >= 0.0f || physics->oldVelocity.y >= 0.0f;
    if (!rising || rays.upHit) return;
    // Met by the bottom side ray alone, moving into it: a face the top ray meets is a wall to
    // slide or jump off, and one the middle ray meets is too tall to step onto.
    constexpr int bottomRayOnly = 1;
    const bool right = rays.rightHit && rays.rightRays == bottomRayOnly && physics->oldVelocity.x > 0.0f;
    const bool left = !right && rays.leftHit && rays.leftRays == bottomRayOnly && physics->oldVelocity.x < 0.0f;
    if (!right && !left) return;
    const Vec2 feet = rays.RayEnd(BehaviorRaycasts::DownCenter);
    const float rise = (right ? rays.rightFaceTop : rays.leftFaceTop) - feet.y;
    // A rise of 60 is stepped with the default height of 80 and one of 90 is not. Zero or less
    // means the feet are already level with the top or above it.
    if (rise <= 0.0f || rise > ledgeStepHeight) return;
    // A jump that clears the face on its own keeps its arc: only one that ends short steps.
    const float gravity = std::fabs(gravityNormal.y);
    const float vy = std::max(physics->velocity.y, 0.0f);
    // Height left in the jump, v * v / (2 * g): 300 upward under 1500 gives 30. Without gravity
    // the division is skipped and the jump counts as having nothing left.
    const float stillToRise = gravity > 0.0f ? vy * vy / (2.0f * gravity) : 0.0f;
    const float bottomRayAboveFeet =
        (right ? rays.RayEnd(BehaviorRaycasts::RightBottom).y : rays.RayEnd(BehaviorRaycasts::LeftBottom).y) - feet.y;
    // The face stops blocking once the bottom ray is over its top. With 30 still to rise and the
    // ray 20 above the feet, a rise of 40 is left to the jump and one of 60 is stepped.
    if (stillToRise + bottomRayAboveFeet > rise) return;
    const float faceX = right ? rays.RayEnd(BehaviorRaycasts::RightBottom).x + rays.rightCorrection
                              : rays.RayEnd(BehaviorRaycasts::LeftBottom).x + rays.leftCorrection;
    // Feet on the top and the middle just past the edge, so the snap ray lands it next frame.
    constexpr float pastEdge = 2.0f;
    // A right face at x 500 with the feet at 470 moves the skater by 32, to 502.
    transform->translation.x += faceX - feet.x + (right ? pastEdge : -pastEdge);
    transform->translation.y += rise;
    transform->dirty = true;
    // The old horizontal speed carries him on across the top, and zero vertical speed meets the
    // landing test in AirUpdate, which refuses a rising skater.
    physics->velocity = {physics->oldVelocity.x, 0.0f};
    // Walls runs next and would otherwise resolve the same face and push against the step.
    if (right) rays.rightHit = false;
    else rays.leftHit = false;
    ++ledgeSteps;
}

// Needs upward movement before the contact, and runs ahead of Walls so that a cleared corner never
// reaches ResolveCeiling.
void BehaviorPlayerController::SlidePastCorner() {
    BehaviorRaycasts& rays = *raycasts;
    if (!rays.upHit || physics->oldVelocity.y <= 0.0f) return;
    // Only an outer up ray met the ceiling: the head clips its corner.
    constexpr int leftRayOnly = 1, rightRayOnly = 4;
    float shift = 0.0f;
    if (rays.upRays == rightRayOnly) {
        // If the right up ray ends at 110 and the ceiling starts at 100, the overlap is 10 and the
        // shift -11, one unit clear of the corner. An overlap of 20 exceeds cornerSlide, and the
        // head is stopped as usual.
        const float overlap = rays.RayEnd(BehaviorRaycasts::UpRight).x - rays.ceilingLeft;
        if (overlap >= 0.0f && overlap <= cornerSlide) shift = -(overlap + 1.0f);
    } else if (rays.upRays == leftRayOnly) {
        const float overlap = rays.ceilingRight - rays.RayEnd(BehaviorRaycasts::UpLeft).x;
        if (overlap >= 0.0f && overlap <= cornerSlide) shift = overlap + 1.0f;
    }
    // Zero can stand for no slide because a real shift is at least one unit long.
    if (shift == 0.0f) return;
    transform->translation.x += shift;
    transform->dirty = true;
    rays.upHit = false;
    ++cornerSlides;
}

void BehaviorPlayerController::VictoryUpdate() {
    if (raycasts->snapHit) raycasts->ResolveSnap();
    SetAnimState(VictoryPose);
    // The flag is cleared after sending, so one finished animation is announced once, and it is
    // cleared even without an event system.
    if (victoryAnimDone) {
        if (EventSystem* events = GetEngine().Get<EventSystem>()) {
            events->SendEvent(std::make_shared<event_VictoryAnimFinished>());
        }
        victoryAnimDone = false;
    }
}

// Facing is the sign of scale.x, which AheadDirection and the rail speed also read. Flipping only
// the sign keeps the size, and the transform is marked dirty only when it turns.
void BehaviorPlayerController::FaceLeft() {
    if (transform->scale.x > 0.0f) {
        transform->scale.x = -transform->scale.x;
        transform->dirty = true;
    }
}

void BehaviorPlayerController::FaceRight() {
    if (transform->scale.x < 0.0f) {
        transform->scale.x = -transform->scale.x;
        transform->dirty = true;
    }
}

void BehaviorPlayerController::PlayJumpSound() {
    // Looked up, not kept: the sound component may go before the controller.
    if (auto* sound = dynamic_cast<IJumpSound*>(FindSibling(ComponentType::PlayerSound))) sound->PlayJump();
}

void BehaviorPlayerController::PlayWallBoostSound() {
    if (auto* sound = dynamic_cast<IJumpSound*>(FindSibling(ComponentType::PlayerSound))) sound->PlayWallBoost();
}

// Changes the caller's copy of the velocity, which GroundKey stores afterwards, so writing to
// physics->velocity in here would be lost.
void BehaviorPlayerController::JumpFromGround(Vec2& v) {
    jumpBuffered = false;
    SetAnimState(Jump);
    v.y = groundMovement.y;
    const float angle = raycasts->lineAngle;
    const float fast = slopeJumpSpeedFraction * maxXVelGround;
    // Running up a slope faster than 375 trades speed for height. At (1000, 900) the slope test in
    // AirUpdate would ground the skater again; the factors make it (500, 1170), which points away
    // from the slope.
    if ((angle == 45.0f && v.x > fast) || (angle == -45.0f && v.x < -fast)) {
        v.y = slopeJumpYFactor * groundMovement.y;
        v.x = slopeJumpXFactor * v.x;
    }
    physics->acceleration = gravityNormal;
    PlayJumpSound();
    SetMoveMode(Airborne);
}

// All rules work on one copy of the velocity, written back at the end; WallKey and JumpFromGround
// receive it by reference.
void BehaviorPlayerController::GroundKey(int key, int event) {
    if (!physics || !transform || !sprite) return;
    Vec2 v = physics->velocity;
    const Vec2 p = physics->oldVelocity;
    if (key == keyA && !onRail) {
        v.x -= lastDt * groundMovement.x;
        inputThisFrame = true;
        FaceLeft();
    } else if (key == keyD && !onRail) {
        v.x += lastDt * groundMovement.x;
        inputThisFrame = true;
        FaceRight();
    }
    if (onRail) {
        // On a rail the facing alone decides the direction, and the left and right keys neither
        // push nor turn the skater.
        v.x = transform->scale.x * maxXVelAir;
        if (v.x < 0.0f) SetDirectionLock(LockRight);
        else if (v.x > 0.0f) SetDirectionLock(LockLeft);
    }
    // Runs before the jump test: a buffered jump taken as a wall jump clears jumpBuffered, so the
    // buffer is not spent twice.
    if (onWall) WallKey(key, event, v, p);
    if ((IsJumpKey(key) && event == KeyPressed) || jumpBuffered) JumpFromGround(v);
    physics->velocity = v;
}

void BehaviorPlayerController::AirKey(int key, int event) {
    if (!physics || !transform || !sprite) return;
    Vec2 v = physics->velocity;
    const Vec2 p = physics->oldVelocity;
    if (key == keyA) {
        v.x -= lastDt * airMovement.x;
        FaceLeft();
    } else if (key == keyD) {
        v.x += lastDt * airMovement.x;
        FaceRight();
    }
    if (onWall) {
        // The wall overrides the facing just set by the key, so steering away does not turn the
        // skater while onWall holds.
        if (wallSide == WallLeft) FaceLeft();
        else if (wallSide == WallRight) FaceRight();
        SetAnimState(WallSlide);
        WallKey(key, event, v, p);
    } else {
        SetAnimState(AirNoWall);
    }
    if (IsJumpKey(key)) {
        if (event == KeyReleased) {
            // Halving the speed quarters the height still to come: under 1500, 800 would rise
            // another 213 and 400 only 53. A falling skater is left alone.
            if (v.y > 0.0f) v.y *= 0.5f;  // a short hop
        } else if (coyoteTimer > 0.0f) {
            // Spent at once, so one walk off an edge gives one late jump. Slope factors do not
            // apply here.
            coyoteTimer = 0.0f;
            jumpBuffered = false;
            SetAnimState(Jump);
            v.y = groundMovement.y;
            physics->acceleration = gravityNormal;
            PlayJumpSound();
            SetMoveMode(Airborne);
        }
    }
    physics->velocity = v;
}

// Serves both GroundKey and AirKey; v is their working copy and p the physics' oldVelocity, from
// which the boost is judged and sized.
void BehaviorPlayerController::WallKey(int key, int event, Vec2& v, const Vec2& p) {
    const bool intoLeft = key == keyA && wallSide == WallLeft;
    const bool intoRight = key == keyD && wallSide == WallRight;
    if (intoLeft || intoRight) {
        const bool movingIn = intoLeft ? p.x < 0.0f : p.x > 0.0f;
        const bool mayBoost = moveMode == Grounded || (moveMode == Airborne && v.y > 0.0f);
        if (movingIn && mayBoost && !wallBoostUsed) {
            // Turns speed into the wall into climb, replacing the vertical speed: 1000 into the
            // wall gives 750 upward. The flag set below allows this once, until a wall jump or
            // ground away from walls restores it.
            v.y = std::fabs(p.x * wallSlideBoost);
            physics->acceleration = gravityNormal;
            SetMoveMode(Airborne);
            wallBoostUsed = true;
            PlayWallBoostSound();
        }
        if (v.y < 0.0f) {
            physics->acceleration = gravityWall;
            // Caps the slide: -900 becomes -700, while -300 stays.
            v.y = std::max(v.y, -downWallSlide);
        }
        if (intoLeft) {
            FaceLeft();
            SetAnimState(WallSlide);
        }
    }
    // A fresh press on the ground is left to JumpFromGround, but a buffered one becomes a wall
    // jump even there.
    if (jumpBuffered || (IsJumpKey(key) && event == KeyPressed && moveMode != Grounded)) {
        jumpBuffered = false;
        SetAnimState(WallJump);
        // Puts the ground limit back in force; the default push of 1250 just fits within it.
        overspeed = false;
        v.y = wallJumpMovement.y;
        if (wallSide == WallRight) {
            v.x = -wallJumpMovement.x;
            FaceLeft();
        } else {
            v.x = wallJumpMovement.x;
            FaceRight();
        }
        physics->acceleration = gravityNormal;
        wallBoostUsed = false;
        wallJumpLock = wallJumpLockTime;
        PlayJumpSound();
    }
}

// Only the aim's direction counts, not its distance. A point 300 right and 400 up gives (0.6, 0.8)
// and so (1050, 1400). Running right at 500 makes that 1550 across, while running left takes
// nothing away.
Vec2 BehaviorPlayerController::ThrowVelocity(float cursorX, float cursorY) const {
    const Vec2 d{cursorX - transform->translation.x, cursorY - transform->translation.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A cursor exactly on the player has no direction; the throw then has no speed of its own.
    const Vec2 n = length > 0.0f ? Vec2{d.x / length, d.y / length} : Vec2{};
    Vec2 velocity{n.x * throwForce.x, n.y * throwForce.y};
    const float run = physics->velocity.x;
    if ((run < 0.0f && velocity.x < 0.0f) || (run > 0.0f && velocity.x > 0.0f)) velocity.x += run;
    return velocity;
}

void BehaviorPlayerController::ThrowCheck(float dt) {
    const Input* input = GetEngine().Get<Input>();
    if (!input) return;
    const bool pressedNow = input->ActionPressed(Action::Throw);
    const bool releasedNow = input->ActionReleased(Action::Throw);
    const bool held = input->ActionDown(Action::Throw) && !pressedNow;
    // Reset ahead of the package test, so aiming does not stay set once the package has been
    // thrown.
    aiming = false;
    if (!holdingPackage) return;
    // A pad aims with its right stick, or ahead of the skater with the stick at rest; the mouse
    // aims at the cursor.
    float stickX = 0.0f, stickY = 0.0f;
    const bool stickAims = input->AimStick(stickX, stickY);
    Vec2 velocity;
    if (stickAims || input->ActionFromPad(Action::Throw)) {
        const Vec2 direction = stickAims ? Vec2{stickX, stickY} : AheadDirection();
        velocity = ThrowVelocity(transform->translation.x + direction.x * kAimReach,
                                 transform->translation.y + direction.y * kAimReach);
    } else {
        const WorldPoint cursor = input->CursorToWorld(input->cursorX, input->cursorY);
        velocity = ThrowVelocity(cursor.x, cursor.y);
    }
    aiming = stickAims || (aimDebug && held);
    if (aiming) DrawAim(velocity, dt);
    // With the aim debug on, the throw waits for the release, which leaves the hold for watching
    // the path.
    if (aimDebug ? releasedNow : pressedNow) Throw(velocity);
}

Vec2 BehaviorPlayerController::AheadDirection() const {
    return {transform->scale.x < 0.0f ? -1.0f : 1.0f, 0.0f};
}

GameObject* BehaviorPlayerController::Package() const {
    const GameObjectManager* objects = owner ? owner->objectManager : nullptr;
    return packageId != 0 && objects ? objects->FindById(packageId) : nullptr;
}

void BehaviorPlayerController::Throw(const Vec2& velocity) {
    if (skeleton) {
        if (tarn::skel::TrackEntry* entry = skeleton->PlayAnimation("throw", 1, false, 0.0f)) {
            SpineInstance* spine = skeleton;
            entry->listener = [spine](tarn::skel::AnimationState&, tarn::skel::TrackEntry&, tarn::skel::EventType type,
                                      const tarn::skel::Event*) {
                if (type == tarn::skel::EventType::Complete) spine->state->SetEmptyAnimation(1, kThrowMix);
            };
        }
    }
    GameObject* packageObject = Package();
    // The package is spawned at the first throw and reused while its object exists. If spawning
    // fails, holdingPackage stays true and the player can try again.
    if (!packageObject) {
        SceneSystem* scenes = GetEngine().Get<SceneSystem>();
        const Scene* current = scenes ? scenes->CurrentScene() : nullptr;
        if (current) packageObject = scenes->SpawnObject(current->name, "Package");
        if (!packageObject) return;
        packageId = packageObject->id;
    }
    if (Physics* packagePhysics = packageObject->Get<Physics>()) packagePhysics->velocity = velocity;
    if (Transform* packageTransform = packageObject->Get<Transform>()) {
        packageTransform->translation = transform->translation;
        packageTransform->dirty = true;
        packageTransform->Snap();  // it leaves from the hand, wherever it lay before
    }
    if (BehaviorPackage* package = packageObject->Get<BehaviorPackage>()) package->Trigger();
    if (Collider* collider = packageObject->Get<Collider>()) collider->SetStatic(false);
    holdingPackage = false;
}

void BehaviorPlayerController::DrawAim(const Vec2& velocity, float dt) const {
    Graphics* graphics = FindGraphics();
    // A zero step would never advance the loop below, so it must not get that far.
    if (!graphics || dt <= 0.0f) return;
    const Vec2 start{transform->translation.x, transform->translation.y};
    Vec2 point = start;
    Vec2 v = velocity;
    // The same flight as the package's: straight at first, then falling.
    for (float t = 0.0f; t < kAimPreviewTime; t += dt) {
        const float dx = point.x - start.x, dy = point.y - start.y;
        // Compares squared distances to spare the root. Gravity changes the speed before the point
        // moves, so the order of these lines shapes the path.
        if (dx * dx + dy * dy > BehaviorPackage::straightFlight * BehaviorPackage::straightFlight) v.y += BehaviorRaycasts::PackageGravity * dt;
        point.x += v.x * dt;
        point.y += v.y * dt;
        graphics->DrawCircle(point, kAimDotColor, kAimDotRadius);
    }
}
