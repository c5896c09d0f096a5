#pragma once
// Circling the skater: an arrow on a circle around the player, turned towards what it points at
// and sized by how far that is. The target arrow and the turnstile indicator both move this way.
#include "engine/Vector.h"
#include "objects/ObjectLink.h"

class GameObject;
class Transform;

class CirclingPointer {
public:
    ObjectLink player;

    // The skater ("Object_Player" in `owner`'s scene), found again whenever the link is gone.
    GameObject* Player(const GameObject* owner);

    // Puts `transform` at `radius` from `centre` in the direction of `target`, turned to face it,
    // at the size `ScaleAt` gives for the distance.
    static void Place(Transform& transform, const Vec3& centre, const Vec3& target, float radius, float smallest,
                      float largest, float farthest);

    // The size at distance `distance`: largest when near, never below `smallest`. A distance of 0
    // (the target under the skater) gives the largest size.
    static float ScaleAt(float distance, float smallest, float largest, float farthest);
};
