#pragma once
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

// On the main menu, K opens the audio demos and R the rave room. The keys act only while the
// menu's own scene is the top scene and running, so they do nothing under an open overlay.
class BehaviorSecretLevels : public DescribedComponent<BehaviorSecretLevels> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorSecretLevels;
    static constexpr const char* TypeName = "BehaviorSecretLevels";

    void Init() override;
    void OnKey(int key, int event) override;

    // It has no settings.
    template <typename V>
    void Describe(V& v) {
        v.Shown("Keys", "K: Scene_AudioDemos, R: Scene_RaveRoom");
    }
};
