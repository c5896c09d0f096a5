#pragma once
#include <string>

#include "objects/Component.h"
#include "objects/ComponentType.h"

// The next par to beat on a level's cassette: the one-star par until the level has a record.
class BehaviorLevelSelectGoalTime : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorLevelSelectGoalTime;
    static constexpr const char* TypeName = "BehaviorLevelSelectGoalTime";

    std::string levelSceneName;
    std::string shown;  // the text given to the object's text

    BehaviorLevelSelectGoalTime() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorLevelSelectGoalTime(*this); }
    void Read(const JsonValue& own) { ReadString(own, "LevelSceneName", levelSceneName); }
    void Init() override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;
};
