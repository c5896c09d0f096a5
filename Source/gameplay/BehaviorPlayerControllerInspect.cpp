// The player's inspector panel: every tuning value under its archetype key, editable; the
// movement state read-only.
#include "engine/InspectFields.h"
#include "gameplay/BehaviorPlayerController.h"

namespace {

// The mode is a plain int, so the default case takes values outside the enum as well as
// MoveModeUnset.
const char* MoveModeName(int mode) {
    switch (mode) {
        case BehaviorPlayerController::Grounded: return "Grounded";
        case BehaviorPlayerController::Airborne: return "Airborne";
        case BehaviorPlayerController::Victory: return "Victory";
        default: return "Unset";
    }
}

// NoWall and unknown values share the default, so the panel shows them alike.
const char* WallSideName(int side) {
    switch (side) {
        case BehaviorPlayerController::WallRight: return "WallRight";
        case BehaviorPlayerController::WallLeft: return "WallLeft";
        default: return "NoWall";
    }
}

const char* LockName(int lock) {
    switch (lock) {
        case BehaviorPlayerController::LockRight: return "LockRight";
        case BehaviorPlayerController::LockLeft: return "LockLeft";
        default: return "NoLock";
    }
}

// The value itself is the index, so the table must follow PlayerAnimState. AirNoWall, value 10, is
// the last entry and serves as the bound: 5 gives WallSlide, while -1 and 11 give "?". A state
// added after it needs a new entry and a new bound.
const char* AnimStateName(int state) {
    static const char* const names[] = {"Idle",     "Run",       "Jump",         "FallAfterWallJump",
                                        "RailGrind", "WallSlide", "WallJump",     "WallBlocking",
                                        "VictoryPose", "Landing", "AirNoWall"};
    return state >= 0 && state <= BehaviorPlayerController::AirNoWall ? names[state] : "?";
}

}  // namespace

// Edits go straight into the live fields, so the movement rules use them the next time they run.
void BehaviorPlayerController::Inspect() {
    using namespace InspectFields;
    Title("PlayerController:");
    Vector("GroundMovement", groundMovement);
    Vector("AirMovement", airMovement);
    Vector("WallJumpMovement", wallJumpMovement);
    // ThrowVelocity reads throwForce, so an edit is copied there at once; without the copy the
    // next throw would still use the old force.
    if (Vector("InitialThrowForce", initialThrowForce)) throwForce = initialThrowForce;
    Float("WallSlideBoost", wallSlideBoost);
    Float("DownWallSlide", downWallSlide);
    Bool("DownWallCling", downWallCling);
    Float("JumpBuffer", jumpBuffer);
    Float("CoyoteTime", coyoteTime);
    Float("InstantStopThreshold", instantStopThreshold);
    Float("FrictionAmount", frictionAmount);
    Float("MaxXVelGround", maxXVelGround);
    Float("MaxXVelAir", maxXVelAir);
    Float("MaxYVelAir", maxYVelAir);
    Float("SmoothedVelocityWeight", smoothedVelocityWeight);
    // Only the vertical part of each gravity is offered; x keeps the value it has.
    Float("GravityNormal", gravityNormal.y);
    Float("GravityWall", gravityWall.y);
    Float("GravityAccel", gravityAccel.y);
    // A change during a boost shifts its progress, since the remaining time is divided by this:
    // 0.4 left is half of 0.8 but a quarter of 1.6.
    Float("TurnstileBoostTimer", turnstileBoostTimer);
    Float("TurnstileBoostScalar", turnstileBoostScalar);
    Bool("AimDebug", aimDebug);
    Int("HatFlipsForAchievement", hatFlipsForAchievement);

    // From here on values are only displayed, which leaves mode, wall, animation and lock changes
    // to the setters that announce them.
    Show("Move Mode", MoveModeName(moveMode));
    Show("Wall Side", WallSideName(wallSide));
    Show("Anim State", AnimStateName(animState));
    Show("Direction Lock", LockName(directionLock));
    Show("Coyote Timer", coyoteTimer);
    Show("Jump Buffer Timer", jumpBufferTimer);
    Show("Jump Buffered", jumpBuffered);
    Show("Wall Jump Lock", wallJumpLock);
    Show("Boost Timer", boostTimer);
    Show("Landing Timer", landingTimer);
    Show("On Wall", onWall);
    Show("On Rail", onRail);
    Show("Overspeed", overspeed);
    Show("Wall Boost Used", wallBoostUsed);
    Show("Holding Package", holdingPackage);
    Show("Turnstiles Passed", turnstilesPassed);
    Show("Smoothed Speed", smoothedSpeed);
    Show("Hat Flips", hatFlipCount);
    // A static name, so with several players it is the one set last by any of them.
    Show("Animation", currentAnimName);
}
