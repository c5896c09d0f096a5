/*
 * Recomputes an object's position and scale from the camera each frame. Init records the
 * transform's starting values, and Update derives the new ones from those rather than from the
 * last frame's result, so zoom and camera movement don't accumulate.
 */
#include "ui/BehaviorUI.h"

#include "engine/InspectFields.h"
#include "engine/JsonWrite.h"
#include "objects/Transform.h"
#include "ui/UiServices.h"

void BehaviorUI::Read(const JsonValue& own) {
    ReadFloat(own, "OffsetX", offsetX);
    ReadFloat(own, "OffsetY", offsetY);
}

void BehaviorUI::Init() {
    if (const Transform* transform = Sibling<Transform>()) {
        baseScale = transform->scale;
        basePosition = {transform->translation.x, transform->translation.y};
        baseDepth = transform->translation.z;
    }
    Component::Init();
}

void BehaviorUI::Update(float dt) {
    Component::Update(dt);
    Transform* transform = Sibling<Transform>();
    if (!transform) return;
    // At camera scale 3 the factor is 2, so a base x of 100 with an offset of 10 lands 220 to the
    // right of the camera's x.
    const float c = CameraScaleNow() / 1.5f;
    transform->translation.x = (basePosition.x + offsetX) * c + CameraXNow();
    transform->translation.y = (basePosition.y + offsetY) * c + CameraYNow();
    transform->scale = {baseScale.x * c, baseScale.y * c};
    // Marks the transform as changed, since its fields were written directly.
    transform->dirty = true;
}

void BehaviorUI::Write(JsonValue& object, JsonDocument::AllocatorType&) {
    JsonValue* own = WritableObject(object, TypeName);
    if (!own) return;
    // Only the offsets are written; the base values come from the transform again at Init.
    OverwriteMember(*own, "OffsetX", JsonValue(static_cast<double>(offsetX)));
    OverwriteMember(*own, "OffsetY", JsonValue(static_cast<double>(offsetY)));
}

bool BehaviorUI::ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const {
    state.AddMember("offsetX", static_cast<double>(offsetX), allocator);
    state.AddMember("offsetY", static_cast<double>(offsetY), allocator);
    return true;
}

void BehaviorUI::Inspect() {
    using namespace InspectFields;
    Float("OffsetX", offsetX);
    Float("OffsetY", offsetY);
    Show("Base Scale", baseScale);
    Show("Base Position", basePosition);
    Show("Base Depth", baseDepth);
}
