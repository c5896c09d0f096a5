#pragma once
#include "objects/ComponentType.h"
#include "objects/Component.h"

// Steps the owner's sprite through cells 0 .. frameCount - 1 at a fixed rate.
class Animation : public Component {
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

    Animation() : Component(TypeNumber) {}
    Component* Clone() const override { return new Animation(*this); }
    void Inspect() override;
    void Read(const JsonValue& own);
    void Update(float dt) override;
    void Write(JsonValue& object, JsonDocument::AllocatorType& allocator) override;

    // Restarts from cell 0.
    void Play();

private:
    void ShowFrame(int frame) const;
    bool HasSprite() const;
};
