#pragma once
#include "objects/Component.h"
#include "objects/ComponentType.h"

// On the main menu, K opens the audio demos and R the rave room. The keys act only while the
// menu's own scene is the top scene and running, so they do nothing under an open overlay.
class BehaviorSecretLevels : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorSecretLevels;
    static constexpr const char* TypeName = "BehaviorSecretLevels";

    BehaviorSecretLevels() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorSecretLevels(*this); }
    void Read(const JsonValue&) {}
    void Init() override;
    void OnKey(int key, int event) override;
    void Inspect() override;
};
