#pragma once
#include "objects/Component.h"
#include "objects/ComponentType.h"

// The splash sequence at start-up: the studio logo with its copyright line, the libraries the
// game is made with, then the team logo with its jingle, then the main menu. Enter, Space,
// Escape or a mouse click ends the stage showing.
class BehaviorSplash : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorSplash;
    static constexpr const char* TypeName = "BehaviorSplash";

    float timeToFinish = 2.0f;
    float stageTimer = 0.0f;
    int stage = 0;

    BehaviorSplash() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorSplash(*this); }
    void Read(const JsonValue& own) { ReadFloat(own, "TimeToFinish", timeToFinish); }
    void Init() override;
    void Update(float dt) override;
    void OnKey(int key, int event) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;

private:
    void Skip();
    void EndStage();
};
