/*
 * Each cat tests the cursor against its own collider and bursts its emitter while the cursor moves
 * over it. The manager updates the cats first, joins their hovered flags into one, and then sets
 * the frame of a single cursor sprite from it. Init finds the collider, emitter and input that
 * Update relies on.
 */
#include "gameplay/BehaviorCatPet.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "particles/ParticleEmitter.h"
#include "physics/Collider.h"
#include "physics/ColliderManager.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

void BehaviorCatPet::Init() {
    collider = Sibling<Collider>();
    emitter = Sibling<ParticleEmitter>();
    input = GetEngine().Get<Input>();
    // Starting from the present position keeps the first Update from taking a jump from (0, 0) for
    // a stroke.
    if (input) lastCursor = {static_cast<float>(input->cursorX), static_cast<float>(input->cursorY)};
    Component::Init();
}

void BehaviorCatPet::Update(float dt) {
    Component::Update(dt);
    if (!input) return;
    const Vec2 cursor{static_cast<float>(input->cursorX), static_cast<float>(input->cursorY)};
    const WorldPoint world = input->CursorToWorld(input->cursorX, input->cursorY);
    hovered = collider && ColliderManager::PointInCollider({world.x, world.y}, collider);
    // Window pixels are compared, so a still cursor starts no burst even when the view moves the
    // cat under it.
    if (hovered && (cursor.x != lastCursor.x || cursor.y != lastCursor.y) && emitter) {
        emitter->Burst();
        ++bursts;
    }
    lastCursor = cursor;
}

void BehaviorCatPetManager::Update(float dt) {
    bool anyHovered = false;
    ForEach([dt, &anyHovered](Component* component) {
        component->Update(dt);
        anyHovered = anyHovered || static_cast<BehaviorCatPet*>(component)->hovered;
    });
    SceneSystem* scenes = GetEngine().Get<SceneSystem>();
    if (!scenes) return;
    for (const Scene* scene : scenes->scenes) {
        GameObject* cursor = scene->FindObject("Cursor");
        Sprite* sprite = cursor ? cursor->Get<Sprite>() : nullptr;
        if (!sprite) continue;
        sprite->frameIndex = anyHovered ? 1 : 0;
        // Stops at the first scene whose cursor has a sprite; later scenes are left alone.
        return;
    }
}

