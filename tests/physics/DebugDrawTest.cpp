/*
 * Registers a recording system with the engine, then checks that colliders and raycasts draw into
 * it although no physics call is ever handed the recorder. Each collider case builds a fresh
 * PhysicsWorld, draws once and compares the one recorded call by shape name and colour. The
 * recorder outlives those worlds, so its calls are cleared before every draw that is counted.
 * Positions and sizes are not kept, only what was drawn and in which colour.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/IDebugDraw.h"
#include "engine/ISystem.h"
#include "physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

namespace {

// A system that keeps the debug shapes asked of it.
class RecordingDraw : public ISystem, public IDebugDraw {
public:
    struct Call {
        std::string shape;
        Vec4 color;
    };
    std::vector<Call> calls;
    std::string_view GetName() const override { return "Recording Draw"; }
    void DrawLine(const Vec2&, const Vec2&, const Vec4& color, float) override { calls.push_back({"line", color}); }
    void DrawArrow(const Vec2&, const Vec2&, const Vec4& color, float) override { calls.push_back({"arrow", color}); }
    void DrawCircle(const Vec2&, const Vec4& color, float) override { calls.push_back({"circle", color}); }
    void DrawRect(const Vec2&, const Vec4& color, float, float, float) override { calls.push_back({"rect", color}); }
};

bool Same(const Vec4& a, const Vec4& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

}  // namespace

using DebugDrawTest = EngineFixture;

// Physics draws its debug shapes through whichever system draws them, without knowing it.
TEST_F(DebugDrawTest, CollidersAndRaysDrawThroughTheEnginesDebugDraw) {
    // Null first: nothing in the fixture draws until the recorder is added, so the match below can
    // only come from AddSystem.
    EXPECT_EQ(FindDebugDraw(), nullptr);
    RecordingDraw* draw = AddSystem<RecordingDraw>();
    ASSERT_EQ(FindDebugDraw(), draw);

    // In these cases circles and boxes are coloured by the enabled flag, green for on and red for
    // off, while lines take opaque colours by kind.
    const Vec4 green{0.0f, 1.0f, 0.0f, 0.55f};
    const Vec4 red{1.0f, 0.0f, 0.0f, 0.55f};
    struct Case {
        int shape;
        int lineKind;
        bool enabled;
        std::string drawn;
        Vec4 color;
    };
    const Case cases[] = {
        {Collider::Circle, 0, true, "circle", green},
        {Collider::Box, 0, false, "rect", red},
        {Collider::Line, LineSegment::OneWay | LineSegment::Rail, true, "line", {0.0f, 1.0f, 0.0f, 1.0f}},
        {Collider::Line, LineSegment::Vertical, true, "line", {0.0f, 0.0f, 1.0f, 1.0f}},
        {Collider::Line, LineSegment::NonVertical, true, "line", {1.0f, 0.0f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        PhysicsWorld world;
        Collider* collider = world.Shape(world.Make("Shape", 0.0f, 0.0f), c.shape, 40.0f, 30.0f, 10.0f);
        // The Line cases get exactly one segment, which is why one recorded call is right for them
        // too.
        if (c.shape == Collider::Line) {
            LineSegment line({0.0f, 0.0f}, {50.0f, 0.0f});
            line.kind = c.lineKind;
            collider->AddSegment(line);
        }
        collider->enabled = c.enabled;
        collider->debugDraw = true;
        draw->calls.clear();
        world.Colliders().Draw();
        // An assert, since calls[0] has to exist for the checks below.
        ASSERT_EQ(draw->calls.size(), 1u) << c.drawn;
        EXPECT_EQ(draw->calls[0].shape, c.drawn);
        EXPECT_TRUE(Same(draw->calls[0].color, c.color)) << c.drawn;
    }

    // A mover's rays: the velocity arrow, then one arrow per ray.
    PhysicsWorld world;
    GameObject* mover = world.Mover(0.0f, 0.0f);
    // Init stores the thirteen rays, so Start must come before Draw; 1 velocity arrow + 13 rays
    // gives the 14 calls counted below.
    world.Start();
    auto* rays = mover->Get<BehaviorRaycasts>();
    rays->debugDraw = true;
    draw->calls.clear();
    rays->Draw();
    EXPECT_EQ(draw->calls.size(), 14u);
    rays->debugDraw = false;
    draw->calls.clear();
    rays->Draw();
    EXPECT_TRUE(draw->calls.empty());
}
