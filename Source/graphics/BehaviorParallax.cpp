/*
 * Derives the layer's x afresh from the camera and the position stored by Init, so no error builds
 * up over time and repeated calls to Place give the same result.
 */
#include "graphics/BehaviorParallax.h"

#include "engine/InspectFields.h"
#include "graphics/Graphics.h"
#include "objects/Transform.h"

void BehaviorParallax::Read(const JsonValue& own) { ReadFloat(own, "ParallaxScale", parallaxScale); }

void BehaviorParallax::Init() {
    if (Transform* transform = Sibling<Transform>()) startPosition = {transform->translation.x, transform->translation.y};
    Component::Init();
}

void BehaviorParallax::Update(float dt) {
    Component::Update(dt);
    Place();
}

void BehaviorParallax::Place() {
    Transform* transform = Sibling<Transform>();
    const Graphics* graphics = FindGraphics();
    if (!transform || !graphics) return;
    // With the camera at 100, a scale of 0.5 and a start of 20, the layer lands at 70; y is left
    // alone.
    transform->translation.x = graphics->cameraPosition.x * parallaxScale + startPosition.x;
    transform->dirty = true;
}

void BehaviorParallax::Inspect() {
    InspectFields::Float("ParallaxScale", parallaxScale);
    InspectFields::Show("Start Position", startPosition);
}
