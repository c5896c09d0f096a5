// Microseconds per collider pass with two moving boxes (the player and a package, both with
// raycasts) among N static level lines, plus the tutorial level's own lines; with the broad
// phase and testing every line, side by side, the movers in the same place at every size.
// Run from the repository root: bench_physics_collision. It ends non-zero when the lines or the
// movers are missing from the collider manager or the tutorial map does not load.
#include <chrono>
#include <cstdio>
#include <vector>

#include "BenchCheck.h"
#include "physics/PhysicsWorld.h"
#include "physics/TileMap.h"

namespace {

// Floors and walls on a 128-unit grid, the way a level's lines lie.
std::vector<LineSegment> GridLines(int count) {
    std::vector<LineSegment> lines;
    const int columns = 400;
    for (int i = 0; lines.size() < static_cast<size_t>(count); ++i) {
        const float x = static_cast<float>(i % columns) * 128.0f;
        const float y = static_cast<float>(i / columns) * 256.0f;
        lines.emplace_back(Vec2{x - 64, y}, Vec2{x + 64, y}, "LineMap");
        if (i % 4 == 0 && lines.size() < static_cast<size_t>(count)) {
            lines.emplace_back(Vec2{x + 64, y + 128}, Vec2{x + 64, y}, "LineMap");
        }
    }
    return lines;
}

double MicrosecondsPerPass(const std::vector<LineSegment>& lines, Vec2 player, Vec2 package, bool broadPhase) {
    PhysicsWorld world;
    world.Mover(player.x, player.y, 1);
    world.Mover(package.x, package.y, 3);
    world.Lines(lines);
    world.Start();
    ColliderManager& colliders = world.Colliders();
    colliders.broadPhase = broadPhase;
    size_t statics = 0;
    for (const Collider* collider : colliders.staticColliders) statics += collider != nullptr;
    RequireWork(statics == lines.size(), "bench_physics_collision", "not every line became a static collider");
    RequireWork(colliders.dynamicColliders.size() == 2, "bench_physics_collision", "the two movers have no colliders");
    IComponentManager* raycasts = world.scene.registry.FindByType(BehaviorRaycasts::TypeNumber);
    const int passes = !broadPhase && lines.size() > 10000 ? 300 : 5000;
    for (int i = 0; i < 100; ++i) colliders.Update(1.0f / 60.0f);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < passes; ++i) {
        colliders.Update(1.0f / 60.0f);
        raycasts->Draw();  // the results are cleared every frame
    }
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / passes;
}

}  // namespace

int main() {
    std::printf("static lines   broad phase us   every line us   ratio to 1 000 (broad phase)\n");
    double first = 0.0;
    for (int count : {1000, 20000, 80000}) {
        const std::vector<LineSegment> lines = GridLines(count);
        const double near = MicrosecondsPerPass(lines, {640, 50}, {1280, 300}, true);
        const double every = MicrosecondsPerPass(lines, {640, 50}, {1280, 300}, false);
        if (first == 0.0) first = near;
        std::printf("%12d   %14.2f   %13.2f   %6.2f\n", count, near, every, near / first);
    }
    const TileMap tutorial("Level_Tutorial");
    const std::vector<LineSegment> lines = tutorial.BuildLines();
    RequireWork(tutorial.width > 0 && !lines.empty(), "bench_physics_collision", "the tutorial map did not load");
    {
        std::printf("tutorial %4zu   %14.2f   %13.2f\n", lines.size(),
                    MicrosecondsPerPass(lines, {1000, 600}, {1500, 600}, true),
                    MicrosecondsPerPass(lines, {1000, 600}, {1500, 600}, false));
    }
    return 0;
}
