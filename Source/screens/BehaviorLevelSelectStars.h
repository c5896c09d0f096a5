#pragma once
#include <array>
#include <string>

#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

class GameObject;

// A level's row of three stars on the level select, already filled from its best time.
class BehaviorLevelSelectStars : public DescribedComponent<BehaviorLevelSelectStars> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorLevelSelectStars;
    static constexpr const char* TypeName = "BehaviorLevelSelectStars";

    float spacing = 150.0f;
    float timing = 0.65f;  // kept; the level select fills its stars at once
    std::string levelSceneName;

    int rating = 1;
    int ticksSent = 0;
    std::array<GameObject*, 3> icons{};
    int tickBase = 0;

    void Init() override;

    // 0, 10, 20, 30 for the four levels in order, 0 for any other name.
    static int TickBase(const std::string& levelName);

    template <typename V>
    void Describe(V& v) {
        v.Fixed("Spacing", spacing);
        v.Fixed("Timing", timing);
        v.Fixed("LevelSceneName", levelSceneName);
        v.Dumped("levelSceneName", levelSceneName);
        v.State("rating", rating);
        v.State("ticksSent", ticksSent);
        v.State("tickBase", tickBase);
    }
};
