#pragma once
#include <string>

#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

// The best time of a level on its cassette: "--:--:---" until the level has a record. Without a
// level name it shows the current level's.
class BehaviorLevelSelectBestTime : public DescribedComponent<BehaviorLevelSelectBestTime> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorLevelSelectBestTime;
    static constexpr const char* TypeName = "BehaviorLevelSelectBestTime";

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
