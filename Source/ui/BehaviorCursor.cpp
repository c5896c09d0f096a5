#include "ui/BehaviorCursor.h"

#include "engine/Input.h"
#include "graphics/Sprite.h"
#include "objects/Transform.h"
#include "ui/UiServices.h"

void BehaviorCursor::Update(float dt) {
    Component::Update(dt);
    const Input* input = FindInput();
    Transform* transform = Sibling<Transform>();
    if (!input || !transform) return;
    const WorldPoint world = CursorWorld();
    transform->translation.x = world.x;
    transform->translation.y = world.y;
    transform->dirty = true;
    if (Sprite* sprite = Sibling<Sprite>()) sprite->frameIndex = input->mouseButton == 0 && input->mouseAction == 1 ? 1 : 0;
}

bool BehaviorCursor::ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const {
    const Sprite* sprite = Sibling<Sprite>();
    state.AddMember("frame", sprite ? sprite->frameIndex : -1, allocator);
    return true;
}
