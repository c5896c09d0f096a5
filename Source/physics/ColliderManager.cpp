/*
 * Keeps colliders in a static and a dynamic list and, on each update, tests the dynamic ones for
 * overlap and calls the handlers of both sides. Static colliders are reached through a grid that
 * holds indices into their list, so a change that shifts those indices must mark the grid stale.
 * Handlers may add, remove or switch colliders in mid-walk: while walking is above zero, leaving
 * entries become null and new ones go to the end. The outermost update compacts both lists once
 * the walk is over.
 */
#include "physics/ColliderManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/IDebugDraw.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/VectorMath.h"

namespace {

constexpr Vec4 kEnabledColour{0.0f, 1.0f, 0.0f, 0.55f};
constexpr Vec4 kDisabledColour{1.0f, 0.0f, 0.0f, 0.55f};
constexpr float kLineThickness = 15.0f;

struct Box {
    float left, right, bottom, top;
};

// The world position is the box's centre: width 100 at x 50 spans 0 to 100.
Box BoxOf(const Collider& box) {
    const Vec2 p = box.WorldPosition();
    return {p.x - box.width / 2.0f, p.x + box.width / 2.0f, p.y - box.height / 2.0f, p.y + box.height / 2.0f};
}

Vec2 Clamp(Vec2 point, const Box& box) {
    return {std::clamp(point.x, box.left, box.right), std::clamp(point.y, box.bottom, box.top)};
}

bool Inside(Vec2 point, const Box& box) {
    return point.x >= box.left && point.x <= box.right && point.y >= box.bottom && point.y <= box.top;
}

// Squared distances avoid a root. The comparison is strict, so circles that just touch do not
// overlap.
bool CircleCircle(const Collider& x, const Collider& y) {
    const float reach = x.radius + y.radius;
    return reach * reach > DistanceSquared(x.WorldPosition(), y.WorldPosition());
}

// Clamping the centre to the box gives the box's nearest point to it, or the centre itself when it
// lies inside. Unlike two circles, a circle that just touches the box counts.
bool CircleBox(const Collider& circle, const Collider& box) {
    const Vec2 centre = circle.WorldPosition();
    return circle.radius * circle.radius >= DistanceSquared(Clamp(centre, BoxOf(box)), centre);
}

bool BoxBox(const Collider& x, const Collider& y) {
    const Box a = BoxOf(x);
    const Box b = BoxOf(y);
    // Boxes that share only an edge are apart: spans 0 to 10 and 10 to 20 do not overlap.
    return !(a.right <= b.left || a.left >= b.right || a.top <= b.bottom || a.bottom >= b.top);
}

bool BoxLine(const Collider& box, const Collider& line) {
    if (line.segments.empty()) return false;
    const LineSegment& segment = line.segments.front();
    const Vec2 at = line.WorldPosition();
    const Vec2 a = segment.p0 + at;
    const Vec2 b = segment.p1 + at;
    const Box bounds = BoxOf(box);
    const Vec2 middle = (a + b) * 0.5f;
    // Most level lines are far away: one clamp and compare rejects them.
    if (DistanceSquared(Clamp(middle, bounds), middle) > DistanceSquared(a, b)) return false;
    // This catches a line lying wholly inside the box, which crosses none of the edges tested
    // below.
    if (Inside(a, bounds) || Inside(b, bounds)) return true;
    const Vec2 origin = box.WorldPosition();
    const float hw = box.width / 2.0f;
    const float hh = box.height / 2.0f;
    // The edges are relative to the box's centre, so the centre goes to SegmentIntersect as their
    // offset.
    const LineSegment edges[4] = {
        LineSegment({-hw, hh}, {hw, hh}), LineSegment({hw, hh}, {hw, -hh}),
        LineSegment({hw, -hh}, {-hw, -hh}), LineSegment({-hw, -hh}, {-hw, hh})};
    for (const LineSegment& edge : edges) {
        if (ColliderManager::SegmentIntersect(segment, edge, at, origin)) return true;
    }
    return false;
}

// False when the collider was not in the list.
bool Erase(std::vector<Collider*>& list, Collider* collider, bool walking) {
    auto found = std::find(list.begin(), list.end(), collider);
    if (found == list.end()) return false;
    // Erasing would shift the entries behind this one while a walk still holds indices to them.
    if (walking) {
        *found = nullptr;
    } else {
        list.erase(found);
    }
    return true;
}

bool Finite(float value) { return std::isfinite(value); }

}  // namespace

void ColliderManager::Add(Component* component) {
    IComponentManager::Add(component);
    if (Find(component->ownerId) != component) return;  // the owner already had one
    List(static_cast<Collider*>(component));
}

void ColliderManager::Remove(int ownerId) {
    // Unlist comes first, while Find can still return the collider; otherwise the lists would keep
    // a pointer to a removed one.
    if (auto* collider = static_cast<Collider*>(Find(ownerId))) Unlist(collider);
    IComponentManager::Remove(ownerId);
}

void ColliderManager::Unlist(Collider* collider) {
    // During a walk the entry is nulled in place, so the grid's indices stay right.
    if (Erase(staticColliders, collider, walking > 0) && walking == 0) gridStale = true;
    Erase(dynamicColliders, collider, walking > 0);
    // Update reads this flag at the end of the outermost walk to know that nulls may need
    // removing.
    if (walking > 0) emptied = true;
}

void ColliderManager::List(Collider* collider) {
    (collider->isStatic ? staticColliders : dynamicColliders).push_back(collider);
    // Appended entries lie past the grid's build and are visited after it until the rebuild.
    if (collider->isStatic) gridStale = true;
}

void ColliderManager::Compact(std::vector<Collider*>& list) {
    const auto end = std::remove(list.begin(), list.end(), nullptr);
    if (end == list.end()) return;
    list.erase(end, list.end());
    // Removing entries renumbers those behind them, so the indices in the grid no longer fit.
    if (&list == &staticColliders) gridStale = true;
}

void ColliderManager::RefreshGrid() {
    if (!gridStale) return;
    grid.Build(staticColliders);
    gridStale = false;
}

void ColliderManager::Candidates(const Collider& moving, long after, std::vector<uint32_t>& out) const {
    // Only a box meets lines; every other shape meets only ungridded colliders.
    if (moving.shape != Collider::Box || !moving.OwnerTransform()) {
        grid.Ungridded(after, out);
        return;
    }
    const Box box = BoxOf(moving);
    if (!Finite(box.left) || !Finite(box.right) || !Finite(box.bottom) || !Finite(box.top)) {
        // Comparisons with a broken box answer oddly; test it against everything, as before.
        out.clear();
        // An `after` of -1 starts at index 0, and 7 starts at 8, so entries already visited are
        // not offered again.
        for (size_t s = static_cast<size_t>(after + 1); s < grid.BuiltSize(); ++s) out.push_back(static_cast<uint32_t>(s));
        return;
    }
    grid.Query(box.left, box.bottom, box.right, box.top, after, out);
}

// Handlers may unlist the mover or make it static, which nulls its entry; each loop compares
// dynamicColliders[d] with `moving` and stops when that happens.
void ColliderManager::TestStatics(size_t d, Collider* moving) {
    if (!broadPhase) {
        for (size_t s = 0; s < staticColliders.size() && dynamicColliders[d] == moving; ++s) {
            Collider* other = staticColliders[s];
            if (other && Overlap(*moving, *other)) OnCollision(moving->owner, other->owner);
        }
        return;
    }
    // The grid is not rebuilt during a walk, so this marks where its entries end and the later
    // additions begin.
    const size_t built = grid.BuiltSize();
    Candidates(*moving, -1, candidates);
    Box before = BoxOf(*moving);
    const int shapeBefore = moving->shape;
    for (size_t i = 0; i < candidates.size() && dynamicColliders[d] == moving; ++i) {
        const uint32_t s = candidates[i];
        Collider* other = staticColliders[s];
        if (!other || !Overlap(*moving, *other)) continue;
        OnCollision(moving->owner, other->owner);
        // A handler that moved or reshaped the mover changes which lines are near.
        const Box after = BoxOf(*moving);
        if (moving->shape != shapeBefore || after.left != before.left || after.right != before.right ||
            after.bottom != before.bottom || after.top != before.top) {
            before = after;
            // Asks again from the new place, but only for indices past the one just handled. After
            // a hit at 7 the list goes on from 8, as a plain walk over all statics would. Since
            // the start keeps rising, the loop ends even if handlers move the box at every
            // contact.
            Candidates(*moving, static_cast<long>(s), candidates);
            // Wraps to 0 at the loop's increment, so the fresh list is read from its start.
            i = static_cast<size_t>(-1);
        }
    }
    // Statics listed since the grid was built are not in it and are tested one by one, last, which
    // keeps list order.
    for (size_t s = built; s < staticColliders.size() && dynamicColliders[d] == moving; ++s) {
        Collider* other = staticColliders[s];
        if (other && Overlap(*moving, *other)) OnCollision(moving->owner, other->owner);
    }
}

void ColliderManager::StaticsNear(Vec2 a, Vec2 b, std::vector<const Collider*>& out) {
    out.clear();
    if (!broadPhase) {
        for (const Collider* collider : staticColliders) {
            if (collider) out.push_back(collider);
        }
        return;
    }
    // Called from a handler, this keeps the grid as it is, because the walk relies on its built
    // size and indices until it ends.
    if (walking == 0) RefreshGrid();
    const float minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
    const float minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
    std::vector<uint32_t>& near = nearScratch;
    near.clear();
    if (Finite(minX) && Finite(maxX) && Finite(minY) && Finite(maxY)) {
        grid.Query(minX, minY, maxX, maxY, -1, near);
    } else {
        // A broken coordinate gives the grid no usable range, so every built entry is offered.
        for (size_t s = 0; s < grid.BuiltSize(); ++s) near.push_back(static_cast<uint32_t>(s));
    }
    for (const uint32_t s : near) {
        if (staticColliders[s]) out.push_back(staticColliders[s]);
    }
    // The grid does not know entries appended after its build, so they are added without a
    // distance check.
    for (size_t s = grid.BuiltSize(); s < staticColliders.size(); ++s) {
        if (staticColliders[s]) out.push_back(staticColliders[s]);
    }
}

void ColliderManager::Update(float dt) {
    auto* events = GetEngine().Get<EventSystem>();
    if (broadPhase && walking == 0) RefreshGrid();
    // A counter rather than a flag, so that a nested update leaves the compaction to the outermost
    // one.
    ++walking;
    // Handlers run inside the walk and may switch lists, so walk by index and re-read sizes.
    for (size_t d = 0; d < dynamicColliders.size(); ++d) {
        Collider* moving = dynamicColliders[d];
        if (!moving) continue;
        moving->Update(dt);
        // The inner loop covers the whole list, so two movers that stay overlapping meet twice in
        // a walk, once on each one's turn.
        for (size_t e = 0; e < dynamicColliders.size() && dynamicColliders[d] == moving; ++e) {
            Collider* other = dynamicColliders[e];
            if (other && other != moving && Overlap(*moving, *other)) OnCollision(moving->owner, other->owner);
        }
        if (dynamicColliders[d] == moving) TestStatics(d, moving);
        if (dynamicColliders[d] != moving) continue;
        Transform* transform = moving->OwnerTransform();
        // Sent after the contacts, so the event carries the transform as the handlers left it.
        if (events && transform) events->SendEvent(positionEvent.Make(transform));
    }
    if (--walking == 0 && emptied) {
        emptied = false;
        Compact(dynamicColliders);
        Compact(staticColliders);
    }
}

// Both sides need a transform and a known shape. Polygons, two lines, and a circle with a line
// have no test here and never overlap.
bool ColliderManager::Overlap(const Collider& x, const Collider& y) {
    if (!x.OwnerTransform() || !y.OwnerTransform()) return false;
    if (x.shape < Collider::Circle || x.shape > Collider::Line) return false;
    if (y.shape < Collider::Circle || y.shape > Collider::Line) return false;
    using S = Collider::Shape;
    if (x.shape == S::Circle && y.shape == S::Circle) return CircleCircle(x, y);
    if (x.shape == S::Circle && y.shape == S::Box) return CircleBox(x, y);
    if (x.shape == S::Box && y.shape == S::Circle) return CircleBox(y, x);
    if (x.shape == S::Box && y.shape == S::Box) return BoxBox(x, y);
    if (x.shape == S::Box && y.shape == S::Line) return BoxLine(x, y);
    if (x.shape == S::Line && y.shape == S::Box) return BoxLine(y, x);
    return false;
}

void ColliderManager::OnCollision(GameObject* a, GameObject* b) {
    if (!a || !b) return;
    Collider* first = a->Get<Collider>();
    Collider* second = b->Get<Collider>();
    if (!first || !second) return;
    // By index: a handler may register another one, which then waits for the next contact.
    const size_t firstCount = first->collisionHandlers.size();
    for (size_t i = 0; i < firstCount && i < first->collisionHandlers.size(); ++i) {
        // The copy keeps the running handler alive if it registers another one and the vector
        // reallocates.
        Collider::Handler handler = first->collisionHandlers[i];
        handler(a, b);
    }
    // Counted after the first side has run, so a handler that side added to the second is called
    // in this same contact.
    const size_t secondCount = second->collisionHandlers.size();
    for (size_t i = 0; i < secondCount && i < second->collisionHandlers.size(); ++i) {
        Collider::Handler handler = second->collisionHandlers[i];
        handler(b, a);
    }
}

// Solves for t along `a` and u along `b`; the segments meet when both lie from 0 to 1, ends
// included. For (0, 0) to (10, 0) and (5, -5) to (5, 5), den is 100 and t and u are both 0.5, so
// the point is (5, 0). `point` is written only on a hit.
bool ColliderManager::SegmentIntersect(const LineSegment& a, const LineSegment& b, Vec2 offsetA, Vec2 offsetB,
                                       Vec2* point) {
    const Vec2 a0 = a.p0 + offsetA;
    const Vec2 da = a.p1 - a.p0;
    const Vec2 b0 = b.p0 + offsetB;
    const Vec2 db = b.p1 - b.p0;
    const float den = da.x * db.y - da.y * db.x;
    // Zero for parallel segments and for one without length; even segments lying on top of each
    // other count as not meeting.
    if (den == 0.0f) return false;
    const float t = ((a0.y - b0.y) * db.x - (a0.x - b0.x) * db.y) / den;
    const float u = (da.x * (a0.y - b0.y) - da.y * (a0.x - b0.x)) / den;
    if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) return false;
    if (point) *point = a0 + da * t;
    return true;
}

bool ColliderManager::PointInCollider(Vec2 point, const Collider* collider) {
    if (!collider || !collider->enabled || !collider->OwnerTransform()) return false;
    const Vec2 p = collider->WorldPosition();
    switch (collider->shape) {
    case Collider::Circle:
        return DistanceSquared(point, p) <= collider->radius * collider->radius;
    case Collider::Box:
        return Inside(point, BoxOf(*collider));
    case Collider::Polygon: {
        // Casts a long ray to the right and counts edges crossed; an odd count means inside. From
        // the middle of a square it crosses one side, from a point left of it two.
        const LineSegment ray(point, {point.x + 10000000.0f, point.y});
        int crossings = 0;
        for (const LineSegment& edge : collider->segments) {
            if (SegmentIntersect(ray, edge, {0.0f, 0.0f}, p)) ++crossings;
        }
        return crossings % 2 == 1;
    }
    default:
        return false;
    }
}

void ColliderManager::Draw() {
    ForEach([this](Component* component) {
        auto* collider = static_cast<Collider*>(component);
        if (collider->debugDraw) DrawCollider(*collider);
    });
}

void ColliderManager::DrawCollider(const Collider& collider) const {
    IDebugDraw* graphics = FindDebugDraw();
    const Transform* transform = collider.OwnerTransform();
    if (!graphics || !transform) return;
    const Vec4 colour = collider.enabled ? kEnabledColour : kDisabledColour;
    const Vec2 p = collider.WorldPosition();
    switch (collider.shape) {
    case Collider::Circle:
        graphics->DrawCircle(p, colour, collider.radius);
        break;
    case Collider::Polygon:
        for (const LineSegment& edge : collider.segments) graphics->DrawLine(edge.p0 + p, edge.p1 + p, colour, kLineThickness);
        break;
    case Collider::Box:
        graphics->DrawRect(p, colour, collider.width, collider.height, transform->translation.z);
        break;
    case Collider::Line:
        if (!collider.segments.empty()) {
            const LineSegment& line = collider.segments.front();
            // Level lines are coloured by kind, so a disabled one looks the same as an enabled
            // one.
            graphics->DrawLine(line.p0 + p, line.p1 + p, LineColour(line), kLineThickness);
        }
        break;
    default:
        break;
    }
}

// Kind bits combine, so the order decides: a line that is both Rail and OneWay is drawn green.
Vec4 ColliderManager::LineColour(const LineSegment& line) {
    if (line.Has(LineSegment::Rail)) return {0.0f, 1.0f, 0.0f, 1.0f};
    if (line.Has(LineSegment::OneWay)) return {1.0f, 1.0f, 0.0f, 1.0f};
    if (line.Has(LineSegment::Vertical)) return {0.0f, 0.0f, 1.0f, 1.0f};
    if (line.Has(LineSegment::Boundary)) return {1.0f, 1.0f, 1.0f, 1.0f};
    return {1.0f, 0.0f, 0.0f, 1.0f};
}
