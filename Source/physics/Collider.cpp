/*
 * Loads a collider's shape and segments from JSON, finds segments by name, and moves the collider
 * between its manager's static and dynamic lists. Segment points stay relative to the collider;
 * WorldPosition gives what has to be added to place them, the owner's translation plus the offset,
 * read afresh on each call. The overlap tests themselves are in the manager, which picks one by
 * the shape number read here.
 */
#include "physics/Collider.h"

#include "engine/InspectFields.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/BehaviorRaycasts.h"
#include "physics/ColliderManager.h"

namespace {
constexpr int kDebugToggleKey = 57;

// The point starts at (0, 0), so that is the result when ReadFloats writes nothing.
Vec2 ReadPoint(const JsonValue& own, const char* key) {
    std::array<float, 2> point{};
    ReadFloats(own, key, point);
    return {point[0], point[1]};
}
}  // namespace

void Collider::Read(const JsonValue& own) {
    ReadInt(own, "Collider Type", shape);
    ReadFloat(own, "Radius", radius);
    ReadFloat(own, "Width", width);
    ReadFloat(own, "Height", height);
    std::array<float, 2> readOffset{offset.x, offset.y};
    if (ReadFloats(own, "Offset", readOffset)) offset = {readOffset[0], readOffset[1]};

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
            // Points A, B, C give the edges A-B and B-C here, and the line after the loop closes
            // the outline with C-A. That last edge keeps the default name, so a search for
            // "PolygonEdge" does not find it.
            for (size_t i = 1; i < points.size(); ++i) segments.emplace_back(points[i - 1], points[i], "PolygonEdge");
            segments.emplace_back(points.back(), points.front());
        }
    } else if (shape == Line) {
        segments.emplace_back(ReadPoint(own, "PointOne"), ReadPoint(own, "PointTwo"));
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
    // The flag has to change between the two calls, because List picks the target list by
    // isStatic. Without a ColliderManager only the flag changes.
    auto* colliders = dynamic_cast<ColliderManager*>(manager);
    if (colliders) colliders->Unlist(this);
    isStatic = makeStatic;
    if (colliders) colliders->List(this);
}

// Gives the first match, as a pointer into the vector: adding a segment may reallocate it and
// leave the pointer dangling.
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

void Collider::Inspect() {
    static const char* const shapes[] = {"None", "Circle", "Polygon", "Box", "Line"};
    // Shape 0 shows as "None"; the range check keeps a number read from data from indexing past
    // the table.
    InspectFields::Show("Collider Type", shape >= 0 && shape <= Line ? shapes[shape] : "?");
    InspectFields::Bool("Enabled", enabled);
    InspectFields::Float("Radius", radius);
    InspectFields::Float("Width", width);
    InspectFields::Float("Height", height);
    InspectFields::Vector("Offset", offset);
    InspectFields::Bool("Debug Draw", debugDraw);
    InspectFields::Show("Static", isStatic);
    InspectFields::Show("Segments", static_cast<int>(segments.size()));
}
