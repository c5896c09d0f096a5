#pragma once
#include <string>

#include "objects/Component.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"

// Shows the level being played as a title: "Scene_LevelTwo" reads "Level Two".
class BehaviorLevelNameDisplay : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorLevelNameDisplay;
    static constexpr const char* TypeName = "BehaviorLevelNameDisplay";

    std::string text;

    BehaviorLevelNameDisplay() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorLevelNameDisplay(*this); }
    // It has no settings.
    void Read(const JsonValue&) {}
    void Init() override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;

    static std::string TitleOf(std::string sceneName);
};

using BehaviorLevelNameDisplayManager = ComponentManager<BehaviorLevelNameDisplay>;
