/*
 * Each track entry scrolls, fades and switches its own collider. Init measures the list's resting
 * extent across the scene's entries; Update turns the wheel into a shift of the sibling
 * BehaviorUI's offset, then derives alpha and clickability from the entry's height. All entries
 * read the same wheel value from Input, so the manager clears it only after its base update.
 */
#include "music/BehaviorJukeboxScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/Collider.h"
#include "ui/BehaviorUI.h"

namespace {
Input* FindInputSystem() { return GetEngine().Get<Input>(); }
}

void BehaviorJukeboxScroll::Init() {
    Component::Init();
    if (!owner || !owner->sceneObjects) return;
    bool first = true;
    for (GameObject* object : *owner->sceneObjects) {
        if (!object->Get<BehaviorJukeboxScroll>()) continue;
        const Transform* transform = object->Get<Transform>();
        if (!transform) continue;
        const float y = transform->translation.y;
        // The first entry found sets both extremes, so a list lying wholly above or below 0 is not
        // measured against the default 0.
        if (first || y > highestY) highestY = y, highest.Set(object);
        if (first || y < lowestY) lowestY = y, lowest.Set(object);
        first = false;
    }
}

void BehaviorJukeboxScroll::Update(float dt) {
    Component::Update(dt);
    const Input* input = FindInputSystem();
    BehaviorUI* ui = Sibling<BehaviorUI>();
    const float a = input ? static_cast<float>(input->scrollY) * -scale : 0.0f;
    const GameObject* lowestEntry = lowest.Get(owner);
    const Transform* lowestTransform = lowestEntry ? lowestEntry->Get<Transform>() : nullptr;
    if (ui && lowestTransform && a != 0.0f) {
        const float moved = lowestTransform->translation.y + a;
        // The lowest entry stands for the whole list: it may rise to the top entry's starting
        // height and sink back to its own. With a highestY of 300, a step of +20 from 290 would
        // reach 310 and is dropped whole, not shortened.
        if ((a > 0.0f && moved <= highestY) || (a < 0.0f && moved >= lowestY)) ui->offsetY += a;
    }
    const Transform* transform = Sibling<Transform>();
    if (!transform) return;
    const float y = transform->translation.y;
    // A bound of 0 or less leaves no band to show the entry in (and 0 / 0 would be no alpha at all).
    const float faded = bound > 0.0f ? std::clamp(std::fabs(y) / bound, 0.0f, 1.0f) : 1.0f;
    if (Sprite* sprite = Sibling<Sprite>()) sprite->alpha = 1.0f - faded;
    // With the defaults the collider is on for -425 < y < 425; a bound of 75 or less never enables
    // it.
    if (Collider* collider = Sibling<Collider>()) collider->enabled = -(bound - kMargin) < y && y < bound - kMargin;
}

void BehaviorJukeboxScrollManager::Update(float dt) {
    ComponentManager<BehaviorJukeboxScroll>::Update(dt);
    if (Input* input = FindInputSystem()) input->scrollY = 0.0;
}


float BehaviorJukeboxScroll::ListOffsetY() const {
    const BehaviorUI* ui = Sibling<BehaviorUI>();
    return ui ? ui->offsetY : 0.0f;
}

bool BehaviorJukeboxScroll::Clickable() const {
    const Collider* collider = Sibling<Collider>();
    return collider && collider->enabled;
}
