/*
 * Moves the drawn cursor's object to the mouse on each update and picks its cell from the left
 * button. Init and the destructor share one count of running cursors: the first to start hides the
 * system's cursor and the last to go shows it again.
 */
#include "ui/BehaviorCursor.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Window.h"
#include "graphics/Sprite.h"
#include "objects/Transform.h"
#include "ui/UiServices.h"

namespace {

int runningCursors = 0;

void ShowSystemCursor(bool show) {
    if (Window* window = GetEngine().Get<Window>()) window->ShowSystemCursor(show);
}

}  // namespace

void BehaviorCursor::Init() {
    // The flag stops a repeated Init from counting one cursor twice, which its single destructor
    // could not undo.
    if (!counted && runningCursors++ == 0) ShowSystemCursor(false);
    counted = true;
    Component::Init();
}

BehaviorCursor::~BehaviorCursor() {
    if (counted && --runningCursors == 0) ShowSystemCursor(true);
}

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

