#pragma once
#include "objects/Component.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"

class GameObject;

// One entry of the jukebox's track list: the list scrolls with the mouse wheel between its
// first and last entries, fades towards the edges, and only entries well inside are clickable.
class BehaviorJukeboxScroll : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorJukeboxScroll;
    static constexpr const char* TypeName = "BehaviorJukeboxScroll";
    static constexpr float kMargin = 75.0f;

    float scale = 20.0f;
    float bound = 500.0f;
    float highestY = 0.0f;
    float lowestY = 0.0f;
    GameObject* highest = nullptr;
    GameObject* lowest = nullptr;

    BehaviorJukeboxScroll() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorJukeboxScroll(*this); }
    void Read(const JsonValue& own);
    void Init() override;
    void Update(float dt) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;
};

// After every entry has moved, the wheel's scroll is used up, so one wheel event moves the
// whole list once.
class BehaviorJukeboxScrollManager : public ComponentManager<BehaviorJukeboxScroll> {
public:
    void Update(float dt) override;
};
