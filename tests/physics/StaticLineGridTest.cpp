/*
 * Checks that leaving out far-away lines changes nothing in the physics. One test drives the same
 * movers through the same lines twice, once against every static line and once through the broad
 * phase, logs handler calls and positions as one list of records per run, and looks for the first
 * record that differs. The other builds a grid directly from a world's static colliders and holds
 * its answers against a plain bounds comparison. Fixed seeds and velocities computed from the
 * frame number keep the input of both sides identical.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

#include "physics/PhysicsWorld.h"
#include "physics/StaticLineGrid.h"
#include "physics/TileMap.h"
#include "physics/VectorMath.h"

namespace {

// One handler call, or one mover's place after a frame.
struct Record {
    int frame;
    int self;
    // Minus one marks a position record. Handler calls store the id of the object that was met,
    // and Collisions tells the two kinds apart by the sign.
    int other;
    float x, y, vx, vy;
    // Floats are compared exactly, so even the smallest drift between two runs counts as a
    // difference.
    bool operator==(const Record& o) const {
        return std::tie(frame, self, other, x, y, vx, vy) == std::tie(o.frame, o.self, o.other, o.x, o.y, o.vx, o.vy);
    }
};

struct Start {
    float x, y;
};

// Runs boxes with raycasts through `lines` for `frames` frames, steering them by a fixed
// pattern (fast enough for the sweep), and records every collision call and every position.
std::vector<Record> RunMovers(const std::vector<LineSegment>& lines, const std::vector<Start>& starts, int frames,
                        bool broadPhase) {
    PhysicsWorld world;
    std::vector<GameObject*> movers;
    for (const Start& start : starts) movers.push_back(world.Mover(start.x, start.y, 1));
    // A static box and circle among the lines: ungridded colliders are still met.
    world.Shape(world.Make("Crate", starts[0].x + 300.0f, starts[0].y), Collider::Box, 120.0f, 120.0f);
    world.Shape(world.Make("Ball", starts[0].x - 300.0f, starts[0].y), Collider::Circle, 0.0f, 0.0f, 60.0f);
    world.Lines(lines);
    world.Colliders().broadPhase = broadPhase;
    world.Start();
    std::vector<Record> records;
    // Declared outside the loop because the handlers capture it by reference and stamp each call
    // with the frame being run.
    int frame = 0;
    for (GameObject* mover : movers) {
        mover->Get<Collider>()->collisionHandlers.push_back([&](GameObject* self, GameObject* other) {
            records.push_back({frame, self->id, other->id, 0, 0, 0, 0});
        });
    }
    for (frame = 0; frame < frames; ++frame) {
        for (size_t m = 0; m < movers.size(); ++m) {
            const float phase = static_cast<float>(frame) * 0.05f + static_cast<float>(m);
            Physics* physics = movers[m]->Get<Physics>();
            // The velocity is set anew each frame, so only the position carries a collision's
            // effect onward. The sideways peak is 400, 900 or 1400 units a second by mover index;
            // 1400 is about 23 units in one step. The vertical speed runs from -1200 to 600, which
            // pulls the movers downwards overall.
            physics->velocity = {std::sin(phase) * (400.0f + 500.0f * static_cast<float>(m % 3)),
                                 std::cos(phase * 1.3f) * 900.0f - 300.0f};
        }
        world.Frame(1.0f / 60.0f);
        for (GameObject* mover : movers) {
            const Transform* t = mover->Get<Transform>();
            const Physics* p = mover->Get<Physics>();
            records.push_back({frame, mover->id, -1, t->translation.x, t->translation.y, p->velocity.x, p->velocity.y});
        }
    }
    return records;
}

size_t Collisions(const std::vector<Record>& records) {
    size_t count = 0;
    for (const Record& r : records) count += r.other >= 0 ? 1 : 0;
    return count;
}

// A generated level: floors, walls, slopes and rails of a 128-unit tile grid.
std::vector<LineSegment> LargeLevel(int tiles) {
    std::mt19937 random(99);
    std::uniform_int_distribution<int> pick(0, 9);
    std::vector<LineSegment> lines;
    const int columns = 200;
    for (int i = 0; i < tiles; ++i) {
        const float x = static_cast<float>(i % columns) * 128.0f;
        const float y = static_cast<float>(i / columns) * 128.0f;
        // Values 0 to 2 give a floor, 3 to 7 one other shape each, and 8 and 9 leave the cell
        // empty.
        const int kind = pick(random);
        if (kind < 3) lines.emplace_back(Vec2{x - 64, y + 64}, Vec2{x + 64, y + 64}, "LineMap");
        if (kind == 3) lines.emplace_back(Vec2{x + 64, y + 64}, Vec2{x + 64, y - 64}, "LineMap");
        if (kind == 4) lines.emplace_back(Vec2{x - 64, y - 64}, Vec2{x - 64, y + 64}, "LineMap");
        if (kind == 5) lines.emplace_back(Vec2{x - 64, y - 64}, Vec2{x + 64, y + 64}, "LineMap");
        if (kind == 6) lines.emplace_back(Vec2{x - 64, y + 64}, Vec2{x + 64, y - 64}, "LineMap");
        if (kind == 7) {
            LineSegment rail(Vec2{x - 64, y}, Vec2{x + 64, y}, "LineMap");
            rail.kind = LineSegment::OneWay | LineSegment::Rail;
            lines.push_back(rail);
        }
    }
    // A border and one long line across everything.
    const float w = columns * 128.0f, h = static_cast<float>(tiles / columns) * 128.0f;
    lines.emplace_back(Vec2{-64, -64}, Vec2{w, -64}, "LineMapBoundary");
    lines.emplace_back(Vec2{-64, h}, Vec2{-64, -64}, "LineMapBoundary");
    lines.emplace_back(Vec2{-64, h * 0.5f}, Vec2{w, h * 0.5f + 3.0f}, "LineMap");
    return lines;
}

}  // namespace

TEST(StaticLineGrid, EveryCollisionAndPositionMatchesTestingEveryLine) {
    const TileMap tutorial("Level_Tutorial");
    ASSERT_GT(tutorial.width, 0);
    struct Case {
        const char* name;
        std::vector<LineSegment> lines;
        std::vector<Start> starts;
        int frames;
    };
    const Case cases[] = {
        {"tutorial", tutorial.BuildLines(), {{1000, 600}, {1500, 600}, {3000, 900}, {6000, 400}}, 600},
        {"generated", LargeLevel(40000), {{640, 300}, {5000, 6000}, {12800, 12000}, {20000, 3000}}, 150},
    };
    for (const Case& c : cases) {
        const std::vector<Record> every = RunMovers(c.lines, c.starts, c.frames, false);
        const std::vector<Record> near = RunMovers(c.lines, c.starts, c.frames, true);
        // Two runs that never touched anything would match as well, so each case must average more
        // than one collision a frame.
        EXPECT_GT(Collisions(every), static_cast<size_t>(c.frames)) << c.name;
        ASSERT_EQ(near.size(), every.size()) << c.name;
        // The list size stands for "no difference". The loop stops at the first mismatch, so one
        // early divergence gives one failure instead of one for each later record.
        size_t first = every.size();
        for (size_t i = 0; i < every.size() && first == every.size(); ++i) {
            if (!(near[i] == every[i])) first = i;
        }
        EXPECT_EQ(first, every.size()) << c.name << ": first difference at frame "
                                       << (first < every.size() ? every[first].frame : -1);
    }
}

// Queries against a brute-force bounds test: the grid may answer more, never fewer, and in order.
TEST(StaticLineGrid, QueriesHoldEveryLineWhoseBoundsMeetTheBoxInListOrder) {
    PhysicsWorld world;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-3000.0f, 9000.0f), reach(-700.0f, 700.0f);
    std::vector<LineSegment> lines;
    for (int i = 0; i < 3000; ++i) {
        const Vec2 a{place(random), place(random)};
        lines.emplace_back(a, Vec2{a.x + reach(random), a.y + reach(random)}, "LineMap");
    }
    lines.emplace_back(Vec2{256.0f, 0.0f}, Vec2{512.0f, 0.0f}, "LineMap");  // on cell borders
    world.Lines(lines);
    world.Shape(world.Make("Crate", 10.0f, 10.0f), Collider::Box, 50.0f, 50.0f);
    const std::vector<Collider*>& statics = world.Colliders().staticColliders;
    StaticLineGrid grid;
    grid.Build(statics);
    // If no line were gridded, an answer listing every collider would pass all the checks below.
    EXPECT_EQ(grid.GriddedCount() > 0, true);

    struct Box {
        float minX, minY, maxX, maxY;
        // Only list positions above this one are wanted; -1 asks for the whole list, and 1500
        // starts at 1501.
        long after;
    };
    // The second and last boxes reach the two ends of the border line at x 256 and 512. The third
    // lies beyond every line, since none goes below -3700, and so needs only the crate.
    const Box boxes[] = {{0, 0, 10, 10, -1},          {255.5f, -1, 256.0f, 0, -1}, {-5000, -5000, -4000, -4000, -1},
                         {-3000, -3000, 9000, 9000, -1}, {100, 100, 900, 300, 1500}, {511.9f, 0, 600, 0, -1}};
    for (const Box& box : boxes) {
        std::vector<uint32_t> answer;
        grid.Query(box.minX, box.minY, box.maxX, box.maxY, box.after, answer);
        // Order comes first: the duplicate check looks at neighbours only, and the binary search
        // further down needs a sorted range.
        EXPECT_TRUE(std::is_sorted(answer.begin(), answer.end()));
        EXPECT_EQ(std::adjacent_find(answer.begin(), answer.end()), answer.end());
        for (size_t s = static_cast<size_t>(box.after + 1); s < statics.size(); ++s) {
            const Collider& c = *statics[s];
            bool meets = c.shape != Collider::Line;  // ungridded: always a candidate
            if (!meets) {
                const Vec2 at = c.WorldPosition();
                const Vec2 a = c.segments[0].p0 + at, b = c.segments[0].p1 + at;
                // The comparisons are inclusive, so a line that merely touches the box must be in
                // the answer.
                meets = std::min(a.x, b.x) <= box.maxX && std::max(a.x, b.x) >= box.minX &&
                        std::min(a.y, b.y) <= box.maxY && std::max(a.y, b.y) >= box.minY;
            }
            if (meets) {
                EXPECT_TRUE(std::binary_search(answer.begin(), answer.end(), static_cast<uint32_t>(s)))
                    << "line " << s << " missing for box " << box.minX << ", " << box.minY;
            }
        }
        for (const uint32_t s : answer) EXPECT_GT(static_cast<long>(s), box.after);
    }
}
