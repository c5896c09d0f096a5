#include "graphics/BehaviorCameraFollow.h"

#include <algorithm>
#include <cmath>

#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/Physics.h"
#include "scenes/SceneSystem.h"

void BehaviorCameraFollow::Init() {
    transform = Sibling<Transform>();
    Graphics* graphics = FindGraphics();
    // The level starts on the followed object; the limits apply from the first update.
    if (transform && graphics) graphics->cameraPosition = {transform->translation.x, transform->translation.y};
    playerPhysics = nullptr;
    if (owner) {
        if (GameObject* player = owner->FindObject("Object_Player")) playerPhysics = player->Get<Physics>();
    }
    Component::Init();
}

void BehaviorCameraFollow::Update(float dt) {
    Component::Update(dt);
    Graphics* graphics = FindGraphics();
    if (!transform || !graphics) return;
    Vec2 target{transform->translation.x, transform->translation.y};
    if (playerPhysics) {
        target.x += playerPhysics->velocity.x * leadXPercent;
        target.y += playerPhysics->velocity.y * leadYPercent;
    }
    const SceneSystem* scenes = SceneSystem::Instance();
    const Vec2 levelSize = scenes ? scenes->levelSize : Vec2{};
    graphics->cameraPosition = Step(graphics->cameraPosition, target, dt, levelSize,
                                    static_cast<float>(graphics->WindowWidth()) * graphics->cameraScale,
                                    static_cast<float>(graphics->WindowHeight()) * graphics->cameraScale);
}

void BehaviorCameraFollow::Settle() {
    Graphics* graphics = FindGraphics();
    if (!transform || !graphics) return;
    const SceneSystem* scenes = SceneSystem::Instance();
    const Vec2 levelSize = scenes ? scenes->levelSize : Vec2{};
    // A step of no time moves nothing and applies the limits.
    graphics->cameraPosition = Step(graphics->cameraPosition, graphics->cameraPosition, 0.0f, levelSize,
                                    static_cast<float>(graphics->WindowWidth()) * graphics->cameraScale,
                                    static_cast<float>(graphics->WindowHeight()) * graphics->cameraScale);
}

Vec2 BehaviorCameraFollow::Step(const Vec2& camera, const Vec2& target, float dt, const Vec2& levelSize,
                                float viewWidth, float viewHeight) const {
    const Vec2 d{camera.x - target.x, camera.y - target.y};
    Vec2 next = camera;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length != 0.0f) {
        // The further the aim point, the faster the view closes in.
        const float step = std::min(length * travelPercent * dt, 1.0f);
        next.x -= step * travelPercent * d.x;
        next.y -= step * travelPercent * d.y;
    }
    const float halfWidth = viewWidth / 2.0f;
    if (next.x + halfWidth > levelSize.x - 64.0f) next.x = levelSize.x - halfWidth - 64.0f;
    else if (next.x - halfWidth < -64.0f) next.x = halfWidth - 64.0f;
    const float halfHeight = viewHeight / 2.0f;
    if (next.y - halfHeight < 64.0f) next.y = halfHeight + 64.0f;
    return next;
}

