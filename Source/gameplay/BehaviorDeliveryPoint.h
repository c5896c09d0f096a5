#pragma once
#include <string>
#include <vector>

#include "engine/Events.h"
#include "engine/ReusedEvent.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"
#include "objects/ObjectLink.h"

class GameObject;
class SpineInstance;
class Sprite;

// A customer waiting for a package. The first package that reaches it, thrown or carried by
// the skater, serves it; it then cheers and stays happy. Each point brings its own arrow.
class BehaviorDeliveryPoint : public DescribedComponent<BehaviorDeliveryPoint> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorDeliveryPoint;
    static constexpr const char* TypeName = "BehaviorDeliveryPoint";
    static constexpr int playerEntity = 1;
    static constexpr int packageEntity = 3;

    int turnstileIndex = 0;
    int skinIndex = -1;
    int skinCount = 0;
    bool delivered = false;
    Sprite* sprite = nullptr;
    SpineInstance* skeleton = nullptr;
    std::vector<std::string> skinNames;
    ObjectLink arrow;  // the target arrow it spawned

    // "skinnames": the skeleton's skins to choose from.
    void Init() override;

    void OnCollision(GameObject* other);

    // The skin is chosen from the names at Init, so the names are shown, not edited.
    template <typename V>
    void Describe(V& v) {
        if (v.Names("skinnames", skinNames)) skinCount = static_cast<int>(skinNames.size());
        v.Shown("Skin", SkinName());
        v.State("skinIndex", skinIndex, "Skin Index");
        v.Dumped("skin", SkinName());
        v.State("turnstileIndex", turnstileIndex);
        v.State("delivered", delivered);
    }
    // The chosen skin's name; empty while none of the names is chosen.
    std::string SkinName() const;

private:
    void ChooseSkin();
    void SpawnArrow();
    void Cheer();
    // Made at Init, so a delivery in play takes no memory to say so.
    ReusedEvent<event_packageDelivered> deliveredEvent;
};

using BehaviorDeliveryPointManager = ComponentManager<BehaviorDeliveryPoint>;
