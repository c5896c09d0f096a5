/*
 * Moves an object around the point where Init found it, along two sine waves driven by one running
 * time. Update works out the whole position from the centre each time, so no error builds up from
 * step to step.
 */
#include "music/BehaviorFigureEight.h"

#include <cmath>

#include "engine/InspectFields.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

void BehaviorFigureEight::Read(const JsonValue& own) {
    ReadFloat(own, "RadiusX", radiusX);
    ReadFloat(own, "RadiusY", radiusY);
    ReadFloat(own, "FreqX", freqX);
    ReadFloat(own, "FreqY", freqY);
}

void BehaviorFigureEight::Init() {
    Component::Init();
    transform = owner ? owner->Get<Transform>() : nullptr;
    if (transform) centre = transform->translation;
}

void BehaviorFigureEight::Update(float dt) {
    Component::Update(dt);
    if (!transform) return;
    time += dt;
    // With the defaults y swings twice, at 20, for each swing of x, at 10.
    transform->translation = {std::sin(time * freqX) * radiusX + centre.x, std::sin(time * freqY) * radiusY + centre.y,
                              centre.z};
    transform->dirty = true;
}

void BehaviorFigureEight::Inspect() {
    InspectFields::Float("RadiusX", radiusX);
    InspectFields::Float("RadiusY", radiusY);
    InspectFields::Float("FreqX", freqX);
    InspectFields::Float("FreqY", freqY);
    InspectFields::Show("Time", time);
}
