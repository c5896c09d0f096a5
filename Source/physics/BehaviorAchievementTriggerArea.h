#pragma once
#include "objects/ComponentType.h"
#include <string>

#include "objects/ComponentManager.h"
#include "objects/DescribedComponent.h"

class GameObject;

// An area in a level that asks for an achievement whenever the player touches it.
class BehaviorAchievementTriggerArea : public DescribedComponent<BehaviorAchievementTriggerArea> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorAchievementTriggerArea;
    static constexpr const char* TypeName = "BehaviorAchievementTriggerArea";

    std::string achievementName;

    void Init() override;

    // The collider's handler.
    static void OnContact(GameObject* self, GameObject* other);

    template <typename V>
    void Describe(V& v) {
        v.Fixed("AchievementName", achievementName);
    }
};

using BehaviorAchievementTriggerAreaManager = ComponentManager<BehaviorAchievementTriggerArea>;
