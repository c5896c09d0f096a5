#pragma once
#include <string>

#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

class Sprite;

// The package counter on screen; a placeholder that shows "0/0" until deliveries are counted.
class BehaviorPackageHUD : public DescribedComponent<BehaviorPackageHUD> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorPackageHUD;
    static constexpr const char* TypeName = "BehaviorPackageHUD";
    static constexpr size_t textSize = 32;

    std::string text;
    Sprite* sprite = nullptr;

    // It has no settings.
    void Init() override;
    void Update(float dt) override;

    // It has no settings.
    template <typename V>
    void Describe(V& v) {
        v.State("text", text);
    }
};

using BehaviorPackageHUDManager = ComponentManager<BehaviorPackageHUD>;
