#pragma once
#include <array>
#include <string>

#include "objects/Component.h"
#include "objects/ComponentType.h"

class GameObject;

// A level's row of three stars on the level select, already filled from its best time.
class BehaviorLevelSelectStars : public Component {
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

    BehaviorLevelSelectStars() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorLevelSelectStars(*this); }
    void Read(const JsonValue& own);
    void Init() override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;

    // 0, 10, 20, 30 for the four levels in order, 0 for any other name.
    static int TickBase(const std::string& levelName);
};
