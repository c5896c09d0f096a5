#pragma once

#include "engine/Matrix4.h"
#include "engine/Vector.h"

struct Mesh;

// One queued draw, copied by value into the graphics system's queue.
struct RenderItem {
    float depth = 0.0f;
    Matrix4 model = Matrix4::Identity();
    float alpha = 1.0f;
    Vec4 color;
    unsigned texture = 0;
    const Mesh* mesh = nullptr;
    Vec2 texOffset;
    Vec2 frameCounts{1.0f, 1.0f};  // rows, columns
};
