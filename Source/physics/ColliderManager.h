#pragma once
#include <vector>

#include "engine/Vector.h"
#include "objects/Component.h"
#include "objects/ComponentManager.h"
#include "physics/Collider.h"

// The scene's colliders, also kept in a static and a dynamic list. Each update tests every
// dynamic collider against every other collider and calls the handlers of overlapping pairs.
class ColliderManager : public ComponentManager<Collider> {
public:
    std::vector<Collider*> staticColliders;   // null where one left during a walk
    std::vector<Collider*> dynamicColliders;

    void Add(Component* component) override;
    void Remove(int ownerId) override;
    void Update(float dt) override;
    void Draw() override;

    // List bookkeeping for SetStatic: out of its current list, into the end of the other.
    void Unlist(Collider* collider);
    void List(Collider* collider);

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
    void DrawCollider(const Collider& collider) const;
    int walking = 0;
};
