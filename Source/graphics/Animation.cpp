/*
 * Update counts frameDelay down and advances at most one cell per call, however large dt is; at
 * the end it either wraps or stops.
 */
#include "graphics/Animation.h"

#include "engine/JsonWrite.h"
#include "graphics/Sprite.h"

void Animation::Update(float dt) {
    Component::Update(dt);
    isDone = false;
    if (!isRunning) return;
    frameDelay -= dt;
    if (frameDelay > 0.0f) return;
    ++frameIndex;
    // The unsigned comparison also sends a negative index to the end-of-sequence branches.
    if (static_cast<unsigned>(frameIndex) < static_cast<unsigned>(frameCount)) {
        if (!HasSprite()) return;
        ShowFrame(frameIndex);
        // The overshoot carries over, so the average rate stays exact.
        frameDelay += frameDuration;
    } else if (!isLooping) {
        isRunning = false;
        // Steps back from one past the end, leaving the index on the last cell, which the sprite
        // keeps showing.
        frameIndex = frameCount - 1;
        isDone = true;
        frameDelay = 0.0f;
    } else {
        frameIndex = 0;
        isDone = true;
        if (!HasSprite()) return;
        ShowFrame(0);
        frameDelay += frameDuration;
    }
}

void Animation::Play() {
    frameDelay = frameDuration;
    frameIndex = 0;
    isRunning = true;
    isDone = false;
    ShowFrame(0);
}

bool Animation::HasSprite() const { return Sibling<Sprite>() != nullptr; }

void Animation::ShowFrame(int frame) const {
    if (Sprite* sprite = Sibling<Sprite>()) sprite->frameIndex = frame;
}

