#pragma once
#include <string>

#include "objects/Component.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"

class GameObject;
class SceneSystem;

// Shows the level being played as a title, centred on its object: "Scene_LevelTwo" reads
// "Level Two".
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
    void Update(float dt) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;

    static std::string TitleOf(std::string sceneName);
    // The level scene `owner` belongs to, else the scene system's current level; empty when
    // neither names one.
    static std::string LevelName(const SceneSystem& scenes, const GameObject* owner);

private:
    void Centre();
};

using BehaviorLevelNameDisplayManager = ComponentManager<BehaviorLevelNameDisplay>;
