#pragma once
#include <string>

#include "objects/Component.h"
#include "objects/ComponentType.h"

class BehaviorUI;

// One level's cassette on the level select: shown while its level is chosen, slid aside
// otherwise. It moves through its screen anchoring's horizontal offset.
class BehaviorLevelSelectCassette : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorLevelSelectCassette;
    static constexpr const char* TypeName = "BehaviorLevelSelectCassette";

    std::string levelSceneName;
    float slideDistance = -2000.0f;
    float slideSpeed = 400.0f;
    bool slideOff = true;
    bool slideOn = true;

    float home = 0.0f;
    bool slidingOff = false;
    bool slidingOn = false;
    bool negative = true;
    float ownPosition = 0.0f;  // stands in for the offset when the object has no anchoring

    BehaviorLevelSelectCassette() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorLevelSelectCassette(*this); }
    void Read(const JsonValue& own);
    void Init() override;
    void Update(float dt) override;
    void OnEvent(std::shared_ptr<event_base> event) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;

    // Stands for `name` from now on: shown at home for the tutorial, else hidden; not sliding.
    void SetLevel(const std::string& name);
    float& Position();
    float Position() const;

private:
    void Stop() { slidingOff = slidingOn = false; }
    void MatchSpeedToDistance();
};
