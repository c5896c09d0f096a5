/*
 * Exercises the ray probes of a mover against level lines: which probe hits, how far it must be
 * corrected, and how the mover is then moved. Each test builds a world with a mover and lines,
 * starts it, sets a velocity and steps it. UpdateAll leaves the probe results readable, while
 * Frame also ends the tick and clears them, so tests that read live results use the former. With
 * externalResolve set, the corrections are reported but not applied. Moves that are long for one
 * step go through a sweep, which the first update has to arm.
 */
#include "physics/BehaviorRaycasts.h"

#include <gtest/gtest.h>

#include "physics/PhysicsWorld.h"

namespace {

// Speeds in the tests are picked as multiples of 60 so that one step covers a round distance:
// 60000 moves the mover 1000 units, 90000 moves it 1500.
constexpr float kStep = 1.0f / 60.0f;

// A mover (box 100 x 170, default rays) and level lines; its DOWN rays end 60 below its
// translation, its feet rest where that end meets the ground.
struct RaycastsTest : ::testing::Test {
    PhysicsWorld world;
    // These four point into objects held by the world, so they are valid only after Setup and only
    // as long as the fixture lives. Tests that loop over cases build their own world and leave
    // them null.
    GameObject* mover = nullptr;
    BehaviorRaycasts* rays = nullptr;
    Physics* physics = nullptr;
    Transform* transform = nullptr;

    // A helper with arguments, not the SetUp hook of gtest, so a test has to call it itself. The
    // mover and the lines are made before Start, because Start is what gives the collider its
    // rays; the pointers are fetched last.
    void Setup(Vec2 at, const std::vector<LineSegment>& lines) {
        mover = world.Mover(at.x, at.y);
        world.Lines(lines);
        world.Start();
        rays = mover->Get<BehaviorRaycasts>();
        physics = mover->Get<Physics>();
        transform = mover->Get<Transform>();
    }
    // Takes the line by value, so the shared kFloor stays as it is. The kind is replaced, not
    // added to: a caller who wants several flags has to combine them first.
    static LineSegment Kind(LineSegment line, int kind) {
        line.kind = kind;
        return line;
    }
    // Only the updates: the results are still there for the test to read.
    void Updates() { world.UpdateAll(kStep); }
};

// Runs left to right, the direction that TileMap gives the tops of its blocks. Its height of 0
// makes the expected resting translation simply the distance from translation to feet: 60 with the
// default rays.
const LineSegment kFloor({-500, 0}, {500, 0});

TEST_F(RaycastsTest, InitMakesTheColliderDynamicAndStoresThirteenRaysInOrder) {
    Setup({0, 1000}, {});
    Collider* collider = mover->Get<Collider>();
    EXPECT_FALSE(collider->isStatic);
    ASSERT_EQ(collider->segments.size(), 13u);
    // Three rays for each of the four sides plus SNAP make thirteen. The order inside a group is
    // not uniform: UP and LEFT begin with the centre ray, DOWN with the left one and RIGHT with
    // the bottom one.
    const char* order[13] = {"UP-center",   "UP-left",      "UP-right",   "DOWN-left", "DOWN-center",
                             "DOWN-right",  "LEFT-center",  "LEFT-bottom", "LEFT-top", "RIGHT-bottom",
                             "RIGHT-center", "RIGHT-top",   "SNAP"};
    for (size_t i = 0; i < 13; ++i) EXPECT_EQ(collider->segments[i].name, order[i]);
    // Stored points carry the offset (0, 25).
    const LineSegment* down = collider->FindSegment("DOWN-left");
    // The end is the offset 25 plus the bottom of -110, which gives -85. In the world the offset
    // counts once more, so the ray ends at -85 + 25 = -60 from the translation.
    EXPECT_EQ(down->p0.x, -25.0f);
    EXPECT_EQ(down->p0.y, 25.0f);
    EXPECT_EQ(down->p1.y, -85.0f);
    const LineSegment* left = collider->FindSegment("LEFT-top");
    // A side ray starts at the opposite edge and spans the whole box, from 50 to -50 here, so a
    // line anywhere inside the width is still found.
    EXPECT_EQ(left->p0.x, 50.0f);
    EXPECT_EQ(left->p1.x, -50.0f);
    EXPECT_EQ(left->p1.y, 110.0f);
    const LineSegment* snap = collider->FindSegment("SNAP");
    // Both ends lie 55 below those of the DOWN rays: 25 - 55 = -30 and -85 - 55 = -140.
    EXPECT_EQ(snap->p0.y, -30.0f);
    EXPECT_EQ(snap->p1.y, -140.0f);
    EXPECT_FALSE(rays->armed);
}

TEST_F(RaycastsTest, StandingOnAFlatLineHitsGroundAndSnapAndSettles) {
    rays = nullptr;
    Setup({0, 50}, {kFloor});
    // Keeps the built-in response off, so the mover stays at 50 and the corrections can be read
    // before anything acts on them.
    rays->externalResolve = true;
    Updates();
    EXPECT_TRUE(rays->downHit);
    EXPECT_FLOAT_EQ(rays->downCorrection, 10.0f);  // the ray ends 10 below the line
    EXPECT_TRUE(rays->snapHit);
    // Equal to the DOWN correction although the SNAP ray reaches 55 deeper, so this value is not
    // the distance from the SNAP ray's own end to the line.
    EXPECT_FLOAT_EQ(rays->snapCorrection, 10.0f);
    ASSERT_NE(rays->downLine, nullptr);
    EXPECT_EQ(rays->downLine->angleDegrees, 0.0f);
    EXPECT_FALSE(rays->upHit || rays->leftHit || rays->rightHit);
    world.EndTick();

    // The built-in response lifts it onto the line and stops it there.
    rays->externalResolve = false;
    physics->velocity = {100, -50};
    world.Frame(kStep);
    EXPECT_FLOAT_EQ(transform->translation.y, 60.0f);
    EXPECT_EQ(physics->velocity.y, 0.0f);
    EXPECT_LT(physics->velocity.x, 100.0f);  // friction
    // Further frames must not shift it: at 60 the DOWN rays end exactly on the line, and the
    // correction is zero from then on.
    for (int i = 0; i < 5; ++i) world.Frame(kStep);
    EXPECT_FLOAT_EQ(transform->translation.y, 60.0f);
}

TEST_F(RaycastsTest, ResultsAreClearedByEveryTickEnd) {
    // The wall at x 40 lies inside the reach of the RIGHT rays, which end at 50, so one update
    // fills both the ground and the side results.
    Setup({0, 50}, {kFloor, LineSegment({40, -200}, {40, 200})});
    rays->externalResolve = true;
    Updates();
    ASSERT_TRUE(rays->downHit);
    ASSERT_TRUE(rays->rightHit);
    // The angle is the one value expected to outlive the tick, so it is saved here for comparison
    // with the one after EndTick.
    const float angle = rays->lineAngle;
    world.EndTick();
    EXPECT_FALSE(rays->leftHit || rays->rightHit || rays->upHit || rays->downHit || rays->snapHit || rays->sideContact);
    EXPECT_EQ(rays->downCorrection + rays->snapCorrection + rays->rightCorrection, 0.0f);
    EXPECT_EQ(rays->downLine, nullptr);
    EXPECT_EQ(rays->rightLine, nullptr);
    EXPECT_EQ(rays->lineAngle, angle);
}

TEST_F(RaycastsTest, EachProbeGroupAnswersItsLines) {
    struct Case {
        const char* what;
        LineSegment line;
        bool wallContact;
        // The side flag is stricter than left and right. The low wall spans y -50 to -20 and meets
        // only the ray at -35: that sets leftHit but not sideContact, and with wallContact on, the
        // hit is dropped altogether.
        bool left, right, up, down, side;
        float correction;  // of the side that hit
    };
    // Mover at (0, 0), box -85..85: ray origin (0, 25); LEFT/RIGHT rays at y 135, 50, -35; UP
    // rays end at 185. The largest correction of the three rays wins.
    const Case cases[] = {
        {"ceiling", LineSegment({100, 80}, {-100, 80}), false, false, false, true, false, false, -105.0f},
        {"underside slope", Kind(LineSegment({100, 90}, {-100, 70}), 33), false, false, false, true, false, false, -107.5f},
        {"wall on the left", LineSegment({-40, 200}, {-40, -100}), false, true, false, false, false, true, 10.0f},
        {"wall on the right", LineSegment({30, -100}, {30, 200}), false, false, true, false, false, true, -20.0f},
        {"low wall, no wall contact", LineSegment({-40, -20}, {-40, -50}), false, true, false, false, false, false, 10.0f},
        {"low wall with wall contact", LineSegment({-40, -20}, {-40, -50}), true, false, false, false, false, false, 0.0f},
    };
    for (const Case& c : cases) {
        PhysicsWorld fresh;
        GameObject* object = fresh.Mover(0, 0);
        fresh.Lines({c.line});
        fresh.Start();
        auto* r = object->Get<BehaviorRaycasts>();
        r->externalResolve = true;
        r->wallContact = c.wallContact;
        fresh.UpdateAll(kStep);
        EXPECT_EQ(r->leftHit, c.left) << c.what;
        EXPECT_EQ(r->rightHit, c.right) << c.what;
        EXPECT_EQ(r->upHit, c.up) << c.what;
        EXPECT_EQ(r->downHit, c.down) << c.what;
        EXPECT_EQ(r->sideContact, c.side) << c.what;
        // A correction is the line's position minus the ray's end. The ceiling gives 80 - 185 =
        // -105, the left wall -40 + 50 = 10 and the right wall 30 - 50 = -20. The slope is at 77.5
        // above the ray at x -25, so 77.5 - 185 = -107.5 beats the -105 of the centre ray.
        const float correction = c.left ? r->leftCorrection : c.right ? r->rightCorrection : c.up ? r->upCorrection : 0.0f;
        EXPECT_FLOAT_EQ(correction, c.correction) << c.what;
    }
}

TEST_F(RaycastsTest, RailsCountOnlyWhileLatched) {
    for (bool latched : {false, true}) {
        PhysicsWorld fresh;
        GameObject* object = fresh.Mover(0, 50);
        fresh.Lines({Kind(kFloor, LineSegment::OneWay | LineSegment::Rail)});
        fresh.Start();
        auto* r = object->Get<BehaviorRaycasts>();
        r->externalResolve = true;
        r->railLatch = latched;
        // This update does two jobs: it probes the rail from a standstill, and it arms the sweep
        // needed for the fall below.
        fresh.UpdateAll(kStep);
        EXPECT_EQ(r->downHit, latched);
        EXPECT_EQ(r->snapHit, latched);
        fresh.EndTick();

        // The sweep: a fall through the rail from 300 to -700.
        object->Get<Physics>()->velocity = {0, -60000};
        fresh.UpdateAll(kStep);
        const float y = object->Get<Transform>()->translation.y;
        if (latched) {
            // The sweep puts the mover on the rail even though externalResolve is set; that switch
            // holds back only the response to the rays.
            EXPECT_FLOAT_EQ(y, 60.0f);  // the feet on the rail
        } else {
            // Unlatched, the rail does not exist for the sweep either, so the whole step of 60000
            // / 60 = 1000 units is carried out.
            EXPECT_FLOAT_EQ(y, 50.0f - 1000.0f);
        }
    }
}

TEST_F(RaycastsTest, TheSweepCrossesOneWayLinesUpwardsAndLandsOnThemDownwards) {
    struct Case {
        const char* what;
        float from, velocity;
        int kind;
        // A landing is told by both values: the translation ends 60 above the line and the
        // vertical speed is 0. A crossing keeps the full 1000 units, from -500 to 500, and the
        // speed.
        float expectedY, expectedVy;
    };
    const Case cases[] = {
        {"one-way, moving up", -500, 60000, LineSegment::OneWay, 500, 60000},
        {"one-way, falling", 500, -60000, LineSegment::OneWay, 60, 0},
        {"solid floor, falling", 500, -60000, LineSegment::NonVertical, 60, 0},
        {"pass-right floor, falling", 500, -60000, LineSegment::PassRight | 1, 60, 0},
    };
    for (const Case& c : cases) {
        PhysicsWorld fresh;
        GameObject* object = fresh.Mover(0, c.from);
        fresh.Lines({Kind(kFloor, c.kind)});
        fresh.Start();
        fresh.Frame(kStep);  // the first update only arms the sweep
        auto* p = object->Get<Physics>();
        p->velocity = {0, c.velocity};
        fresh.UpdateAll(kStep);
        EXPECT_FLOAT_EQ(object->Get<Transform>()->translation.y, c.expectedY) << c.what;
        EXPECT_FLOAT_EQ(p->velocity.y, c.expectedVy) << c.what;
    }
}

TEST_F(RaycastsTest, AFastFallAcrossAFloorEndsRestingOnIt) {
    Setup({200, 400}, {kFloor});
    world.Frame(kStep);
    physics->velocity = {60, -90000};  // 1500 units in one step: far past the line
    world.UpdateAll(kStep);
    // The feet (the DOWN rays' end, 60 below the translation) on the line.
    EXPECT_FLOAT_EQ(transform->translation.y - 60.0f, 0.0f);
    EXPECT_EQ(physics->velocity.y, 0.0f);
    // The landing takes away only the vertical speed. No ground friction has acted in this update,
    // so the 60 along the floor is intact.
    EXPECT_FLOAT_EQ(physics->velocity.x, 60.0f);
}

// A fast fall swept onto a floor stands exactly where the rays hold the same mover after a
// slow landing, whatever the collider's and the rays' offsets; nothing moves it the frame after.
TEST_F(RaycastsTest, AFloorSweepRestsTheFeetWhereTheRaysWould) {
    struct Case {
        const char* what;
        // The feet depend on the rays alone, not on the box. In the package's layout they are 32
        // below the translation while the box reaches down to 48, so a sweep that rested the box
        // would stop at 48 instead of 32.
        float colliderOffsetY, raysOffsetY, raysBottom, boxHeight;
    };
    const Case cases[] = {
        {"default rays, centred box", 0.0f, 25.0f, -110.0f, 170.0f},
        {"the skater's layout", -28.0f, 5.0f, -110.0f, 300.0f},
        {"the package's layout", 0.0f, 0.0f, -32.0f, 96.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float rest[2] = {0.0f, 0.0f};
        for (int fast = 0; fast < 2; ++fast) {
            PhysicsWorld fresh;
            // The slow run starts low enough to get down in its 120 frames; the fast one starts at
            // 600, where one step of 1500 units carries it far past the floor.
            GameObject* object = fresh.Make("Mover", 0.0f, fast ? 600.0f : 100.0f, 1);
            auto* p = fresh.Attach(object, new Physics());
            fresh.Shape(object, Collider::Box, 100.0f, c.boxHeight)->offset = {0.0f, c.colliderOffsetY};
            auto* r = fresh.Attach(object, new BehaviorRaycasts());
            r->offset = {0.0f, c.raysOffsetY};
            r->bottom = c.raysBottom;
            fresh.Lines({kFloor});
            fresh.Start();
            fresh.Frame(kStep);  // arms the sweep
            if (fast) {
                p->velocity = {0.0f, -90000.0f};
                fresh.Frame(kStep);
            } else {
                // Lowered onto the floor slowly, the built-in response settles the feet.
                for (int i = 0; i < 120; ++i) {
                    // Set again in each frame because the landing response zeroes it. At 2 units a
                    // frame the 120 frames allow 240 units, more than the fall from 100 needs.
                    p->velocity = {0.0f, -120.0f};
                    fresh.Frame(kStep);
                }
            }
            const float y = object->Get<Transform>()->translation.y;
            // Still, the next frame's rays find nothing to correct.
            p->velocity = {0.0f, 0.0f};
            fresh.UpdateAll(kStep);
            EXPECT_TRUE(r->snapHit);
            // A wrong resting height would show up here as a leftover correction, which the
            // response would turn into a visible jump in the frame after the landing.
            EXPECT_NEAR(r->downCorrection, 0.0f, 0.01f);
            EXPECT_NEAR(object->Get<Transform>()->translation.y, y, 0.01f);
            rest[fast] = y;
        }
        EXPECT_NEAR(rest[1], rest[0], 0.01f) << "slow landing at " << rest[0] << ", swept to " << rest[1];
    }
}

TEST_F(RaycastsTest, SlowMovesAreNotSweptAndClonesStartDisarmed) {
    // The path of the ray origin (y 425 to 416) crosses the line, but 9 units is slow.
    Setup({0, 400}, {LineSegment({-500, 420}, {500, 420})});
    // At y 400 the DOWN rays run from 425 to 340 and cross the line at 420 as well. Without this
    // switch the response could move the mover before the slow step is measured.
    rays->externalResolve = true;
    world.Frame(kStep);
    ASSERT_TRUE(rays->armed);
    // The squared length of the step is held against the width: 9 x 9 = 81 stays below 100, so
    // this step is not swept and the mover goes from 400 to 391.
    physics->velocity = {0, -9 * 60};  // 81 < the width 100
    world.UpdateAll(kStep);
    EXPECT_FLOAT_EQ(transform->translation.y, 391.0f);
    std::unique_ptr<Component> copy(rays->Clone());
    // The clone keeps its settings but has to be armed by an update of its own.
    EXPECT_FALSE(static_cast<BehaviorRaycasts*>(copy.get())->armed);
    EXPECT_TRUE(static_cast<BehaviorRaycasts*>(copy.get())->externalResolve);
}

TEST_F(RaycastsTest, SettingsAreReadFromTheArchetype) {
    JsonDocument document;
    document.Parse(R"({"Offset": [1, 2], "Spread": [10, 20], "Width": 30, "Top": 40, "Bottom": -50,
                       "VerticalGap": 5, "SnapVectorTop": 6, "SnapVectorBottom": 7, "RotateOnSlopes": true,
                       "DebugCorrectionX": 8})");
    BehaviorRaycasts read;
    read.Read(document);
    EXPECT_EQ(read.offset.y, 2.0f);
    EXPECT_EQ(read.spread.y, 20.0f);
    EXPECT_EQ(read.width, 30.0f);
    EXPECT_EQ(read.bottom, -50.0f);
    EXPECT_EQ(read.snapVectorBottom, 7.0f);
    EXPECT_TRUE(read.rotateOnSlopes);
    EXPECT_EQ(read.debugCorrection.x, 8.0f);
    // DebugCorrectionY is not in the document, so the field keeps its default of 25; a missing key
    // does not reset a setting to 0.
    EXPECT_EQ(read.debugCorrection.y, 25.0f);
}

}  // namespace

namespace {

TEST_F(RaycastsTest, TheStateReportKeepsTheResultsTheFrameEndedWith) {
    Setup({0, 50}, {kFloor});
    rays->externalResolve = true;
    rays->railLatch = true;
    world.Frame(kStep);
    JsonDocument document;
    document.SetObject();
    // Frame has already ended the tick, so the report has to come from values kept aside before
    // the clearing, not from the live fields.
    ASSERT_TRUE(rays->ReportState(document, document.GetAllocator()));
    EXPECT_TRUE(document["downHit"].GetBool());
    EXPECT_TRUE(document["snapHit"].GetBool());
    EXPECT_FALSE(document["leftHit"].GetBool());
    EXPECT_DOUBLE_EQ(document["downCorrection"].GetDouble(), 10.0);
    EXPECT_DOUBLE_EQ(document["lineAngle"].GetDouble(), 0.0);
    EXPECT_TRUE(document["railLatch"].GetBool());
    EXPECT_TRUE(document["externalResolve"].GetBool());
    EXPECT_TRUE(document["armed"].GetBool());
    EXPECT_FALSE(rays->downHit);  // the live results are already cleared
}

}  // namespace

namespace {

TEST(RaycastsResponse, SlopesSlideFlatGroundStopsSlowMovesAndRotationFollowsTheSlope) {
    struct Case {
        const char* what;
        LineSegment ground;
        float vx;
        bool rotate;
        // The rising slope gives (100 - 25) x 0.8 = 60, the falling one (100 + 25) x 0.8 = 100 and
        // flat ground 100 x 0.8 = 80. A speed of 20 ends at 0, not at 16, because slow moves on
        // flat ground are stopped. The rotation is 45 degrees in radians.
        float expectedVx, expectedRotation;
    };
    // dt 0.1: the slope slide is 25, then friction takes 20 % of what is left.
    const Case cases[] = {
        {"rising slope slows a mover going right", LineSegment({-500, -500}, {500, 500}), 100, false, 60, 0},
        {"falling slope speeds it up", LineSegment({-500, 500}, {500, -500}), 100, false, 100, 0},
        {"flat ground: friction only", LineSegment({-500, 0}, {500, 0}), 100, false, 80, 0},
        {"flat ground: slow moves stop", LineSegment({-500, 0}, {500, 0}), 20, false, 0, 0},
        {"rotation follows the slope", LineSegment({-500, -500}, {500, 500}), 100, true, 60, 0.78539819f},
    };
    for (const Case& c : cases) {
        PhysicsWorld world;
        GameObject* mover = world.Mover(0, 50);
        world.Lines({c.ground});
        world.Start();
        auto* rays = mover->Get<BehaviorRaycasts>();
        rays->rotateOnSlopes = c.rotate;
        auto* physics = mover->Get<Physics>();
        physics->velocity = {c.vx, 0};
        // Starts with a downward acceleration so the test can see that standing on the ground
        // clears it, on slopes as well as on flat ground.
        physics->acceleration = {0, -10};
        world.UpdateAll(0.1f);
        EXPECT_NEAR(physics->velocity.x, c.expectedVx, 0.01f) << c.what;
        EXPECT_EQ(physics->velocity.y, 0.0f) << c.what;
        EXPECT_EQ(physics->acceleration.y, 0.0f) << c.what;
        EXPECT_FLOAT_EQ(mover->Get<Transform>()->rotation, c.expectedRotation) << c.what;
    }
}

TEST(RaycastsResponse, OnlyAPackageInFlightFallsInTheAir) {
    struct FakePackage : Component {
        // The id 36 is what the hook below searches for, so the two have to agree.
        FakePackage() : Component(36) {}
        Component* Clone() const override { return new FakePackage(*this); }
        bool flying = false;
    };
    struct Case {
        bool isPackage, flying;
        float expectedAy;
    };
    const Case cases[] = {{false, true, 0}, {true, false, 0}, {true, true, -1500}};
    // The hook uses the found component without a null check, so it may be called only for an
    // object that carries component 36. The first case has none and depends on that.
    BehaviorRaycasts::packageInFlight = [](const GameObject& object) {
        return static_cast<const FakePackage*>(object.FindComponent(36))->flying;
    };
    for (const Case& c : cases) {
        FakePackage package;  // outlives the world, which never owns it
        PhysicsWorld world;
        GameObject* mover = world.Mover(0, 1000);
        if (c.isPackage) {
            package.owner = mover;
            package.flying = c.flying;
            mover->components.push_back(&package);
        }
        world.Start();
        world.UpdateAll(0.1f);
        EXPECT_EQ(mover->Get<Physics>()->acceleration.y, c.expectedAy) << c.isPackage << c.flying;
        // Removed before the world is torn down, so the mover does not keep a pointer to a
        // component that lives on the stack.
        std::erase(mover->components, &package);
    }
    // The hook is static and shared by all instances. Left in place, it would still be called in
    // later tests of the same process.
    BehaviorRaycasts::packageInFlight = nullptr;
}

}  // namespace
