#pragma once
#include "objects/ComponentType.h"
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Vector.h"
#include "objects/DescribedComponent.h"
#include "physics/LineSegment.h"

class Transform;

// A shape for overlap tests plus a list of named line segments. Overlaps call the handlers
// other components registered; nothing is pushed apart here.
class Collider : public DescribedComponent<Collider> {
public:
    static constexpr int TypeNumber = ComponentType::Collider;
    static constexpr const char* TypeName = "Collider";

    enum Shape : int { Circle = 1, Polygon = 2, Box = 3, Line = 4 };
    using Handler = std::function<void(GameObject* self, GameObject* other)>;

    int shape = 0;
    std::vector<Handler> collisionHandlers;
    bool enabled = true;
    float radius = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    std::vector<LineSegment> segments;
    Vec2 offset;
    Vec2 pointOne, pointTwo;  // a line's ends
    bool debugDraw = false;
    bool isStatic = true;

    template <typename V>
    void Describe(V& v) {
        // The shape is made once, when read, and shown by name.
        v.Unshown("Collider Type", shape);
        v.Shown("Collider Type", ShapeName());
        v.Live("Enabled", enabled);
        v.Float("Radius", radius);
        v.Float("Width", width);
        v.Float("Height", height);
        v.Vector("Offset", offset);
        bool moved = v.Vector("PointOne", pointOne);
        moved = v.Vector("PointTwo", pointTwo) || moved;
        if (moved && V::Edits()) MoveLine();
        v.Live("Debug Draw", debugDraw);
        v.Shown("Static", isStatic);
        v.Shown("Segments", static_cast<int>(segments.size()));
    }
    // The described keys, then the edges of a polygon's "Points" or the line.
    void Read(const JsonValue& own);
    void OnKey(int key, int event) override;

    // Moves the collider between its manager's static and dynamic lists.
    void SetStatic(bool makeStatic);
    void AddSegment(const LineSegment& segment) { segments.push_back(segment); }
    LineSegment* FindSegment(const std::string& segmentName);
    // A copy, or an empty default segment when there is none of that name.
    LineSegment FindSegmentCopy(const std::string& segmentName) const;

    // Owner translation plus offset; (0, 0) plus offset without a transform.
    Vec2 WorldPosition() const;
    Transform* OwnerTransform() const;
    const char* ShapeName() const;

private:
    // A line's segment follows its ends when they are edited.
    void MoveLine();
};
