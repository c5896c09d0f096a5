/*
 * Shifts an object horizontally by the camera's x times parallaxScale, measured from the position
 * Init records: at scale 0.5 and camera x 100, an object that started at 20 sits at 70.
 */
#include "graphics/BehaviorParallax.h"

#include "graphics/Graphics.h"
#include "objects/Transform.h"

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
    transform->translation.x = graphics->cameraPosition.x * parallaxScale + startPosition.x;
    transform->dirty = true;
}

