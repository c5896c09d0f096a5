#pragma once
#include <string>

#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

// The level select's cover: on "Play" it wipes across the screen, then the chosen level loads.
class BehaviorLevelSelectTransition : public DescribedComponent<BehaviorLevelSelectTransition> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorLevelSelectTransition;
    static constexpr const char* TypeName = "BehaviorLevelSelectTransition";

    float distance = 2350.0f;
    float speed = 300.0f;

    bool active = false;
    float start = 0.0f;
    std::string sceneName;
    float ownOffset = 0.0f;  // stands in for the offset when the object has no anchoring

    void Init() override;
    void Update(float dt) override;
    void OnEvent(std::shared_ptr<event_base> event) override;

    // The current level index of the four named levels; -1 for any other scene.
    static int LevelIndex(const std::string& name);
    float& Offset();
    float Offset() const;

    template <typename V>
    void Describe(V& v) {
        v.Float("Distance", distance);
        v.Float("Speed", speed);
        v.State("active", active);
        v.State("offset", Offset());
        v.Shown("Start", start);
        v.State("sceneName", sceneName);
    }
};
