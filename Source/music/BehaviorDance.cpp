/*
 * Scales an object in time with the music. Init stores the object's starting scale; Update begins
 * again from that base each time, applies a pulse made from the beat progress in TempoTools and
 * writes the result to the Transform, so pulses do not add up from frame to frame. Without
 * TempoTools the pulse factor is 1.
 */
#include "music/BehaviorDance.h"

#include <string>

#include "audio/TempoTools.h"
#include "engine/InspectFields.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

void BehaviorDance::Read(const JsonValue& own) {
    std::string type;
    if (ReadString(own, "type", type)) {
        // A name that matches none of these leaves the mode as it was.
        if (type == "y") mode = Y;
        if (type == "x") mode = X;
        if (type == "xy") mode = XY;
        if (type == "alternate") mode = Alternate;
    }
    ReadFloat(own, "intensity", intensity);
}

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
    // At a cameraScale of 1.5 the object keeps its base size, and at 3 it is twice as large.
    if (uiAnchor && graphics) {
        // As the anchor scales its object with the camera.
        workingScale.x = baseScale.x * graphics->cameraScale / 1.5f;
        workingScale.y = baseScale.y * graphics->cameraScale / 1.5f;
    }
    const float p = tempoTools ? static_cast<float>(tempoTools->BeatProgress()) : 0.0f;
    const int b = tempoTools ? tempoTools->beatCount : 0;
    // With the default intensity of -0.01, a progress of 0 gives 1 and a progress of 0.5 gives
    // 0.995.
    const float pulse = p * intensity + 1.0f;
    switch (mode) {
        case Y: workingScale.y *= pulse; break;
        case X: workingScale.x *= pulse; break;
        case XY:
            workingScale.x *= pulse;
            workingScale.y *= pulse;
            break;
        // A count of 3 gives 3 % 2 = 1 for x and 4 % 2 = 0 for y, so only x pulses; a count of 4
        // swaps them.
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

bool BehaviorDance::ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const {
    state.AddMember("mode", mode, allocator);
    state.AddMember("scaleX", static_cast<double>(workingScale.x), allocator);
    state.AddMember("scaleY", static_cast<double>(workingScale.y), allocator);
    return true;
}

void BehaviorDance::Inspect() {
    static const char* const modes[] = {"y", "x", "xy", "alternate"};  // as the archetype spells them
    // The mode is a plain int, so it is checked before it indexes the table.
    InspectFields::Show("type", mode >= Y && mode <= Alternate ? modes[mode] : "?");
    InspectFields::Float("intensity", intensity);
    InspectFields::Show("Base Scale", baseScale);
}
