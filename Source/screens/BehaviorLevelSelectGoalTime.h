#pragma once
#include <string>

#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

// The next par to beat on a level's cassette: the one-star par until the level has a record.
class BehaviorLevelSelectGoalTime : public DescribedComponent<BehaviorLevelSelectGoalTime> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorLevelSelectGoalTime;
    static constexpr const char* TypeName = "BehaviorLevelSelectGoalTime";

    std::string levelSceneName;
    std::string shown;  // the text given to the object's text

    void Init() override;

    template <typename V>
    void Describe(V& v) {
        v.Fixed("LevelSceneName", levelSceneName);
        v.Dumped("levelSceneName", levelSceneName);
        v.State("text", shown);
    }
};
