#include "music/BehaviorFigureEight.h"

#include <cmath>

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
    transform->translation = {std::sin(time * freqX) * radiusX + centre.x, std::sin(time * freqY) * radiusY + centre.y,
                              centre.z};
    transform->dirty = true;
}

