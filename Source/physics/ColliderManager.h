#pragma once
#include <vector>

#include "engine/Events.h"
#include "engine/ReusedEvent.h"

#include "engine/Vector.h"
#include "objects/Component.h"
#include "objects/ComponentManager.h"
#include "physics/Collider.h"
#include "physics/StaticLineGrid.h"

// The scene's colliders, also kept in a static and a dynamic list. Each update tests every
// dynamic collider against every other collider and calls the handlers of overlapping pairs.
class ColliderManager : public ComponentManager<Collider> {
public:
    std::vector<Collider*> staticColliders;   // null where one left during a walk
    std::vector<Collider*> dynamicColliders;
    // Movers meet only the static lines near them (the same hits in the same order as testing
    // every line); false tests every static collider, the reference.
    bool broadPhase = true;

    void Add(Component* component) override;
    void Remove(int ownerId) override;
    void Update(float dt) override;
    void Draw() override;

    // List bookkeeping for SetStatic: out of its current list, into the end of the other.
    void Unlist(Collider* collider);
    void List(Collider* collider);
    // Static lines are expected to stay where they were made; one that moved must say so.
    void StaticLinesMoved() { gridStale = true; }
    // The static colliders a segment from `a` to `b` may meet, in list order (all of them
    // without the broad phase). Nulls are left out.
    void StaticsNear(Vec2 a, Vec2 b, std::vector<const Collider*>& out);

    static bool Overlap(const Collider& x, const Collider& y);
    // Calls A's handlers with (A, B), then B's with (B, A).
    static void OnCollision(GameObject* a, GameObject* b);
    static bool SegmentIntersect(const LineSegment& a, const LineSegment& b, Vec2 offsetA, Vec2 offsetB,
                                 Vec2* point = nullptr);
    static bool PointInCollider(Vec2 point, const Collider* collider);
    // The debug colour of a level line by its kind.
    static Vec4 LineColour(const LineSegment& line);

private:
    void Compact(std::vector<Collider*>& list);
    void RefreshGrid();
    // Tests `moving` against the static colliders in list order and calls the handlers.
    void TestStatics(size_t d, Collider* moving);
    // Ascending static indices after `after` that `moving` may overlap.
    void Candidates(const Collider& moving, long after, std::vector<uint32_t>& out) const;
    void DrawCollider(const Collider& collider) const;
    int walking = 0;
    bool emptied = false;  // a list holds nulls from a walk
    bool gridStale = true;
    StaticLineGrid grid;
    std::vector<uint32_t> candidates;
    std::vector<uint32_t> nearScratch;
    ReusedEvent<event_colliderPosition> positionEvent;  // each mover's position goes out in it
};
