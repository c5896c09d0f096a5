#pragma once

#include "engine/Vector.h"

// The debug shapes the rendering side draws for the systems below it (collider outlines, rays),
// so they need not know the renderer.
class IDebugDraw {
public:
    virtual ~IDebugDraw() = default;
    virtual void DrawLine(const Vec2& a, const Vec2& b, const Vec4& color, float thickness) = 0;
    virtual void DrawArrow(const Vec2& a, const Vec2& b, const Vec4& color, float thickness) = 0;
    virtual void DrawCircle(const Vec2& centre, const Vec4& color, float radius) = 0;
    virtual void DrawRect(const Vec2& centre, const Vec4& color, float width, float height, float depth) = 0;
};

// The first engine system that draws debug shapes, or null.
IDebugDraw* FindDebugDraw();
