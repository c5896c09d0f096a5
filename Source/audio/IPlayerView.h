#pragma once
// What the audio components read of the skater. The player controller implements it, so the
// audio layer never includes gameplay.
class Component;

class IPlayerView {
public:
    virtual ~IPlayerView() = default;
    virtual bool IsGrounded() const = 0;
    virtual bool IsGrinding() const = 0;
    // In the air against a wall, sliding down it or running up it.
    virtual bool IsWallSliding() const = 0;
    virtual float SmoothedSpeed() const = 0;
    // The player's sound component, which the controller asks to play the jump.
    virtual void SetPlayerSound(Component* sound) = 0;
};

// The calls the controller makes on its sound component: the jump and the kick of a wall-run
// boost, both at the moment they happen.
class IJumpSound {
public:
    virtual ~IJumpSound() = default;
    virtual int PlayJump() = 0;
    virtual int PlayWallBoost() = 0;
};
