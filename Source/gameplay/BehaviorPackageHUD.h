#pragma once
#include <string>

#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

class Sprite;

// The package counter on screen: customers served and customers in the level, "2/6".
class BehaviorPackageHUD : public DescribedComponent<BehaviorPackageHUD> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorPackageHUD;
    static constexpr const char* TypeName = "BehaviorPackageHUD";
    // Upper bound for the text, counting one place that stays unused.
    static constexpr size_t textSize = 32;

    std::string text;
    int served = 0;
    int customers = 0;
    // Borrowed, not owned. A clone copies the pointer and holds the original's sprite until its
    // own Init runs.
    Sprite* sprite = nullptr;

    // It has no settings.
    void Init() override;
    void Update(float dt) override;

    // "served/customers", kept short enough for the font line.
    static std::string CounterText(int served, int customers);

    // It has no settings.
    template <typename V>
    void Describe(V& v) {
        v.State("text", text);
        v.State("served", served);
        v.State("customers", customers);
    }

private:
    void Count();
};

using BehaviorPackageHUDManager = ComponentManager<BehaviorPackageHUD>;
