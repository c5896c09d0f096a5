/*
 * Pins down the collision rules: which shape pairs overlap, which points lie inside a shape, how
 * segments cross, and how colliders are read from JSON. These geometry tests are mostly tables of
 * cases, built through Placed and Build in a new PhysicsWorld each time. The later tests drive
 * ColliderManager::Update, which walks the dynamic colliders and calls the handlers of both
 * partners in a contact. ColliderManagerTest logs those calls as text, so their order is checked
 * as well as their number.
 */
#include "physics/Collider.h"

#include <gtest/gtest.h>

#include "engine/EventSystem.h"
#include "physics/ColliderManager.h"
#include "physics/PhysicsWorld.h"
#include "support/EngineFixture.h"
#include "support/TestSupport.h"

namespace {

// Describes one collider for a table row. Rows fill it by position, so a circle has to give 0, 0
// for width and height before its radius, and a line three zeros before its ends.
struct Placed {
    int shape;
    Vec2 at;
    float width = 0, height = 0, radius = 0;
    // Relative to the owner's position, not to the world: a line from (-200, 0) to (200, 0) at (0,
    // 300) runs along y = 300.
    Vec2 p0{}, p1{};  // Line
};

Collider* Build(PhysicsWorld& world, const Placed& p) {
    GameObject* object = world.Make("Shape", p.at.x, p.at.y);
    Collider* collider = world.Shape(object, p.shape, p.width, p.height, p.radius);
    if (p.shape == Collider::Line) collider->segments.emplace_back(p.p0, p.p1);
    // Polygons ignore the sizes in the row and always become a closed 100 by 100 square around the
    // owner.
    if (p.shape == Collider::Polygon) {
        collider->segments = {LineSegment({-50, -50}, {50, -50}), LineSegment({50, -50}, {50, 50}),
                              LineSegment({50, 50}, {-50, 50}), LineSegment({-50, 50}, {-50, -50})};
    }
    return collider;
}

// The boundary differs by pair. Box against box and circle against circle need real overlap, so
// boxes of width 100 at distance 50 + 50 = 100 do not collide. Circle against box and line against
// box also count touching: a circle of radius 10 at x = 60 just reaches the edge at 50 and hits.
// Pairs such as polygon and box, circle and line, or line and line give false even when they
// cross.
TEST(Collider, PairTestsFollowTheShapeTableAndItsBoundaries) {
    using S = Collider::Shape;
    struct Case {
        const char* what;
        Placed x, y;
        bool overlap;
    };
    const Case cases[] = {
        {"boxes 100 apart only touch", {S::Box, {0, 0}, 100, 100}, {S::Box, {100, 0}, 100, 100}, false},
        {"boxes 99.9 apart overlap", {S::Box, {0, 0}, 100, 100}, {S::Box, {99.9f, 0}, 100, 100}, true},
        {"boxes touching vertically", {S::Box, {0, 0}, 100, 100}, {S::Box, {0, -100}, 100, 100}, false},
        {"circles touching do not overlap", {S::Circle, {0, 0}, 0, 0, 10}, {S::Circle, {20, 0}, 0, 0, 10}, false},
        {"circles closer overlap", {S::Circle, {0, 0}, 0, 0, 10}, {S::Circle, {19.9f, 0}, 0, 0, 10}, true},
        {"circle touching a box edge", {S::Circle, {60, 0}, 0, 0, 10}, {S::Box, {0, 0}, 100, 100}, true},
        {"box touched by a circle", {S::Box, {0, 0}, 100, 100}, {S::Circle, {60, 0}, 0, 0, 10}, true},
        {"circle clear of a box", {S::Circle, {60.1f, 0}, 0, 0, 10}, {S::Box, {0, 0}, 100, 100}, false},
        {"line ending inside a box", {S::Box, {0, 0}, 100, 100}, {S::Line, {0, 0}, 0, 0, 0, {0, 0}, {200, 0}}, true},
        {"line across a box", {S::Line, {0, 0}, 0, 0, 0, {-200, 10}, {200, 10}}, {S::Box, {0, 0}, 100, 100}, true},
        {"line placed at its owner", {S::Box, {0, 0}, 100, 100}, {S::Line, {0, 300}, 0, 0, 0, {-200, 0}, {200, 0}}, false},
        {"short line 20 from the box", {S::Box, {0, 0}, 100, 100}, {S::Line, {0, 0}, 0, 0, 0, {65, 0}, {75, 0}}, false},
        {"line touching a box corner", {S::Box, {0, 0}, 100, 100}, {S::Line, {0, 0}, 0, 0, 0, {50, 50}, {90, 90}}, true},
        {"polygon against box", {S::Polygon, {0, 0}}, {S::Box, {0, 0}, 100, 100}, false},
        {"circle against line", {S::Circle, {0, 0}, 0, 0, 50}, {S::Line, {0, 0}, 0, 0, 0, {-10, 0}, {10, 0}}, false},
        {"line against line", {S::Line, {0, 0}, 0, 0, 0, {-10, 0}, {10, 0}}, {S::Line, {0, 0}, 0, 0, 0, {0, -10}, {0, 10}}, false},
        {"unknown shape", {0, {0, 0}, 100, 100}, {S::Box, {0, 0}, 100, 100}, false},
    };
    // Mixed pairs appear in both orders in the table, because Overlap has to give the same answer
    // whichever shape comes first.
    for (const Case& c : cases) {
        PhysicsWorld world;
        const Collider* x = Build(world, c.x);
        const Collider* y = Build(world, c.y);
        EXPECT_EQ(ColliderManager::Overlap(*x, *y), c.overlap) << c.what;
    }
}

TEST(Collider, ShapesWithoutATransformNeverOverlap) {
    PhysicsWorld world;
    Collider* box = Build(world, {Collider::Box, {0, 0}, 100, 100});
    auto* bare = new Collider();
    bare->shape = Collider::Box;
    bare->width = bare->height = 100;
    // Made as a blank object instead of through Build, which would place it and so give it a
    // transform. With one, this box would cover the origin and both checks below would be true.
    GameObject* object = world.objectManager.CreateBlankObject(world.scene.objects, 0, "Bare");
    world.Attach(object, bare);
    EXPECT_FALSE(ColliderManager::Overlap(*box, *bare));
    EXPECT_FALSE(ColliderManager::PointInCollider({0, 0}, bare));
}

// Each offset is added to its segment before the test. In the second case the first segment lies
// on y = 5 from x = 90 to 110 and the other on x = 103 from y = -10 to 10, so they meet at (103,
// 5). Parallel segments report no hit, even when they are identical.
TEST(Collider, SegmentIntersectIncludesEndsAndRejectsParallels) {
    struct Case {
        const char* what;
        LineSegment a, b;
        Vec2 offsetA, offsetB;
        bool hit;
        Vec2 point;
    };
    const Case cases[] = {
        {"crossing", LineSegment({-10, 0}, {10, 0}), LineSegment({0, -10}, {0, 10}), {}, {}, true, {0, 0}},
        {"offsets move both", LineSegment({-10, 0}, {10, 0}), LineSegment({0, -10}, {0, 10}), {100, 5}, {103, 0}, true, {103, 5}},
        {"end touching", LineSegment({0, 0}, {10, 0}), LineSegment({10, -5}, {10, 5}), {}, {}, true, {10, 0}},
        {"short of each other", LineSegment({0, 0}, {9, 0}), LineSegment({10, -5}, {10, 5}), {}, {}, false, {}},
        {"parallel", LineSegment({0, 0}, {10, 0}), LineSegment({0, 0}, {10, 0}), {}, {}, false, {}},
    };
    for (const Case& c : cases) {
        // No expected hit lies at (-1, -1), so a hit that fails to write its point is noticed.
        Vec2 point{-1, -1};
        EXPECT_EQ(ColliderManager::SegmentIntersect(c.a, c.b, c.offsetA, c.offsetB, &point), c.hit) << c.what;
        // The point means nothing without a hit, so it is not compared.
        if (!c.hit) continue;
        EXPECT_FLOAT_EQ(point.x, c.point.x) << c.what;
        EXPECT_FLOAT_EQ(point.y, c.point.y) << c.what;
    }
}

// Borders count as inside, unlike in the box and circle pair tests: (50, 25) is the very corner of
// a 100 by 50 box and is accepted. A line contains no point, not even one lying on it.
TEST(Collider, PointInColliderByShape) {
    using S = Collider::Shape;
    struct Case {
        const char* what;
        Placed shape;
        Vec2 point;
        bool inside;
    };
    const Case cases[] = {
        {"circle centre", {S::Circle, {10, 10}, 0, 0, 5}, {10, 10}, true},
        {"circle rim", {S::Circle, {10, 10}, 0, 0, 5}, {15, 10}, true},
        {"outside circle", {S::Circle, {10, 10}, 0, 0, 5}, {15.1f, 10}, false},
        {"box border", {S::Box, {0, 0}, 100, 50}, {50, 25}, true},
        {"outside box", {S::Box, {0, 0}, 100, 50}, {50, 25.1f}, false},
        {"inside polygon", {S::Polygon, {200, 0}}, {210, 10}, true},
        {"outside polygon", {S::Polygon, {200, 0}}, {100, 10}, false},
        {"line", {S::Line, {0, 0}, 0, 0, 0, {0, 0}, {10, 0}}, {5, 0}, false},
    };
    for (const Case& c : cases) {
        PhysicsWorld world;
        Collider* collider = Build(world, c.shape);
        EXPECT_EQ(ColliderManager::PointInCollider(c.point, collider), c.inside) << c.what;
        // Switching the collider off must turn the answer to false, even for a point that was
        // inside a moment ago.
        collider->enabled = false;
        EXPECT_FALSE(ColliderManager::PointInCollider(c.point, collider)) << c.what << " disabled";
    }
    EXPECT_FALSE(ColliderManager::PointInCollider({0, 0}, nullptr));
}

TEST(Collider, APolygonNeverOverlapsButAnswersPointQueries) {
    ScopedWorkingFolder folder;
    WriteDocument("Object_Poly", R"({"Name": "Object_Poly", "Transform": {"Translation": [0, 0, 0]},
        "Collider": {"Collider Type": 2, "Points": [[-50, -50], [50, -50], [0, 50]]}})");
    // Large enough to cover the whole triangle, so only the rule for polygons can keep the handler
    // from being called.
    WriteDocument("Object_Box", R"({"Name": "Object_Box", "Transform": {},
        "Collider": {"Collider Type": 3, "Width": 300, "Height": 300}})");
    PhysicsWorld world;
    GameObject* poly = world.objectManager.CreateObject(world.scene.registry, world.scene.objects, "Object_Poly");
    GameObject* box = world.objectManager.CreateObject(world.scene.registry, world.scene.objects, "Object_Box");
    world.scene.objects = {poly, box};
    int calls = 0;
    poly->Get<Collider>()->collisionHandlers.push_back([&](GameObject*, GameObject*) { ++calls; });
    // Both are made dynamic so that the update does test the pair.
    poly->Get<Collider>()->SetStatic(false);
    box->Get<Collider>()->SetStatic(false);
    world.Colliders().Update(0.01f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(ColliderManager::PointInCollider({0, 0}, poly->Get<Collider>()));
    // The point lies within the triangle's bounding box but outside its edges: at y = 40 the
    // triangle only spans x = -5 to 5.
    EXPECT_FALSE(ColliderManager::PointInCollider({40, 40}, poly->Get<Collider>()));
}

// Each point is joined to the next by a "PolygonEdge", and a last segment with the default name
// closes the loop, so three points give three segments. Entries that are not points are skipped
// and their neighbours joined. Fewer than two points, or a value that is not an array, give no
// segments. Type 4 gives one segment, and type 3 ignores the points.
TEST(Collider, ReadBuildsPolygonEdgesAndLines) {
    struct Case {
        const char* json;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {R"({"Collider Type": 2, "Points": [[0, 0], [10, 0], [10, 10]]})", {"PolygonEdge", "PolygonEdge", "DefaultLineName"}},
        {R"({"Collider Type": 2, "Points": [[0, 0], "x", [10, 0]]})", {"PolygonEdge", "DefaultLineName"}},
        {R"({"Collider Type": 2, "Points": [[0, 0]]})", {}},
        {R"({"Collider Type": 2, "Points": []})", {}},
        {R"({"Collider Type": 2, "Points": 7})", {}},
        {R"({"Collider Type": 4, "PointOne": [1, 2]})", {"DefaultLineName"}},
        {R"({"Collider Type": 3, "Width": 10, "Points": [[0, 0], [10, 0]]})", {}},
    };
    for (const Case& c : cases) {
        JsonDocument document;
        document.Parse(c.json);
        Collider collider;
        collider.Read(document);
        std::vector<std::string> names;
        for (const LineSegment& segment : collider.segments) names.push_back(segment.name);
        EXPECT_EQ(names, c.names) << c.json;
    }
    JsonDocument document;
    // The second end is left out and must come out as zero; the static and enabled flags are left
    // out too and must default to true.
    document.Parse(R"({"Collider Type": 4, "PointOne": [1, 2], "Offset": [3, 4], "Radius": 5})");
    Collider line;
    line.Read(document);
    ASSERT_EQ(line.segments.size(), 1u);
    EXPECT_EQ(line.segments[0].p0.y, 2.0f);
    EXPECT_EQ(line.segments[0].p1.x, 0.0f);
    EXPECT_EQ(line.offset.y, 4.0f);
    EXPECT_TRUE(line.isStatic);
    EXPECT_TRUE(line.enabled);
}

// The angle runs from p0 to p1, so swapping the ends turns it by 180 degrees, as from 45 to -135.
// The kind depends only on whether both ends share the same x and does not change with direction.
TEST(Collider, SegmentKindsAndAnglesFromTheirEnds) {
    struct Case {
        Vec2 p0, p1;
        int kind;
        float degrees;
    };
    const Case cases[] = {
        {{128, 0}, {0, 0}, LineSegment::NonVertical, 180},  {{0, 0}, {128, 0}, LineSegment::NonVertical, 0},
        {{0, 0}, {0, 128}, LineSegment::Vertical, 90},      {{0, 128}, {0, 0}, LineSegment::Vertical, -90},
        {{0, 0}, {128, 128}, LineSegment::NonVertical, 45}, {{128, 128}, {0, 0}, LineSegment::NonVertical, -135},
    };
    for (const Case& c : cases) {
        const LineSegment segment(c.p0, c.p1);
        EXPECT_EQ(segment.kind, c.kind);
        EXPECT_EQ(segment.angleDegrees, c.degrees);  // compared exactly by the raycasts
        EXPECT_EQ(segment.name, "DefaultLineName");
    }
}

TEST(Collider, FindSegmentByName) {
    Collider collider;
    collider.AddSegment(LineSegment({0, 0}, {1, 0}, "A"));
    collider.AddSegment(LineSegment({0, 0}, {2, 0}, "B"));
    collider.AddSegment(LineSegment({0, 0}, {3, 0}, "B"));
    ASSERT_NE(collider.FindSegment("B"), nullptr);
    // Of two segments with the same name the first one added wins, so this is 2 and not 3.
    EXPECT_EQ(collider.FindSegment("B")->p1.x, 2.0f);
    EXPECT_EQ(collider.FindSegment("C"), nullptr);
    // Unlike FindSegment, the copying form has no null to return, so a missing name yields a
    // default segment; callers can tell it only by its contents.
    const LineSegment missing = collider.FindSegmentCopy("C");
    EXPECT_EQ(missing.name, "DefaultLineName");
    EXPECT_EQ(missing.p1.x, 0.0f);
    EXPECT_EQ(collider.FindSegmentCopy("A").p1.x, 1.0f);
}

struct ColliderManagerTest : EngineFixture {
    PhysicsWorld world;
    std::vector<std::string> log;

    // Attaches two numbered handlers to show that a collider calls all of its handlers, in the
    // order they were added. Boxes are 100 wide and share y = 0, so two of them collide when their
    // x differs by less than 100.
    Collider* Box(const std::string& name, float x, bool dynamic) {
        GameObject* object = world.Make(name, x, 0);
        Collider* collider = world.Shape(object, Collider::Box, 100, 100);
        for (int i = 1; i <= 2; ++i) {
            // The number is captured by value because the loop variable is gone by the time the
            // handler runs.
            collider->collisionHandlers.push_back([this, i](GameObject* self, GameObject* other) {
                // For a box A meeting B this gives "A1 A-B". A later test cuts these lines at
                // fixed positions, so names must stay one letter long.
                log.push_back(self->name + std::to_string(i) + " " + self->name + "-" + other->name);
            });
        }
        collider->SetStatic(!dynamic);
        return collider;
    }
};

// A dynamic pair is found twice, once from each side. A's turn calls A's handlers and then B's;
// B's turn calls B's and then A's, which makes eight calls in one update.
TEST_F(ColliderManagerTest, OverlappingDynamicBoxesCallEachSideTwicePerUpdate) {
    Box("A", 0, true);
    Box("B", 50, true);
    world.Colliders().Update(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"A1 A-B", "A2 A-B", "B1 B-A", "B2 B-A", "B1 B-A", "B2 B-A", "A1 A-B",
                                             "A2 A-B"}));
}

// All four boxes overlap, so the log shows the pure visiting order. D meets E, then S and T; E
// then does the same, which repeats the pair D and E. S and T overlap too but never appear
// together.
TEST_F(ColliderManagerTest, DynamicCollidersMeetDynamicOnesFirstThenStaticOnesAndStaticsNeverMeet) {
    Box("S", 0, false);
    Box("T", 10, false);
    Box("D", 20, true);
    Box("E", 30, true);
    world.Colliders().Update(0.01f);
    std::vector<std::string> firsts;
    for (const std::string& line : log) {
        // Keeps the first handler's lines only and drops the leading "D1 ", leaving "D-E".
        if (line[1] == '1') firsts.push_back(line.substr(3));
    }
    EXPECT_EQ(firsts, (std::vector<std::string>{"D-E", "E-D", "D-S", "S-D", "D-T", "T-D", "E-D", "D-E", "E-S", "S-E",
                                                "E-T", "T-E"}));
}

TEST_F(ColliderManagerTest, SetStaticMovesBetweenListsAndRemoveTakesItOut) {
    Collider* a = Box("A", 0, false);
    Collider* b = Box("B", 0, false);
    ColliderManager& colliders = world.Colliders();
    EXPECT_EQ(colliders.staticColliders, (std::vector<Collider*>{a, b}));
    a->SetStatic(false);
    a->SetStatic(false);  // unchanged: nothing
    EXPECT_EQ(colliders.staticColliders, (std::vector<Collider*>{b}));
    EXPECT_EQ(colliders.dynamicColliders, (std::vector<Collider*>{a}));
    b->SetStatic(false);
    a->SetStatic(true);
    EXPECT_EQ(colliders.dynamicColliders, (std::vector<Collider*>{b}));
    // Remove takes the id of the owning object, not the collider.
    colliders.Remove(b->ownerId);
    EXPECT_TRUE(colliders.dynamicColliders.empty());
    EXPECT_EQ(colliders.staticColliders, (std::vector<Collider*>{a}));
}

TEST_F(ColliderManagerTest, AHandlerSwitchingListsMidPassIsSafe) {
    Collider* a = Box("A", 0, true);
    Collider* b = Box("B", 50, true);
    // This runs while the manager is still walking the dynamic list, so moving a out of it changes
    // the list mid-pass. The update has to cope with that and finish with each collider in exactly
    // one list.
    b->collisionHandlers.push_back([&](GameObject*, GameObject*) { a->SetStatic(true); });
    world.Colliders().Update(0.01f);
    EXPECT_EQ(world.Colliders().dynamicColliders, (std::vector<Collider*>{b}));
    EXPECT_EQ(world.Colliders().staticColliders, (std::vector<Collider*>{a}));
}

TEST_F(ColliderManagerTest, EveryDynamicColliderAnnouncesItsPositionOnce) {
    auto* events = AddSystem<EventSystem>();
    ProbeComponent listener(&log, "listener");
    events->AddListener(EventColliderPosition, &listener);
    // The boxes stand 500 apart so that none collide. S is static and stays silent, which leaves
    // one announcement each from D and E.
    Box("S", 500, false);
    Box("D", 0, true);
    Box("E", 1000, true);
    world.Colliders().Update(0.01f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "listener:event 5"), 2) << ::testing::PrintToString(log);
}

TEST_F(ColliderManagerTest, SwitchingAMoverToDynamicDisarmsItsSweep) {
    GameObject* mover = world.Mover(0, 0);
    auto* raycasts = mover->Get<BehaviorRaycasts>();
    // Set by hand, so that finding it false afterwards can only come from the SetStatic call.
    raycasts->armed = true;
    mover->Get<Collider>()->SetStatic(false);
    EXPECT_FALSE(raycasts->armed);
}

}  // namespace
