#pragma once
#include "engine/Keys.h"
#include "objects/ComponentType.h"
#include <string>

#include "audio/IPlayerView.h"
#include "engine/Events.h"
#include "engine/ReusedEvent.h"
#include "engine/Vector.h"
#include "objects/ComponentManager.h"
#include "objects/DescribedComponent.h"
#include "objects/ObjectLink.h"

class BehaviorRaycasts;
class GameObject;
class Physics;
class Sprite;
class Transform;
class SpineInstance;

// The skater: turns the move, jump, grind and throw actions (W, A, S, D, Space and the left
// mouse button by default, or a game pad) into movement, throws the package, picks the skeleton's animations and announces every state change.
class BehaviorPlayerController : public DescribedComponent<BehaviorPlayerController>, public IPlayerView {
public:
    // With MoveModeUnset, Update runs no ground, air or victory rules, though the speed limit and
    // the timers still work.
    enum PlayerMoveMode : int { Grounded = 0, Airborne = 1, Victory = 2, MoveModeUnset = 3 };
    enum WallSide : int { WallRight = 0, WallLeft = 1, NoWall = 2 };
    enum DirectionLock : int { LockRight = 0, LockLeft = 1, NoLock = 2 };
    // The values index the name table in the inspector, so the order here and there must stay the
    // same.
    enum PlayerAnimState : int {
        Idle = 0,
        Run = 1,
        Jump = 2,
        FallAfterWallJump = 3,
        RailGrind = 4,
        WallSlide = 5,
        WallJump = 6,
        WallBlocking = 7,
        VictoryPose = 8,
        Landing = 9,
        AirNoWall = 10,
    };

    static constexpr int TypeNumber = ComponentType::BehaviorPlayerController;
    static constexpr const char* TypeName = "BehaviorPlayerController";
    static constexpr int keyW = Key::W, keyA = Key::A, keyS = Key::S, keyD = Key::D, keySpace = Key::Space;
    static constexpr float slopeJumpSpeedFraction = 0.3f;
    static constexpr float slopeJumpXFactor = 0.5f;
    static constexpr float slopeJumpYFactor = 1.3f;
    static constexpr float wallJumpLockTime = 0.3f;
    static constexpr float landingTime = 0.75f;
    static constexpr float landingSnapMin = 20.0f;
    // A landing at least this fast (falling, units a second) shakes the view: a drop from high up.
    static constexpr float hardLandingSpeed = 2000.0f;
    static constexpr float hardLandingShake = 10.0f;
    static constexpr float hardLandingShakeSeconds = 0.3f;

    // Tuning.
    Vec2 groundMovement{100.0f, 900.0f};
    Vec2 airMovement{20.0f, 0.0f};
    Vec2 wallJumpMovement{1250.0f, 1000.0f};
    Vec2 initialThrowForce{1750.0f, 1750.0f};
    float wallSlideBoost = 0.75f;
    float downWallSlide = 700.0f;
    bool downWallCling = false;
    float jumpBuffer = 0.1f;
    float coyoteTime = 0.1f;
    float instantStopThreshold = 35.0f;
    float frictionAmount = 1800.0f;
    // A jump that ends with the feet up to this far below the top of a low face steps onto it;
    // below the middle side ray, so a face that reaches the skater's middle stays a wall.
    float ledgeStepHeight = 80.0f;
    // A head that clips a ceiling's corner by up to this much slides past it.
    float cornerSlide = 16.0f;
    float maxXVelGround = 1250.0f;
    // GroundKey also sets this speed on a rail, times scale.x. Being above maxXVelGround, it
    // raises overspeed there.
    float maxXVelAir = 1750.0f;
    float maxYVelAir = 3000.0f;
    // A weight per second: Update multiplies it by dt, so a higher value makes smoothedSpeed
    // follow the real speed sooner.
    float smoothedVelocityWeight = 0.35f;
    // Jumps set gravityNormal and any downward speed sets gravityAccel, so by default a fall pulls
    // twice as hard as a rise.
    Vec2 gravityNormal{0.0f, -1500.0f};
    Vec2 gravityWall{0.0f, -250.0f};
    Vec2 gravityAccel{0.0f, -3000.0f};
    float turnstileBoostTimer = 0.8f;
    float turnstileBoostScalar = 1.6f;
    bool aimDebug = false;
    int hatFlipsForAchievement = 3;

    // Run-time state.
    BehaviorRaycasts* raycasts = nullptr;
    Physics* physics = nullptr;
    Transform* transform = nullptr;
    Sprite* sprite = nullptr;
    SpineInstance* skeleton = nullptr;  // the sprite's skeleton
    int packageId = 0;  // the thrown package's object, 0 before the first throw
    Component* playerSound = nullptr;  // set by the player's sound component when there is one
    int moveMode = MoveModeUnset;
    int wallSide = NoWall;
    int wallJumpAnimSide = NoWall;
    ObjectLink levelTimer;  // the "Timer" object, until the first key starts its clock
    mutable ReusedEvent<event_playerStateChanged> stateEvent;
    float lastDt = 0.0f;
    float wallJumpLock = 0.0f;
    bool jumpBuffered = false;
    float jumpBufferTimer = 0.0f;
    float coyoteTimer = 0.0f;
    float boostTimer = 0.0f;
    float landingTimer = 0.0f;
    bool onWall = false;
    bool wallBoostUsed = false;
    bool holdingPackage = true;
    int animState = AirNoWall;
    bool inputThisFrame = false;
    int turnstilesPassed = 0;
    float smoothedSpeed = 0.0f;
    bool onRail = false;
    bool overspeed = false;
    int directionLock = NoLock;
    int victoryMarker = -1;
    int hatFlipCount = 0;
    Vec2 throwForce{1750.0f, 1750.0f};
    // The throw's path is drawn this tick (a pad's stick aiming, or the aim debug).
    bool aiming = false;
    // How often the skater stepped onto a ledge and slid past a ceiling corner, for the dump.
    int ledgeSteps = 0;
    int cornerSlides = 0;

    // The animation selector's names and flags, each player's own.
    std::string currentAnimName;
    std::string previousAnimName;
    float idleSpecialCountdown = 0.0f;
    bool victoryAnimDone = false;

    // The thrown package's object, looked up by id; null before the first throw or once it is gone.
    GameObject* Package() const;
    void Init() override;
    void Update(float dt) override;
    // The movement actions reach the key rules below as their default keys.
    void OnAction(int action, int event) override;
    void OnKey(int key, int event) override;
    void OnEvent(std::shared_ptr<event_base> event) override;

    // What the player's sounds and the music read.
    bool IsGrounded() const override { return moveMode == Grounded; }
    bool IsGrinding() const override { return animState == RailGrind; }
    bool IsWallSliding() const override { return moveMode == Airborne && onWall && animState == WallSlide; }
    float SmoothedSpeed() const override { return smoothedSpeed; }
    void SetPlayerSound(Component* sound) override { playerSound = sound; }

    // State changes; each announces itself.
    void SetMoveMode(int mode);
    void SetWallSide(int side);
    void SetAnimState(int state);
    void SetDirectionLock(int lock);
    void VictoryStop();

    // Every tuning value under its archetype key; the movement state read-only, by name on the
    // panel and by number in the dump.
    template <typename V>
    void Describe(V& v) {
        v.Title("PlayerController:");
        v.Vector("GroundMovement", groundMovement);
        v.Vector("AirMovement", airMovement);
        v.Vector("WallJumpMovement", wallJumpMovement);
        if (v.Vector("InitialThrowForce", initialThrowForce)) throwForce = initialThrowForce;
        v.Float("WallSlideBoost", wallSlideBoost);
        v.Float("DownWallSlide", downWallSlide);
        v.Bool("DownWallCling", downWallCling);
        v.Float("JumpBuffer", jumpBuffer);
        v.Float("CoyoteTime", coyoteTime);
        v.Float("InstantStopThreshold", instantStopThreshold);
        v.Float("FrictionAmount", frictionAmount);
        v.Float("MaxXVelGround", maxXVelGround);
        v.Float("MaxXVelAir", maxXVelAir);
        v.Float("MaxYVelAir", maxYVelAir);
        v.Float("SmoothedVelocityWeight", smoothedVelocityWeight);
        v.Float("GravityNormal", gravityNormal.y);
        v.Float("GravityWall", gravityWall.y);
        v.Float("GravityAccel", gravityAccel.y);
        v.Float("TurnstileBoostTimer", turnstileBoostTimer);
        v.Float("TurnstileBoostScalar", turnstileBoostScalar);
        v.Float("LedgeStepHeight", ledgeStepHeight);
        v.Float("CornerSlide", cornerSlide);
        v.Bool("AimDebug", aimDebug);
        v.Int("HatFlipsForAchievement", hatFlipsForAchievement);

        v.Dumped("moveMode", moveMode);
        v.Shown("Move Mode", MoveModeName(moveMode));
        v.Dumped("wallSide", wallSide);
        v.Shown("Wall Side", WallSideName(wallSide));
        v.Dumped("animState", animState);
        v.Shown("Anim State", AnimStateName(animState));
        v.Dumped("directionLock", directionLock);
        v.Shown("Direction Lock", LockName(directionLock));
        v.State("coyoteTimer", coyoteTimer);
        v.State("jumpBufferTimer", jumpBufferTimer);
        v.State("jumpBuffered", jumpBuffered);
        v.State("wallJumpLock", wallJumpLock);
        v.State("boostTimer", boostTimer);
        v.State("landingTimer", landingTimer);
        v.State("onWall", onWall);
        v.State("onRail", onRail);
        v.State("overspeed", overspeed);
        v.State("wallBoostUsed", wallBoostUsed);
        v.State("holdingPackage", holdingPackage);
        v.State("aiming", aiming);
        v.State("turnstilesPassed", turnstilesPassed);
        v.State("smoothedSpeed", smoothedSpeed);
        v.State("ledgeSteps", ledgeSteps);
        v.State("cornerSlides", cornerSlides);
        v.Shown("Hat Flips", hatFlipCount);
        v.Dumped("victoryMarker", victoryMarker);
        v.Dumped("currentAnimName", currentAnimName);
        v.Shown("Animation", currentAnimName);
        v.Dumped("previousAnimName", previousAnimName);
    }

    // The states' names on the panel.
    static const char* MoveModeName(int mode);
    static const char* WallSideName(int side);
    static const char* LockName(int lock);
    static const char* AnimStateName(int state);

private:
    void EnterGround();
    void SendState(int mode, int side, int anim, int lock, int victory) const;

    // Movement rules.
    void GroundUpdate();
    void AirUpdate();
    void VictoryUpdate();
    void Walls(bool inAir);
    void StepOntoLedge();
    void SlidePastCorner();
    void SpeedLimitAndFriction(float dt);
    void TurnstileBoost();
    void GroundKey(int key, int event);
    void AirKey(int key, int event);
    void WallKey(int key, int event, Vec2& v, const Vec2& p);
    void JumpFromGround(Vec2& v);
    void PlayJumpSound();
    void PlayWallBoostSound();
    void FaceLeft();
    void FaceRight();
    void ThrowCheck(float dt);
    Vec2 ThrowVelocity(float cursorX, float cursorY) const;
    // Where the skater faces, for a pad's throw with the stick at rest.
    Vec2 AheadDirection() const;
    void Throw(const Vec2& velocity);
    void DrawAim(const Vec2& velocity, float dt) const;

    // Animation selection.
    void SelectAnimation(float dt);
    void SwitchTo(const char* name, bool loop, int listener);
    void PlayOnTrack0(const char* name, bool loop, int listener);
    // A track entry of the skeleton completed; everything else it reports is ignored.
    void AnimationCompleted(SpineInstance* spine, int listener);
};

using BehaviorPlayerControllerManager = ComponentManager<BehaviorPlayerController>;
