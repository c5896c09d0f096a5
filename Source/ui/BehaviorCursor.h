#pragma once
#include "objects/Component.h"
#include "objects/ComponentType.h"

// The game's own drawn cursor: its object follows the mouse every frame. Its sprite shows
// cell 1 while the left button is down, cell 0 otherwise. While any drawn cursor is running the
// system's cursor is hidden, so there is one cursor on screen.
class BehaviorCursor : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorCursor;
    static constexpr const char* TypeName = "BehaviorCursor";

    BehaviorCursor() : Component(TypeNumber) {}
    BehaviorCursor(const BehaviorCursor& other) : Component(other) {}
    ~BehaviorCursor() override;
    Component* Clone() const override { return new BehaviorCursor(*this); }
    void Read(const JsonValue&) {}
    void Init() override;
    void Update(float dt) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;

private:
    bool counted = false;  // this one hides the system cursor
};
