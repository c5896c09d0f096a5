/*
 * Reads, saves and edits an object's placement and builds its model matrix on demand. GetMatrix
 * reuses the cached matrix until `dirty` is set, so code that writes the fields directly must set
 * the flag, as SetTranslation and Inspect do.
 */
#include "objects/Transform.h"

#include <array>

#include "engine/InspectFields.h"
#include "engine/JsonWrite.h"
#include "objects/GameObject.h"
#include "objects/IComponentManager.h"

void Transform::Read(const JsonValue& own) {
    // Starts from the current values, so a failed read leaves the translation as it was.
    std::array<float, 3> t{translation.x, translation.y, translation.z};
    if (ReadFloats(own, "Translation", t)) translation = {t[0], t[1], t[2]};
    ReadFloat(own, "Rotation", rotation);
    std::array<float, 2> s{scale.x, scale.y};
    if (ReadFloats(own, "Scale", s)) scale = {s[0], s[1]};
}

void Transform::Write(JsonValue& object, JsonDocument::AllocatorType&) {
    // Leaves the document's own values in place when saving is off.
    if (!canSave) return;
    JsonValue* own = WritableObject(object, TypeName);
    if (!own) return;
    OverwriteFloats(*own, "Translation", {translation.x, translation.y, translation.z});
    OverwriteFloats(*own, "Scale", {scale.x, scale.y});
    OverwriteMember(*own, "Rotation", JsonValue(static_cast<double>(rotation)));
}

const Matrix4& Transform::GetMatrix() {
    // The scale is applied to a vertex first, then the rotation, then the translation, so an
    // object turns about its own centre and not about the world origin.
    if (dirty) {
        // The depth axis collapses: every vertex sits at depth translation.z.
        matrix = Matrix4::Translation(translation.x, translation.y, translation.z) * Matrix4::RotationZ(rotation) *
                 Matrix4::Scale(scale.x, scale.y, 0.0f);
        dirty = false;
    }
    return matrix;
}

void Transform::SetTranslation(float x, float y, float z) {
    translation = {x, y, z};
    dirty = true;
}

Transform* Transform::AddDefault(IComponentManager& manager, int ownerId) {
    auto* transform = new Transform();
    transform->scale = {100.0f, 100.0f};
    transform->ownerId = ownerId;
    manager.Add(transform);
    return transform;
}

void Transform::Inspect() {
    // Map-placed and UI objects get their place from elsewhere; their archetype must not take it.
    if (owner && (owner->fromTileMap || owner->FindComponent(ComponentType::BehaviorUI) ||
                  owner->FindComponent(ComponentType::BehaviorUIText)))
        canSave = false;
    // The results are joined with |= because || would stop calling the later fields once one had
    // changed, and they would not be drawn in that frame.
    bool edited = InspectFields::Float("X", translation.x);
    edited |= InspectFields::Float("Y", translation.y);
    edited |= InspectFields::Float("Z", translation.z);
    edited |= InspectFields::Float("Scale X", scale.x);
    edited |= InspectFields::Float("Scale Y", scale.y);
    if (edited) dirty = true;
    InspectFields::Bool("Can Save", canSave);
}
