/*
 * Finds the player through a cached link and places a pointer on a circle around a centre, turned
 * towards a target and scaled by distance. Place uses the x-y plane for direction but includes z
 * in the distance.
 */
#include "gameplay/CirclingPointer.h"

#include <algorithm>
#include <cmath>

#include "engine/PortableMath.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

GameObject* CirclingPointer::Player(const GameObject* owner) {
    GameObject* found = player.Get(owner);
    if (!found && owner) {
        found = owner->FindObject("Object_Player");
        // A player already marked destroyed counts as not found, so a later call searches again.
        if (found && found->destroyed) found = nullptr;
        player.Set(found);
    }
    return found;
}

void CirclingPointer::Place(Transform& transform, const Vec3& centre, const Vec3& target, float radius, float smallest,
                            float largest, float farthest) {
    const float a = PortableAtan2(target.y - centre.y, target.x - centre.x);
    transform.rotation = a;
    transform.translation.x = centre.x + radius * PortableCos(a);
    transform.translation.y = centre.y + radius * PortableSin(a);
    const float dx = target.x - centre.x, dy = target.y - centre.y, dz = target.z - centre.z;
    const float scale = ScaleAt(std::sqrt(dx * dx + dy * dy + dz * dz), smallest, largest, farthest);
    transform.scale = {scale, scale};
    transform.dirty = true;
}

float CirclingPointer::ScaleAt(float distance, float smallest, float largest, float farthest) {
    const float d = std::min(farthest, distance);
    if (d <= 0.0f) return largest;
    // With sizes 20 to 80 and farthest 3000, a distance of 1500 gives 40, 750 or less gives 80,
    // and anything from 3000 up gives 20.
    return std::min(largest, smallest * farthest / d);
}
