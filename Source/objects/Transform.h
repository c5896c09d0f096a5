#pragma once
#include "objects/ComponentType.h"
#include "engine/Matrix4.h"
#include "engine/Vector.h"
#include "objects/DescribedComponent.h"

class IComponentManager;

// Where an object is: position with depth, rotation about the view axis, drawn size. The model
// matrix is cached; whoever changes a field sets `dirty`.
class Transform : public DescribedComponent<Transform> {
public:
    static constexpr int TypeNumber = ComponentType::Transform;
    static constexpr const char* TypeName = "Transform";

    Vec3 translation;
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
    Matrix4 matrix = Matrix4::Identity();
    bool dirty = true;
    bool canSave = true;
    // The state at the start of the current tick, which drawing moves on from; unset until a
    // tick has begun for this transform, so a new object is drawn where it is.
    Vec3 previousTranslation;
    float previousRotation = 0.0f;
    Vec2 previousScale{1.0f, 1.0f};
    bool hasPrevious = false;

    template <typename V>
    void Describe(V& v) {
        // The panel names the place by its axes alone and leaves the turn to the file.
        bool moved = v.Vector("Translation", translation, "");
        moved = v.Vector("Scale", scale) || moved;
        v.Unshown("Rotation", rotation);
        if (moved) dirty = true;
        v.Live("Can Save", canSave);
    }

    void Write(JsonValue& object, JsonDocument::AllocatorType& allocator) override;
    void Inspect() override;

    // T x R x S, rebuilt when dirty.
    const Matrix4& GetMatrix();
    // The start of a tick: the current state becomes the one drawing moves on from.
    void BeginTick();
    // A jump that must not be drawn as motion (a spawn point, the package parked).
    void Snap() { hasPrevious = false; }
    // The matrix to draw with, `fraction` (0 to 1) of the way from the state at the start of the
    // tick to the current one. A move of more than four tiles in one tick is drawn as a jump.
    Matrix4 DrawMatrix(float fraction);
    void SetTranslation(float x, float y, float z);

    // The transform of generated objects: at the origin, 100 x 100, added to `manager`.
    static Transform* AddDefault(IComponentManager& manager, int ownerId);
};
