#pragma once
#include <string>

#include "engine/Vector.h"

// One straight line of a collider: a polygon edge, a level line or a raycast probe.
class LineSegment {
public:
    // Kind bits. The tile map adds the upper ones to the first two.
    enum Kind : int {
        NonVertical = 1,
        Vertical = 2,
        OneWay = 4,     // crossed freely by the sweep while moving up
        Rail = 8,       // met only while the rail latch is set
        Boundary = 16,  // the tile map's outer border
        Underside = 32, // a slope facing down, met by upward rays
        PassRight = 64, // crossed freely by the sweep while moving right
    };

    int kind = Vertical;
    Vec2 p0;
    Vec2 p1;
    float angle = 0.0f;         // radians, from p0 to p1
    float angleDegrees = 0.0f;
    std::string name = "DefaultLineName";

    LineSegment() = default;
    LineSegment(Vec2 p0, Vec2 p1, std::string name = "DefaultLineName");

    bool Has(int bit) const { return (kind & bit) != 0; }
};
