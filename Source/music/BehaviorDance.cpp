/*
 * Scales an object in time with the music. Init records the base scale, and Update starts from it
 * each time, so pulses never build up; the result overwrites the transform's x and y scale.
 * Without tempo tools the object keeps its unpulsed size.
 */
#include "music/BehaviorDance.h"

#include <string>

#include "audio/TempoTools.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

void BehaviorDance::Init() {
    Component::Init();
    transform = owner ? owner->Get<Transform>() : nullptr;
    uiAnchor = owner ? owner->FindComponent(ComponentType::BehaviorUI) : nullptr;
    tempoTools = TempoTools::Instance();
    graphics = FindGraphics();
    if (transform) baseScale = {transform->scale.x, transform->scale.y};
}

void BehaviorDance::Update(float dt) {
    Component::Update(dt);
    if (!transform) return;
    workingScale = baseScale;
    if (uiAnchor && graphics) {
        // As the anchor scales its object with the camera.
        workingScale.x = baseScale.x * graphics->cameraScale / 1.5f;
        workingScale.y = baseScale.y * graphics->cameraScale / 1.5f;
    }
    const float p = tempoTools ? static_cast<float>(tempoTools->BeatProgress()) : 0.0f;
    const int b = tempoTools ? tempoTools->beatCount : 0;
    // The pulse is a factor around 1: halfway through a beat, the default intensity of -0.01 gives
    // 0.995.
    const float pulse = p * intensity + 1.0f;
    switch (mode) {
        case Y: workingScale.y *= pulse; break;
        case X: workingScale.x *= pulse; break;
        case XY:
            workingScale.x *= pulse;
            workingScale.y *= pulse;
            break;
        // The beat count's parity picks the axis: at count 4 only y pulses, at count 5 only x.
        case Alternate: {
            // The remainder keeps the sign of b, so a count of -1 leaves both still.
            workingScale.x *= static_cast<float>(b % 2) * p * intensity + 1.0f;
            workingScale.y *= static_cast<float>((b + 1) % 2) * p * intensity + 1.0f;
            break;
        }
        default: break;
    }
    transform->scale.x = workingScale.x;
    transform->scale.y = workingScale.y;
    transform->dirty = true;
}


const char* BehaviorDance::ModeName(int mode) {
    static const char* const modes[] = {"y", "x", "xy", "alternate"};
    return mode >= Y && mode <= Alternate ? modes[mode] : "?";
}

void BehaviorDance::SetMode(const std::string& type) {
    for (int candidate = Y; candidate <= Alternate; ++candidate) {
        if (type == ModeName(candidate)) mode = candidate;
    }
}
