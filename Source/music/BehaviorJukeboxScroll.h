#pragma once
#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"
#include "objects/ObjectLink.h"

class GameObject;

// One entry of the jukebox's track list: the list scrolls with the mouse wheel between its
// first and last entries, fades towards the edges, and only entries well inside are clickable.
class BehaviorJukeboxScroll : public DescribedComponent<BehaviorJukeboxScroll> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorJukeboxScroll;
    static constexpr const char* TypeName = "BehaviorJukeboxScroll";
    static constexpr float kMargin = 75.0f;

    float scale = 20.0f;
    float bound = 500.0f;
    float highestY = 0.0f;
    float lowestY = 0.0f;
    ObjectLink highest;  // the entries at the top and the bottom of the list
    ObjectLink lowest;

    void Init() override;
    void Update(float dt) override;

    template <typename V>
    void Describe(V& v) {
        v.Float("Scale", scale);
        v.Float("Bound", bound);
        v.Shown("Highest Y", highestY);
        v.Shown("Lowest Y", lowestY);
        v.Dumped("offsetY", ListOffsetY());
        v.Dumped("clickable", Clickable());
    }
    // The list's anchored height (0 without anchoring) and whether its collider takes clicks.
    float ListOffsetY() const;
    bool Clickable() const;
};

// After every entry has moved, the wheel's scroll is used up, so one wheel event moves the
// whole list once.
class BehaviorJukeboxScrollManager : public ComponentManager<BehaviorJukeboxScroll> {
public:
    void Update(float dt) override;
};
