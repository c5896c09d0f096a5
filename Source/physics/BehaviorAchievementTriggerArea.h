#pragma once
#include "objects/ComponentType.h"
#include <string>

#include "objects/Component.h"
#include "objects/ComponentManager.h"

class GameObject;

// An area in a level that asks for an achievement whenever the player touches it.
class BehaviorAchievementTriggerArea : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorAchievementTriggerArea;
    static constexpr const char* TypeName = "BehaviorAchievementTriggerArea";

    std::string achievementName;

    BehaviorAchievementTriggerArea() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorAchievementTriggerArea(*this); }
    void Inspect() override;
    void Read(const JsonValue& own) { ReadString(own, "AchievementName", achievementName); }
    void Init() override;

    // The collider's handler.
    static void OnContact(GameObject* self, GameObject* other);
};

using BehaviorAchievementTriggerAreaManager = ComponentManager<BehaviorAchievementTriggerArea>;
