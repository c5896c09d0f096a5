#pragma once
#include <random>
#include <string>
#include <vector>

#include "objects/Component.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"

class GameObject;
class SpineInstance;
class Sprite;

// A customer waiting for a package. The first package that reaches it, thrown or carried by
// the skater, serves it; it then cheers and stays happy. Each point brings its own arrow.
class BehaviorDeliveryPoint : public Component {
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
    GameObject* arrowObject = nullptr;

    BehaviorDeliveryPoint() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorDeliveryPoint(*this); }
    // "skinnames": the skeleton's skins to choose from.
    void Read(const JsonValue& own);
    void Init() override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;

    void OnCollision(GameObject* other);

    // The skins' random source; tests seed it to make the choice repeatable.
    static std::mt19937& SkinRandom();

private:
    void ChooseSkin();
    void SpawnArrow();
    void Cheer();
};

using BehaviorDeliveryPointManager = ComponentManager<BehaviorDeliveryPoint>;
