#pragma once
#include <string>

#include "objects/Component.h"
#include "objects/ComponentType.h"

// The best time of a level on its cassette: "--:--:---" until the level has a record. Without a
// level name it shows the current level's.
class BehaviorLevelSelectBestTime : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorLevelSelectBestTime;
    static constexpr const char* TypeName = "BehaviorLevelSelectBestTime";

    std::string levelSceneName;
    std::string shown;  // the text given to the object's text

    BehaviorLevelSelectBestTime() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorLevelSelectBestTime(*this); }
    void Read(const JsonValue& own) { ReadString(own, "LevelSceneName", levelSceneName); }
    void Init() override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;
};
