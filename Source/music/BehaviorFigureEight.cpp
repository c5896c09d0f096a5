/*
 * Moves an object on two sine waves around the position Init recorded. Each position is computed
 * from the accumulated time, so errors in position do not add up.
 */
#include "music/BehaviorFigureEight.h"

#include "engine/PortableMath.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

void BehaviorFigureEight::Init() {
    Component::Init();
    transform = owner ? owner->Get<Transform>() : nullptr;
    if (transform) centre = transform->translation;
}

void BehaviorFigureEight::Update(float dt) {
    Component::Update(dt);
    if (!transform) return;
    time += dt;
    // By default y completes two cycles for each one of x.
    transform->translation = {PortableSin(time * freqX) * radiusX + centre.x, PortableSin(time * freqY) * radiusY + centre.y,
                              centre.z};
    transform->dirty = true;
}

