#pragma once
#include <string>

#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

class GameObject;
class SceneSystem;

// Shows the level being played as a title, centred on its object: "Scene_LevelTwo" reads
// "Level Two".
class BehaviorLevelNameDisplay : public DescribedComponent<BehaviorLevelNameDisplay> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorLevelNameDisplay;
    static constexpr const char* TypeName = "BehaviorLevelNameDisplay";

    std::string text;

    // It has no settings.
    void Init() override;
    void Update(float dt) override;

    static std::string TitleOf(std::string sceneName);
    // The level scene `owner` belongs to, else the scene system's current level; empty when
    // neither names one.
    static std::string LevelName(const SceneSystem& scenes, const GameObject* owner);

    // It has no settings.
    template <typename V>
    void Describe(V& v) {
        v.State("text", text);
    }

private:
    void Centre();
};

using BehaviorLevelNameDisplayManager = ComponentManager<BehaviorLevelNameDisplay>;
