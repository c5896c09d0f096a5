/*
 * Keeps a moving body out of level lines by means of rays added to its own collider. Init builds
 * the rays, and each contact then calls OnLine, which sorts the line into ceiling, ground or wall
 * and gathers hits and corrections. Update applies them through the Resolve methods, unless
 * externalResolve is set, and then sweeps the path of fast moves for lines that were jumped over.
 * EndTick copies the results to reported and clears them, so it has to come after Update has used
 * them.
 */
#include "physics/BehaviorRaycasts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/IDebugDraw.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/Collider.h"
#include "physics/ColliderManager.h"
#include "physics/Physics.h"
#include "physics/VectorMath.h"

namespace {

// Sideways acceleration on a slope, the share of speed lost per second on the ground, and the
// speed below which a body on flat ground is stopped dead.
constexpr float kSlopeSlide = 250.0f;
constexpr float kFriction = 2.0f;
constexpr float kStopSpeed = 30.0f;

// Keeps the correction of largest magnitude seen this frame.
void Keep(float& correction, float candidate) {
    // Corrections from several rays are not added up, which would push the body too far: 3 and
    // then 2 stays 3, while a following -4 replaces it.
    if (std::fabs(candidate) > std::fabs(correction)) correction = candidate;
}

}  // namespace

// Must stay in the order of the Ray values, because Init uses one index for both the names and the
// ray table.
const std::array<const char*, BehaviorRaycasts::RayCount> BehaviorRaycasts::RayNames = {
    "UP-center",   "UP-left",      "UP-right",  "DOWN-left",    "DOWN-center", "DOWN-right", "LEFT-center",
    "LEFT-bottom", "LEFT-top",     "RIGHT-bottom", "RIGHT-center", "RIGHT-top", "SNAP"};

// May be empty, so BuiltInResponse tests it before the call.
std::function<bool(const GameObject&)> BehaviorRaycasts::packageInFlight;

// Copies the settings only. Sibling pointers and ray indices belong to the source's owner and
// collider, so a copy needs its own Init before its rays work.
BehaviorRaycasts::BehaviorRaycasts(const BehaviorRaycasts& other)
    : DescribedComponent(other),
      offset(other.offset),
      spread(other.spread),
      width(other.width),
      top(other.top),
      bottom(other.bottom),
      verticalGap(other.verticalGap),
      snapVectorTop(other.snapVectorTop),
      snapVectorBottom(other.snapVectorBottom),
      rotateOnSlopes(other.rotateOnSlopes),
      debugCorrection(other.debugCorrection),
      wallContact(other.wallContact),
      externalResolve(other.externalResolve),
      railLatch(other.railLatch),
      debugDraw(other.debugDraw),
      armed(false) {}

void BehaviorRaycasts::Init() {
    Component::Init();
    transform = Sibling<Transform>();
    physics = Sibling<Physics>();
    collider = Sibling<Collider>();
    armed = false;
    // -1 marks a ray that was not built. If there is no collider, StoredRay then returns null,
    // TestRay misses and RayEnd falls back to the origin.
    rayIndex.fill(-1);
    if (!collider) return;
    // Copied once; RayOrigin works from this copy and not from the collider's current offset.
    colliderOffset = collider->offset;
    collider->SetStatic(false);
    // Looked up at call time, so the handler never outlives this component.
    collider->collisionHandlers.push_back([](GameObject* self, GameObject* other) {
        if (!self || !other) return;
        if (auto* raycasts = self->Get<BehaviorRaycasts>()) raycasts->OnLine(*other);
    });

    const float s = spread.x / 2.0f;
    const float t = spread.y / 2.0f;
    const float w = width / 2.0f;
    const float gap = verticalGap;
    // Each row is a start and an end, relative to the ray origin. Side rays start on the far side
    // of the body and end on the side they test, so a wall already inside the body is still
    // crossed. The snap ray straddles the feet: with bottom -30, snapVectorTop 5 and
    // snapVectorBottom 8 it runs from -25 to -38.
    const Vec2 ends[RayCount][2] = {
        {{0.0f, gap}, {0.0f, top}},       {{-s, gap}, {-s, top}},          {{s, gap}, {s, top}},
        {{-s, -gap}, {-s, bottom}},       {{0.0f, -gap}, {0.0f, bottom}},  {{s, -gap}, {s, bottom}},
        {{w, 0.0f}, {-w, 0.0f}},          {{w, -t}, {-w, -t}},             {{w, t}, {-w, t}},
        {{-w, -t}, {w, -t}},              {{-w, 0.0f}, {w, 0.0f}},         {{-w, t}, {w, t}},
        {{0.0f, bottom + snapVectorTop}, {0.0f, bottom - snapVectorBottom}}};
    for (int ray = 0; ray < RayCount; ++ray) {
        // Read before the segment is added, so it is the new segment's index even when the
        // collider already has some: with 2 present, the first ray gets 2 and the thirteenth 14.
        rayIndex[static_cast<size_t>(ray)] = static_cast<int>(collider->segments.size());
        collider->AddSegment(LineSegment(ends[ray][0] + offset, ends[ray][1] + offset, RayNames[static_cast<size_t>(ray)]));
    }
}

// Looks the ray up afresh on each call and returns null if it was never built or the collider's
// list has become too short.
const LineSegment* BehaviorRaycasts::StoredRay(Ray ray) const {
    const int index = rayIndex[static_cast<size_t>(ray)];
    if (!collider || index < 0 || index >= static_cast<int>(collider->segments.size())) return nullptr;
    return &collider->segments[static_cast<size_t>(index)];
}

Vec2 BehaviorRaycasts::RayOrigin() const {
    const Vec2 at = transform ? Vec2{transform->translation.x, transform->translation.y} : Vec2{};
    return at + colliderOffset + offset;
}

// The far end is where a surface should rest, so each correction is the hit point less this end.
Vec2 BehaviorRaycasts::RayEnd(Ray ray) const {
    const LineSegment* stored = StoredRay(ray);
    return stored ? stored->p1 + RayOrigin() : RayOrigin();
}

bool BehaviorRaycasts::TestRay(Ray ray, const LineSegment& line, Vec2 lineAt, Vec2& hit) const {
    const LineSegment* stored = StoredRay(ray);
    return stored && ColliderManager::SegmentIntersect(*stored, line, RayOrigin(), lineAt, &hit);
}

// Runs once per touching object and adds to the results gathered since the last reset; it moves
// nothing itself. Only the first segment of a line collider is looked at.
void BehaviorRaycasts::OnLine(GameObject& other) {
    const Collider* otherCollider = other.Get<Collider>();
    if (!otherCollider || otherCollider->shape != Collider::Line || otherCollider->segments.empty()) return;
    const Transform* otherTransform = other.Get<Transform>();
    const Vec2 lineAt = otherTransform ? Vec2{otherTransform->translation.x, otherTransform->translation.y} : Vec2{};
    const LineSegment& line = otherCollider->segments.front();
    // Rails count only while railLatch is set. Leaving here also keeps lineAngle from taking the
    // angle of an ignored rail.
    if (line.Has(LineSegment::Rail) && !railLatch) return;
    const float a = line.angleDegrees;
    lineAngle = a;
    Vec2 hit;

    // The line's angle decides its role: 180 or the Underside flag is a ceiling, exactly 90 or -90
    // a wall, and anything else ground or slope.
    if (a == 180.0f || line.Has(LineSegment::Underside)) {
        const Ray ups[3] = {UpLeft, UpCenter, UpRight};
        for (int i = 0; i < 3; ++i) {
            if (!TestRay(ups[i], line, lineAt, hit)) continue;
            const float from = std::min(line.p0.x, line.p1.x) + lineAt.x;
            const float to = std::max(line.p0.x, line.p1.x) + lineAt.x;
            // The first hit replaces the reset value of 0 instead of being compared with it;
            // otherwise a ceiling from 200 to 300 would be recorded as starting at 0.
            ceilingLeft = upRays ? std::min(ceilingLeft, from) : from;
            ceilingRight = upRays ? std::max(ceilingRight, to) : to;
            // One bit per ray: left 1, centre 2, right 4. Hits on left and right alone give 5.
            upRays |= 1 << i;
            upHit = true;
            Keep(upCorrection, hit.y - RayEnd(ups[i]).y);
            upLine = &line;
        }
    } else if (a != 90.0f && a != -90.0f) {
        for (Ray ray : {DownLeft, DownCenter, DownRight}) {
            if (!TestRay(ray, line, lineAt, hit)) continue;
            downHit = true;
            Keep(downCorrection, hit.y - RayEnd(ray).y);
            downLine = &line;
        }
        if (TestRay(Snap, line, lineAt, hit)) {
            snapHit = true;
            // Measured from the end of the centre down ray, not from the snap ray's own end, so
            // snapping leaves the feet on the line. With feet at 50 and ground at 46 the
            // correction is -4, which pulls the body down.
            Keep(snapCorrection, hit.y - RayEnd(DownCenter).y);
            snapLine = &line;
        }
    } else {
        // -90: a wall facing right, met when moving left; 90 the other way.
        const bool left = a == -90.0f;
        // Listed from bottom to top, since the bit numbers and the tests on rays[0] and rays[2]
        // below depend on that order.
        const Ray rays[3] = {left ? LeftBottom : RightBottom, left ? LeftCenter : RightCenter,
                             left ? LeftTop : RightTop};
        const float lineTop = std::max(line.p0.y, line.p1.y) + lineAt.y;
        for (int i = 0; i < 3; ++i) {
            const Ray ray = rays[i];
            // With wallContact set, the lowest ray is left out, so a wall reaching only that ray
            // does not block.
            if (wallContact && ray == rays[0]) continue;
            if (!TestRay(ray, line, lineAt, hit)) continue;
            // Positive pushes right: a left ray ending at 90 that meets a wall at 93 gives 3.
            const float correction = hit.x - RayEnd(ray).x;
            int& met = left ? leftRays : rightRays;
            float& faceTop = left ? leftFaceTop : rightFaceTop;
            faceTop = met ? std::max(faceTop, lineTop) : lineTop;
            met |= 1 << i;
            if (left) {
                leftHit = true;
                Keep(leftCorrection, correction);
                leftLine = &line;
            } else {
                rightHit = true;
                Keep(rightCorrection, correction);
                rightLine = &line;
            }
            // Only the top ray sets this, so a low step does not count as side contact.
            if (ray == rays[2]) sideContact = true;
        }
    }
}

// Like the other Resolve methods, it shifts the body by the kept correction and cancels only speed
// directed into the surface, so a body already moving away keeps its speed.
void BehaviorRaycasts::ResolveLeft() {
    if (transform) transform->translation.x += leftCorrection;
    if (physics && physics->velocity.x < 0.0f) physics->velocity.x = 0.0f;
    if (transform) transform->dirty = true;
}

void BehaviorRaycasts::ResolveRight() {
    if (transform) transform->translation.x += rightCorrection;
    if (physics && physics->velocity.x > 0.0f) physics->velocity.x = 0.0f;
    if (transform) transform->dirty = true;
}

void BehaviorRaycasts::ResolveCeiling() {
    if (transform) transform->translation.y += upCorrection;
    if (physics && physics->velocity.y > 0.0f) physics->velocity.y = 0.0f;
    if (transform) transform->dirty = true;
}

void BehaviorRaycasts::ResolveGround() {
    if (transform) transform->translation.y += downCorrection;
    if (physics && physics->velocity.y < 0.0f) physics->velocity.y = 0.0f;
    if (transform) transform->dirty = true;
}

void BehaviorRaycasts::ResolveSnap() {
    if (transform) transform->translation.y += snapCorrection;
    if (physics && physics->velocity.y < 0.0f) physics->velocity.y = 0.0f;
    if (transform) transform->dirty = true;
}

// The response comes first, so Sweep tests the corrected position. The first call after Init only
// arms the sweep, which needs a previous position to start from.
void BehaviorRaycasts::Update(float dt) {
    Component::Update(dt);
    if (!externalResolve) BuiltInResponse(dt);
    if (armed) {
        Sweep();
    } else {
        armed = true;
    }
}

void BehaviorRaycasts::BuiltInResponse(float dt) {
    if (!physics) return;
    Vec2& v = physics->velocity;
    // Goes before the test on v.y: hitting a ceiling sets upward speed to 0, so ground contact can
    // still be handled in the same step.
    if (upHit) ResolveCeiling();
    // A rising body skips snap and ground, otherwise a jump would be pulled back down at once.
    if (v.y <= 0.0f) {
        // Snap wins over the down rays, and only one of the two is applied, so the height is not
        // corrected twice.
        if (snapHit) {
            ResolveSnap();
            physics->acceleration = {0.0f, 0.0f};
            const float slope = snapLine ? snapLine->angleDegrees : 0.0f;
            if (rotateOnSlopes && transform && snapLine) transform->rotation = snapLine->angle;
            // A positive angle pushes left and a negative one right; at a dt of 0.02 the change is
            // 5.
            if (slope > 0.0f) v.x -= kSlopeSlide * dt;
            if (slope < 0.0f) v.x += kSlopeSlide * dt;
            if (v.x != 0.0f) {
                v.x -= v.x * kFriction * dt;
                // Only on flat ground. On a slope, the small speed gained from rest in one step
                // would be wiped out each time and the slide could never begin.
                if (slope == 0.0f && std::fabs(v.x) < kStopSpeed) v.x = 0.0f;
            }
        } else if (downHit) {
            ResolveGround();
            physics->acceleration = {0.0f, 0.0f};
        } else if (owner && owner->FindComponent(ComponentType::BehaviorPackage) && packageInFlight && packageInFlight(*owner)) {
            physics->acceleration = {0.0f, PackageGravity};
        }
    }
    if (leftHit) ResolveLeft();
    if (rightHit) ResolveRight();
}

// Catches lines that a fast body passed between two steps, and puts it back at the one it met
// first. Needs a movable box collider. Since the width is compared with a squared distance, a
// width of 64 skips moves shorter than 8 and sweeps those of 8 or more.
void BehaviorRaycasts::Sweep() {
    if (!collider || !transform || !physics || collider->shape != Collider::Box || collider->isStatic) return;
    // Gives null for a missing or different manager, and then there is nothing to search.
    auto* colliders = dynamic_cast<ColliderManager*>(collider->manager);
    if (!colliders) return;
    const Vec2 now{transform->translation.x, transform->translation.y};
    const Vec2 before = physics->oldTranslation;
    // The width is compared with the squared distance itself: only fast moves are swept.
    if (collider->width > DistanceSquared(now, before)) return;

    const Vec2 nowPoint = now + colliderOffset + offset;
    const Vec2 beforePoint = before + colliderOffset + offset;
    const LineSegment path(nowPoint, beforePoint);
    bool found = false;
    Vec2 nearest;
    float nearestDistance = std::numeric_limits<float>::max();
    float angle = 0.0f;
    // The path as the intersection test places it.
    colliders->StaticsNear(path.p0 + collider->offset, path.p1 + collider->offset, nearLines);
    for (const Collider* line : nearLines) {
        if (!line || line->shape != Collider::Line || line->segments.empty()) continue;
        const Transform* lineTransform = line->OwnerTransform();
        if (!lineTransform) continue;
        const LineSegment& segment = line->segments.front();
        if (segment.Has(LineSegment::Rail) && !railLatch) continue;
        // Lines that let bodies through in one direction are ignored for that direction: OneWay
        // when moving up, PassRight when moving right.
        if (segment.Has(LineSegment::OneWay) && nowPoint.y > beforePoint.y) continue;
        if (segment.Has(LineSegment::PassRight) && nowPoint.x > beforePoint.x) continue;
        Vec2 hit;
        if (!ColliderManager::SegmentIntersect(segment, path, line->WorldPosition(), collider->offset, &hit)) continue;
        // Measured from where the move began, so of several crossed lines the first one met wins.
        const float distance = DistanceSquared(hit, beforePoint);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = hit;
            angle = segment.angleDegrees;
            found = true;
        }
    }
    if (!found) return;

    const float hw = collider->width / 2.0f;
    const float hh = collider->height / 2.0f;
    Vec2& v = physics->velocity;
    Vec2 point;
    if (angle == 0.0f) {
        // A floor takes the feet where the ground rays would rest them (the centre down ray's end
        // on the line), not the box: the rays sit lower than the box, so the box would leave the
        // object hovering above standing height for a frame.
        const float feetBelowBox = RayEnd(DownCenter).y - (transform->translation.y + collider->offset.y);
        // With the box centre at 105 and the ray end at 70, feetBelowBox is -35, so a floor at 0
        // puts the box centre at 35.
        point = {nowPoint.x, nearest.y - feetBelowBox};
        v.y = 0.0f;
    } else if (angle == 180.0f) {
        // Puts the top of the box on the ceiling line.
        point = {nowPoint.x, nearest.y - hh};
        v.y = 0.0f;
    } else if (angle == 90.0f) {
        // Puts the right side of the box on the wall: a wall at 200 and a width of 40 give 180.
        // The -90 case mirrors this with the left side.
        point = {nearest.x - hw, nowPoint.y};
        v.x = 0.0f;
    } else if (angle == -90.0f) {
        point = {nearest.x + hw, nowPoint.y};
        v.x = 0.0f;
    } else {
        // On a slope, a lower corner of the box goes on the hit point, the left one for a negative
        // angle and the right one otherwise, and the body stops completely.
        point = {angle < 0.0f ? nearest.x + hw : nearest.x - hw, nearest.y + hh};
        v = {0.0f, 0.0f};
    }
    transform->translation.x = point.x - collider->offset.x;
    transform->translation.y = point.y - collider->offset.y;
    transform->dirty = true;
}

// Without this, Keep would hold on to an old, larger correction. The zeros in the face tops and
// ceiling bounds mean nothing by themselves; the ray bits tell whether they were set.
void BehaviorRaycasts::ResetResults() {
    leftHit = rightHit = upHit = downHit = snapHit = false;
    leftCorrection = rightCorrection = upCorrection = downCorrection = snapCorrection = 0.0f;
    sideContact = false;
    leftRays = rightRays = upRays = 0;
    leftFaceTop = rightFaceTop = ceilingLeft = ceilingRight = 0.0f;
    leftLine = rightLine = upLine = downLine = snapLine = nullptr;
}

// Saves hits, corrections and side contact for later readers before clearing. The line pointers
// and ray bits are not saved, so they must be read earlier.
void BehaviorRaycasts::EndTick() {
    reported = {{leftHit, rightHit, upHit, downHit, snapHit},
                {leftCorrection, rightCorrection, upCorrection, downCorrection, snapCorrection},
                sideContact};
    ResetResults();
}

void BehaviorRaycasts::Draw() {
    if (!debugDraw || !collider) return;
    IDebugDraw* graphics = FindDebugDraw();
    if (!graphics) return;
    const Vec2 origin = RayOrigin();
    // Scaled down to fit the view: a speed of 100 draws an arrow 13 long.
    if (physics) graphics->DrawArrow(origin, origin + physics->velocity * 0.13f, {1.0f, 0.2f, 0.2f, 0.94f}, 10.0f);
    // Goes over the collider's whole list, so segments it had besides the rays are drawn as well,
    // from the same origin.
    for (const LineSegment& segment : collider->segments) {
        graphics->DrawArrow(segment.p0 + origin, segment.p1 + origin, ColliderManager::LineColour(segment), 6.0f);
    }
}

void BehaviorRaycasts::OnKey(int key, int event) {
    (void)key;
    (void)event;
    debugDraw = !debugDraw;
}

