/*
 * Turns described data into a collider's line segments and answers questions about its place,
 * segments and shape. Points are stored relative to the collider, and WorldPosition supplies what
 * callers add to them. SetStatic moves the collider between its manager's two lists, so isStatic
 * and list membership change together.
 */
#include "physics/Collider.h"

#include <array>

#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/BehaviorRaycasts.h"
#include "physics/ColliderManager.h"

namespace {
constexpr int kDebugToggleKey = 57;
}  // namespace

void Collider::Read(const JsonValue& own) {
    DescribedComponent::Read(own);

    if (shape == Polygon) {
        std::vector<Vec2> points;
        if (const JsonValue* list = JsonArray(own, "Points")) {
            for (const JsonValue& entry : list->GetArray()) {
                std::array<float, 2> point{};
                if (ReadFloats(entry, point)) points.push_back({point[0], point[1]});
            }
        }
        // Fewer than two points make no edge at all.
        if (points.size() >= 2) {
            // Each point joins the one before it, and the last joins the first: three points give
            // three edges, two give the same edge there and back. The closing edge keeps the
            // default name.
            for (size_t i = 1; i < points.size(); ++i) segments.emplace_back(points[i - 1], points[i], "PolygonEdge");
            segments.emplace_back(points.back(), points.front());
        }
    } else if (shape == Line) {
        segments.emplace_back(pointOne, pointTwo);
    }
}

void Collider::OnKey(int key, int event) {
    (void)event;
    if (key == kDebugToggleKey) debugDraw = !debugDraw;
}

void Collider::SetStatic(bool makeStatic) {
    if (makeStatic == isStatic) return;
    if (!makeStatic) {
        // A collider that starts moving must not sweep from where it stood as a static one.
        if (auto* raycasts = Sibling<BehaviorRaycasts>()) raycasts->armed = false;
    }
    auto* colliders = dynamic_cast<ColliderManager*>(manager);
    if (colliders) colliders->Unlist(this);
    isStatic = makeStatic;
    // List picks the destination from isStatic, so the flag has to change first.
    if (colliders) colliders->List(this);
}

// The first match wins when names repeat. The pointer aims into the vector, so adding a segment
// may invalidate it.
LineSegment* Collider::FindSegment(const std::string& segmentName) {
    for (LineSegment& segment : segments) {
        if (segment.name == segmentName) return &segment;
    }
    return nullptr;
}

LineSegment Collider::FindSegmentCopy(const std::string& segmentName) const {
    for (const LineSegment& segment : segments) {
        if (segment.name == segmentName) return segment;
    }
    return LineSegment({0.0f, 0.0f}, {0.0f, 0.0f});
}

Transform* Collider::OwnerTransform() const { return Sibling<Transform>(); }

Vec2 Collider::WorldPosition() const {
    const Transform* transform = OwnerTransform();
    if (!transform) return offset;
    return {transform->translation.x + offset.x, transform->translation.y + offset.y};
}

const char* Collider::ShapeName() const {
    static const char* const shapes[] = {"None", "Circle", "Polygon", "Box", "Line"};
    return shape >= 0 && shape <= Line ? shapes[shape] : "?";
}

void Collider::MoveLine() {
    if (shape != Line || segments.empty()) return;
    // Building the segment anew recomputes its angle and vertical kind, which assigning the ends
    // alone would leave stale.
    segments.front() = LineSegment(pointOne, pointTwo, segments.front().name);
}
