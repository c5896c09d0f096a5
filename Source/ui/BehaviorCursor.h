#pragma once
#include "graphics/Sprite.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

// The game's own drawn cursor: its object follows the mouse every frame. Its sprite shows
// cell 1 while the left button is down, cell 0 otherwise. While any drawn cursor is running the
// system's cursor is hidden, so there is one cursor on screen.
class BehaviorCursor : public DescribedComponent<BehaviorCursor> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorCursor;
    static constexpr const char* TypeName = "BehaviorCursor";

    BehaviorCursor() = default;
    BehaviorCursor(const BehaviorCursor& other) : DescribedComponent(other) {}
    ~BehaviorCursor() override;
    void Init() override;
    void Update(float dt) override;

    template <typename V>
    void Describe(V& v) {
        v.Shown("Hides System Cursor", counted);
        v.Dumped("frame", Sprite::FrameOf(*this));
    }

private:
    bool counted = false;  // this one hides the system cursor
};
