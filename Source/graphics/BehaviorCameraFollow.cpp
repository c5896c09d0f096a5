#include "graphics/BehaviorCameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Matrix4.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/Physics.h"
#include "scenes/SavedData.h"
#include "scenes/SceneSystem.h"

namespace {

constexpr const char* kLevelStatsName = "Object_LevelStats";
// Pointers sit this far inside the screen's edge, and above everything of the level.
constexpr float kPointerInset = 72.0f;
constexpr float kPointerDepth = 41.0f;
// Below this, an offset easing home has arrived: the camera is then exactly today's again.
constexpr float kSettled = 0.25f;

Vec2 ViewSize(const Graphics& graphics) {
    return {static_cast<float>(graphics.WindowWidth()) * graphics.cameraScale,
            static_cast<float>(graphics.WindowHeight()) * graphics.cameraScale};
}

Vec2 LevelSize() {
    const SceneSystem* scenes = GetEngine().Get<SceneSystem>();
    return scenes ? scenes->levelSize : Vec2{};
}

}  // namespace

void BehaviorCameraFollow::Init() {
    transform = Sibling<Transform>();
    Graphics* graphics = FindGraphics();
    // The level starts on the followed object; the limits apply from the first update.
    if (transform && graphics) graphics->cameraPosition = {transform->translation.x, transform->translation.y};
    playerPhysics = nullptr;
    if (owner) {
        if (GameObject* player = owner->FindObject("Object_Player")) playerPhysics = player->Get<Physics>();
    }
    following = false;
    levelStats.Clear();
    lead = leadSpeed = lookUp = lookUpSpeed = 0.0f;
    shakeLeft = 0.0f;
    waiting.clear();
    Component::Init();
}

ICameraInterest* BehaviorCameraFollow::FindInterest() {
    GameObject* stats = levelStats.Get(owner);
    if (!stats && owner) {
        stats = owner->FindObject(kLevelStatsName);
        levelStats.Set(stats);
    }
    if (!stats) return nullptr;
    return dynamic_cast<ICameraInterest*>(stats->FindComponent(ComponentType::BehaviorObjectLevelStats));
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
    const Vec2 levelSize = LevelSize();
    const Vec2 view = ViewSize(*graphics);
    // Whatever else placed the camera (a scene start, a restart) is where following goes on from.
    const Vec2 now = graphics->cameraPosition;
    if (!following || now.x != lastView.x || now.y != lastView.y) follow = now;
    following = true;
    follow = Step(follow, target, dt, levelSize, view.x, view.y);

    if (const ICameraInterest* interest = FindInterest()) interest->WaitingCustomers(waiting);
    else waiting.clear();

    const bool leading = graphics->ViewLeads();
    const float leadGoal = leading && playerPhysics ? LeadFor(playerPhysics->velocity.x, view.x) : 0.0f;
    Ease(lead, leadSpeed, leadGoal, dt);
    const float lookGoal =
        leading ? LookUpFor(waiting, {follow.x + lead, follow.y}, transform->translation.y, view.x, view.y) : 0.0f;
    Ease(lookUp, lookUpSpeed, lookGoal, dt);

    Vec2 shown = follow;
    if (lead != 0.0f || lookUp != 0.0f) {
        shown = {follow.x + lead, follow.y + lookUp};
        // A step of no time moves nothing and applies the limits.
        shown = Step(shown, shown, 0.0f, levelSize, view.x, view.y);
    }
    graphics->cameraPosition = shown;
    lastView = shown;

    if (shakeLeft > 0.0f) shakeLeft = std::max(shakeLeft - dt, 0.0f);
    graphics->viewShake = ShakeOffset();
}

void BehaviorCameraFollow::Ease(float& value, float& speed, float goal, float dt) const {
    if (value == goal && speed == 0.0f) return;
    // Semi-implicit steps of a critically damped spring: the speed changes smoothly, so the
    // view never jumps and swings round gently when the goal flips from one side to the other.
    const float acceleration = easeRate * easeRate * (goal - value) - 2.0f * easeRate * speed;
    speed += acceleration * dt;
    value += speed * dt;
    if (std::fabs(goal - value) < kSettled && std::fabs(speed) < kSettled) {
        value = goal;
        speed = 0.0f;
    }
}

float BehaviorCameraFollow::LeadFor(float speedX, float viewWidth) const {
    const float share = std::clamp(speedX / leadTopSpeed, -1.0f, 1.0f);
    return share * viewWidth * 0.25f;
}

float BehaviorCameraFollow::LookUpFor(const std::vector<CameraSight>& sights, const Vec2& view, float skaterY,
                                      float viewWidth, float viewHeight) const {
    const float halfWidth = viewWidth / 2.0f, halfHeight = viewHeight / 2.0f;
    const float clearTop = view.y + halfHeight - topBand;
    float need = 0.0f;
    for (const CameraSight& sight : sights) {
        if (std::fabs(sight.position.x - view.x) > halfWidth) continue;
        // Only a customer above the view's middle is looked up to; one below is in sight anyway.
        if (sight.position.y < view.y) continue;
        need = std::max(need, sight.top - clearTop);
    }
    const float skaterLimit = skaterY - skaterRoom - (view.y - halfHeight);
    return std::max(std::min({need, halfHeight * lookUpShare, skaterLimit}), 0.0f);
}

void BehaviorCameraFollow::Shake(float strength, float seconds) {
    if (!Options().screenShake || !Options().motion || strength <= 0.0f || seconds <= 0.0f) return;
    // A stronger shake already running is not cut short by a weaker one.
    if (shakeLeft > 0.0f && shakeStrength * shakeLeft / shakeLength >= strength) return;
    shakeStrength = strength;
    shakeLength = seconds;
    shakeLeft = seconds;
    ++shakes;
}

Vec2 BehaviorCameraFollow::ShakeOffset() const {
    if (shakeLeft <= 0.0f || shakeLength <= 0.0f) return {};
    const float t = shakeLength - shakeLeft;
    const float fade = shakeLeft / shakeLength;
    // Two unrelated rates, so the view wobbles rather than slides along one line; the same on
    // every run, as everything else in a tick.
    return {shakeStrength * fade * std::sin(t * 71.0f), shakeStrength * fade * std::cos(t * 53.0f)};
}

void BehaviorCameraFollow::Settle() {
    Graphics* graphics = FindGraphics();
    if (!transform || !graphics) return;
    const Vec2 view = ViewSize(*graphics);
    // A step of no time moves nothing and applies the limits.
    graphics->cameraPosition =
        Step(graphics->cameraPosition, graphics->cameraPosition, 0.0f, LevelSize(), view.x, view.y);
}

Vec2 BehaviorCameraFollow::Step(const Vec2& camera, const Vec2& target, float dt, const Vec2& levelSize,
                                float viewWidth, float viewHeight) const {
    const Vec2 d{camera.x - target.x, camera.y - target.y};
    Vec2 next = camera;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length != 0.0f) {
        // The further the aim point, the faster the view closes in.
        const float step = std::min(length * travelPercent * dt, 1.0f);
        // travelPercent counts twice, in the step and again here. At 100 units away, with 0.1 and
        // a dt of 0.016, the step is 0.16 and the camera moves 1.6 units. As the step is capped at
        // 1, one update covers at most travelPercent of the distance, so a value up to 1 cannot
        // overshoot.
        next.x -= step * travelPercent * d.x;
        next.y -= step * travelPercent * d.y;
    }
    const float halfWidth = viewWidth / 2.0f;
    // The camera position is the view's centre, so half the view is added or taken off to find its
    // edges. In a level 2000 wide, a view of 800 keeps its centre between 336 and 1536.
    if (next.x + halfWidth > levelSize.x - 64.0f) next.x = levelSize.x - halfWidth - 64.0f;
    else if (next.x - halfWidth < -64.0f) next.x = halfWidth - 64.0f;
    const float halfHeight = viewHeight / 2.0f;
    // Height has a lower limit only: a view 600 high keeps its centre at 364 or above, and nothing
    // here stops it at the top.
    if (next.y - halfHeight < 64.0f) next.y = halfHeight + 64.0f;
    return next;
}

bool BehaviorCameraFollow::PointerFor(const CameraSight& sight, const Vec2& view, float viewWidth, float viewHeight,
                                      Vec2& at, float& angle) const {
    const float halfWidth = viewWidth / 2.0f, halfHeight = viewHeight / 2.0f;
    // The customer's middle, between its feet and the top of its head.
    const Vec2 middle{sight.position.x, (sight.position.y + sight.top) / 2.0f};
    const float dx = middle.x - view.x, dy = middle.y - view.y;
    if (std::fabs(dx) <= halfWidth && std::fabs(dy) <= halfHeight) return false;
    const float reachX = std::max(halfWidth - kPointerInset, 1.0f);
    // Above, the pointer keeps clear of the title plate.
    const float reachY = std::max(dy > 0.0f ? halfHeight - kPointerInset - topBand : halfHeight - kPointerInset, 1.0f);
    // Along the line from the view's middle towards the customer, up to the inset edge.
    const float scaleX = dx != 0.0f ? reachX / std::fabs(dx) : 1e30f;
    const float scaleY = dy != 0.0f ? reachY / std::fabs(dy) : 1e30f;
    const float scale = std::min(scaleX, scaleY);
    at = {view.x + dx * scale, view.y + dy * scale};
    angle = std::atan2(dy, dx);
    return true;
}

void BehaviorCameraFollow::Draw() {
    Graphics* graphics = FindGraphics();
    if (!graphics || waiting.empty() || pointerSize <= 0.0f) return;
    if (!pointerTextureLoaded) {
        pointerTextureId = graphics->GetTexture(pointerTexture);
        pointerTextureLoaded = true;
    }
    const Vec2 size = ViewSize(*graphics);
    const Vec2 drawn = graphics->DrawnCamera();
    const Vec2 view{drawn.x + graphics->viewShake.x, drawn.y + graphics->viewShake.y};
    for (const CameraSight& sight : waiting) {
        Vec2 at;
        float angle = 0.0f;
        if (!PointerFor(sight, view, size.x, size.y, at, angle)) continue;
        const Matrix4 model = Matrix4::Translation(at.x, at.y, kPointerDepth) * Matrix4::RotationZ(angle) *
                              Matrix4::Scale(pointerSize, pointerSize, 0.0f);
        graphics->Submit(model, 0.9f, Vec4{}, pointerTextureId, Vec2{}, Vec2{1.0f, 1.0f}, &graphics->quadMesh);
    }
}
