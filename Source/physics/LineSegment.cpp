/*
 * Derives a line's kind and angle from its ends: (0, 0) to (5, 5) is NonVertical, about 45
 * degrees.
 */
#include "physics/LineSegment.h"

#include <utility>

#include "engine/PortableMath.h"

LineSegment::LineSegment(Vec2 p0, Vec2 p1, std::string name)
    : kind(p0.x != p1.x ? NonVertical : Vertical), p0(p0), p1(p1), name(std::move(name)) {
    angle = PortableAtan2(p1.y - p0.y, p1.x - p0.x);
    angleDegrees = angle * 180.0f / 3.1415927f;
}
