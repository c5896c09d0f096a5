/*
 * Counts frameDelay down and, each time it runs out, writes the next cell number into the Sprite
 * on the same owner. Read and Write carry the counters and flags from and to JSON, so the position
 * within a sequence can be stored as well. Update does the stepping and Play rewinds. Code that
 * waits for the end must look at isDone before the next Update, which clears it first thing.
 */
#include "graphics/Animation.h"

#include "engine/InspectFields.h"
#include "engine/JsonWrite.h"
#include "graphics/Sprite.h"

void Animation::Read(const JsonValue& own) {
    const bool hasFrame = ReadInt(own, "FrameIndex", frameIndex);
    ReadInt(own, "FrameCount", frameCount);
    ReadFloat(own, "FrameDelay", frameDelay);
    ReadFloat(own, "FrameDuration", frameDuration);
    ReadBool(own, "IsRunning", isRunning);
    ReadBool(own, "IsLooping", isLooping);
    bool startWithScene = false;
    // Comes after IsRunning has been read, so a true StartWithScene wins over a stored false. A
    // stored FrameIndex is kept as the starting point.
    if (ReadBool(own, "StartWithScene", startWithScene) && startWithScene) {
        isRunning = true;
        // One past the end, so the first step wraps to cell 0 (or stops on the last cell).
        if (!hasFrame) frameIndex = frameCount;
    }
}

void Animation::Update(float dt) {
    Component::Update(dt);
    isDone = false;
    if (!isRunning) return;
    frameDelay -= dt;
    if (frameDelay > 0.0f) return;
    ++frameIndex;
    // The unsigned compare sends a negative index to the end branches too, and with a frameCount
    // of 0 no index passes.
    if (static_cast<unsigned>(frameIndex) < static_cast<unsigned>(frameCount)) {
        if (!HasSprite()) return;
        ShowFrame(frameIndex);
        // The overshoot carries over, so the average rate stays exact.
        frameDelay += frameDuration;
    } else if (!isLooping) {
        isRunning = false;
        // Steps back onto the last cell, 4 to 3 for four cells; the sprite is not written here.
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
    // Cell 0 is shown at once below, so it gets a full duration before the first step.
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

void Animation::Write(JsonValue& object, JsonDocument::AllocatorType&) {
    JsonValue* own = WritableObject(object, TypeName);
    if (!own) return;
    auto overwrite = [&](const char* key, JsonValue value) { OverwriteMember(*own, key, std::move(value)); };
    overwrite("FrameIndex", JsonValue(frameIndex));
    overwrite("FrameCount", JsonValue(frameCount));
    overwrite("FrameDelay", JsonValue(static_cast<double>(frameDelay)));
    overwrite("FrameDuration", JsonValue(static_cast<double>(frameDuration)));
    overwrite("IsRunning", JsonValue(isRunning));
    overwrite("IsLooping", JsonValue(isLooping));
}

void Animation::Inspect() {
    InspectFields::Int("FrameIndex", frameIndex);
    InspectFields::Int("FrameCount", frameCount);
    InspectFields::Float("FrameDelay", frameDelay);
    InspectFields::Float("FrameDuration", frameDuration);
    InspectFields::Bool("IsRunning", isRunning);
    InspectFields::Bool("IsLooping", isLooping);
    InspectFields::Show("Done", isDone);
}
