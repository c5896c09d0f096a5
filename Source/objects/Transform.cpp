/*
 * Builds an object's model matrix and, for drawing between ticks, a blend of two states. BeginTick
 * saves the current state, the tick then changes it, and DrawMatrix mixes the two; GetMatrix gives
 * the current state alone, from a cache that `dirty` invalidates.
 */
#include "objects/Transform.h"

#include <cmath>

#include "objects/GameObject.h"
#include "objects/IComponentManager.h"

void Transform::Write(JsonValue& object, JsonDocument::AllocatorType& allocator) {
    if (canSave) DescribedComponent::Write(object, allocator);
}

const Matrix4& Transform::GetMatrix() {
    if (dirty) {
        // The depth axis collapses: every vertex sits at depth translation.z.
        matrix = Matrix4::Translation(translation.x, translation.y, translation.z) * Matrix4::RotationZ(rotation) *
                 Matrix4::Scale(scale.x, scale.y, 0.0f);
        dirty = false;
    }
    return matrix;
}

void Transform::BeginTick() {
    previousTranslation = translation;
    previousRotation = rotation;
    previousScale = scale;
    hasPrevious = true;
}

Matrix4 Transform::DrawMatrix(float fraction) {
    // In world units: a move of 300 by 400 has length 500 and is blended, one of 520 is not.
    constexpr float kJump = 4.0f * 128.0f;
    constexpr float kHalfTurn = 3.14159265f;
    const float dx = translation.x - previousTranslation.x, dy = translation.y - previousTranslation.y;
    const bool still = previousTranslation.x == translation.x && previousTranslation.y == translation.y &&
                       previousTranslation.z == translation.z && previousRotation == rotation &&
                       previousScale.x == scale.x && previousScale.y == scale.y;
    // A turn beyond half a circle is not blended: an angle that wraps from 6.2 to 0.1 would
    // otherwise be drawn spinning nearly all the way back.
    if (!hasPrevious || still || fraction >= 1.0f || dx * dx + dy * dy > kJump * kJump ||
        std::fabs(rotation - previousRotation) > kHalfTurn)
        return GetMatrix();
    const float f = fraction < 0.0f ? 0.0f : fraction;
    const auto mix = [f](float a, float b) { return a + (b - a) * f; };
    // Built afresh, leaving the cached matrix alone; x going from 100 to 140 at fraction 0.25 is
    // drawn at 110.
    return Matrix4::Translation(mix(previousTranslation.x, translation.x), mix(previousTranslation.y, translation.y),
                                mix(previousTranslation.z, translation.z)) *
           Matrix4::RotationZ(mix(previousRotation, rotation)) *
           Matrix4::Scale(mix(previousScale.x, scale.x), mix(previousScale.y, scale.y), 0.0f);
}

void Transform::SetTranslation(float x, float y, float z) {
    translation = {x, y, z};
    dirty = true;
}

Transform* Transform::AddDefault(IComponentManager& manager, int ownerId) {
    auto* transform = new Transform();
    transform->scale = {100.0f, 100.0f};
    transform->ownerId = ownerId;
    // ownerId must be set by now, since Add files the component under it.
    manager.Add(transform);
    return transform;
}

void Transform::Inspect() {
    // Map-placed and UI objects get their place from elsewhere; their archetype must not take it.
    if (owner && (owner->fromTileMap || owner->FindComponent(ComponentType::BehaviorUI) ||
                  owner->FindComponent(ComponentType::BehaviorUIText)))
        canSave = false;
    DescribedComponent::Inspect();
}
