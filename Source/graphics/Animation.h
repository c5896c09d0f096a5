#pragma once
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

// Steps the owner's sprite through cells 0 .. frameCount - 1 at a fixed rate.
class Animation : public DescribedComponent<Animation> {
public:
    static constexpr int TypeNumber = ComponentType::Animation;
    static constexpr const char* TypeName = "Animation";

    int frameIndex = 0;
    int frameCount = 0;
    float frameDelay = 0.0f;
    float frameDuration = 0.0f;
    bool isRunning = false;
    bool isLooping = false;
    // True only during the update in which the sequence reached its end.
    bool isDone = false;
    bool startWithScene = false;  // "StartWithScene", as read

    void Update(float dt) override;

    // Restarts from cell 0.
    void Play();

    template <typename V>
    void Describe(V& v) {
        const bool hasFrame = v.Int("FrameIndex", frameIndex);
        v.Int("FrameCount", frameCount);
        v.Float("FrameDelay", frameDelay);
        v.Float("FrameDuration", frameDuration);
        v.Bool("IsRunning", isRunning);
        v.Bool("IsLooping", isLooping);
        // Only counts when read: it starts the animation with its scene.
        if (v.Fixed("StartWithScene", startWithScene) && startWithScene) {
            isRunning = true;
            // One past the end, so the first step wraps to cell 0 (or stops on the last cell).
            if (!hasFrame) frameIndex = frameCount;
        }
        v.Shown("Done", isDone);
    }

private:
    void ShowFrame(int frame) const;
    bool HasSprite() const;
};
