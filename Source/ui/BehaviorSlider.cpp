#include "ui/BehaviorSlider.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioCodes.h"
#include "engine/IAudioVolumes.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/JsonWrite.h"
#include "engine/Trace.h"
#include "graphics/Sprite.h"
#include "objects/Transform.h"
#include "ui/BehaviorButton.h"
#include "ui/UiServices.h"

namespace {
IAudioVolumes* Volumes() { return GetEngine().Get<IAudioVolumes>(); }
}  // namespace

void BehaviorSlider::Read(const JsonValue& own) {
    DescribedComponent::Read(own);
    // Without a usable group the slider would silently drive the effects; say so.
    if (!JsonMember(own, "Source")) {
        TraceError("BehaviorSlider", "Read", "No \"Source\" sound group; the slider sets the effects volume");
    } else if (source < 0 || source >= SOUND_GROUP_COUNT) {
        TraceError("BehaviorSlider", "Read",
                   "\"Source\" " + std::to_string(source) + " is no sound group; the slider sets the effects volume");
        source = SOUND_GROUP_SFX;
    }
}

void BehaviorSlider::Init() {
    if (const Transform* transform = Sibling<Transform>()) {
        baseScale = transform->scale;
        basePosition = transform->translation;
    }
    // The bar keeps its full size: shrinking it to the starting volume would part the shown
    // level from the area the cursor drags across.
    const IAudioVolumes* volumes = Volumes();
    // The audio system's current volume wins over the percentage that was read, which serves only
    // when no audio system is found.
    const float v = volumes ? volumes->GroupVolume(source) : percentage;
    if (Sprite* sprite = Sibling<Sprite>()) sprite->uvShift = {std::min(v, displayLimit), 0.0f};
    if (percentage != v) percentage = v;
    sliderInitialised = true;
    Component::Init();
}

void BehaviorSlider::Update(float dt) {
    Component::Update(dt);
    const Input* input = FindInput();
    if (!input || !Sibling<Transform>()) return;
    const BehaviorButton* button = Sibling<BehaviorButton>();
    if (button && button->hovered && input->mouseButton == 0 && input->mouseAction == 1 && input->mouseMods == 0) {
        const WorldPoint w = CursorWorld();
        const float offset = w.x - CameraXNow() - (basePosition.x - baseScale.x / 2.0f);
        grabOffset = offset;
        if (offset > 0.0f) {
            lastCursorX = w.x;
            percentage = offset / baseScale.x;
        }
    }
    if (IAudioVolumes* volumes = Volumes()) volumes->SetGroupVolume(source, percentage);
    if (Sprite* sprite = Sibling<Sprite>()) {
        sprite->uvShift = {std::min(percentage, displayLimit), 0.0f};
        // The toggles' hover tint: the bar has no look of its own for the cursor or the focus.
        sprite->color = button && button->Highlighted() ? Vec4{0.5f, 1.0f, 0.5f, 0.5f} : Vec4{};
    }
}

void BehaviorSlider::Step(int direction) {
    // A level between two steps goes to the nearer one in the key's direction; a hair over a
    // step (float rounding) counts as on it.
    const float steps = std::clamp(percentage, 0.0f, 1.0f) * static_cast<float>(keySteps);
    const float near = std::round(steps);
    const float from = std::fabs(steps - near) < 1e-3f ? near : (direction > 0 ? std::floor(steps) : std::ceil(steps));
    const float to = std::clamp(from + static_cast<float>(direction > 0 ? 1 : -1), 0.0f, static_cast<float>(keySteps));
    percentage = to / static_cast<float>(keySteps);
}

