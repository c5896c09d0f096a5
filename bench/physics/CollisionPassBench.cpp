// Microseconds per collider pass with two moving boxes (the player and a package, both with
// raycasts) among N static level lines, plus the tutorial level's own lines.
// Run from the repository root: bench_physics_collision
#include <chrono>
#include <cstdio>
#include <vector>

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

double MicrosecondsPerPass(const std::vector<LineSegment>& lines, Vec2 player, Vec2 package) {
    PhysicsWorld world;
    world.Mover(player.x, player.y, 1);
    world.Mover(package.x, package.y, 3);
    world.Lines(lines);
    world.Start();
    ColliderManager& colliders = world.Colliders();
    IComponentManager* raycasts = world.scene.registry.FindByType(BehaviorRaycasts::TypeNumber);
    const int passes = lines.size() > 10000 ? 2000 : 10000;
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
    std::printf("static lines   us per pass\n");
    for (int count : {1000, 5000, 20000}) {
        std::printf("%12d   %10.2f\n", count, MicrosecondsPerPass(GridLines(count), {640, 50}, {1280, 300}));
    }
    const TileMap tutorial("Level_Tutorial");
    const std::vector<LineSegment> lines = tutorial.BuildLines();
    if (tutorial.width > 0) {
        std::printf("tutorial %4zu   %10.2f\n", lines.size(), MicrosecondsPerPass(lines, {1000, 600}, {1500, 600}));
    }
    return 0;
}
