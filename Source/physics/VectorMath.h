#pragma once
// The little 2D arithmetic the collision code needs on the engine's plain vectors.
#include "engine/Vector.h"

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline float LengthSquared(Vec2 a) { return a.x * a.x + a.y * a.y; }
inline float DistanceSquared(Vec2 a, Vec2 b) { return LengthSquared(a - b); }
