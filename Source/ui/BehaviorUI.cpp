/*
 * Rebuilds the object's transform from the camera on each Update, starting from the layout values
 * saved by Init. Update overwrites the transform, so Init must read it first.
 */
#include "ui/BehaviorUI.h"

#include "engine/JsonWrite.h"
#include "objects/Transform.h"
#include "ui/UiServices.h"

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
    const float c = CameraScaleNow() / 1.5f;
    // At camera scale 3, `c` is 2: base 10 with offset 5 lands 30 from the camera's X.
    transform->translation.x = (basePosition.x + offsetX) * c + CameraXNow();
    transform->translation.y = (basePosition.y + offsetY) * c + CameraYNow();
    transform->scale = {baseScale.x * c, baseScale.y * c};
    transform->dirty = true;
}

