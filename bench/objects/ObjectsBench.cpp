// Objects in bulk: each street level's load (scene file, map, archetypes to the end of its first
// frame; the first load also reads its art), the process's resident memory and heap with Level
// Two loaded, and heap allocations per frame while Level Two plays with the player skating and
// its particles running. Run from the repository root under a display:
// bench_objects [RUNS]   (default 5 warm loads per level; medians are printed)
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "../gameplay/FrameMeasure.h"
#include "GameStartup.h"
#include "objects/GameObject.h"
#include "particles/ParticleEmitter.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

namespace {

constexpr const char* kBench = "bench_objects";
std::atomic<long long> allocations{0};

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double HeapMb() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

size_t ObjectCount(const SceneSystem& scenes) {
    size_t count = 0;
    for (const Scene* scene : scenes.scenes) count += scene->objects.size();
    return count;
}

// The particles alive in every emitter of every scene.
size_t LiveParticles(const SceneSystem& scenes) {
    size_t count = 0;
    for (const Scene* scene : scenes.scenes) {
        for (const GameObject* object : scene->objects) {
            if (const auto* emitter = object->Get<ParticleEmitter>()) count += emitter->particles.size();
        }
    }
    return count;
}

struct LoadTime {
    double file = 0.0;   // the scene file read and its objects made
    double total = 0.0;  // to the end of the first frame (every component's Init, the first draw)
    double draw = 0.0;   // the first frame's drawing (every system's Draw, the GL work and present)
};

LoadTime LoadMillis(Engine& engine, SceneSystem& scenes, const std::string& level, float dt) {
    ClearScenes(engine, scenes, dt);
    const auto start = std::chrono::steady_clock::now();
    scenes.LoadScene(level);
    const auto made = std::chrono::steady_clock::now();
    // The engine's frame step by step, to tell the first draw from the rest (the window keeps its
    // size, so the frame's viewport check has nothing to do).
    for (ISystem* system : engine.systems) system->Update(dt);
    const auto updated = std::chrono::steady_clock::now();
    for (ISystem* system : engine.systems) system->Draw();
    const auto end = std::chrono::steady_clock::now();
    RequireWork(scenes.FindScene(level) != nullptr, kBench, "a level did not load");
    RequireWork(ObjectCount(scenes) > 100, kBench, "a level loaded without its objects");
    const auto millis = [](auto from, auto to) { return std::chrono::duration<double, std::milli>(to - from).count(); };
    return {millis(start, made), millis(start, end), millis(updated, end)};
}

}  // namespace

void* operator new(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    if (!StartUp()) {
        ShutDown();
        return 1;
    }
    Engine& engine = GetEngine();
    SceneSystem* scenes = engine.Get<SceneSystem>();
    Input* input = engine.Get<Input>();
    RequireWork(scenes != nullptr && input != nullptr, kBench, "the engine did not start");
    const float dt = 1.0f / 60.0f;

    std::printf("level load to first frame, ms (first load reads its art; median of %d loads after it, and of\n"
                "those the scene file with its objects made, and that plus the first update, before the first draw):\n",
                runs);
    for (const char* level : {"Scene_Tutorial", "Scene_LevelOne", "Scene_LevelTwo", "Scene_LevelThree"}) {
        const double first = LoadMillis(engine, *scenes, level, dt).total;
        const size_t objects = ObjectCount(*scenes);
        std::vector<double> warm, file, ready;
        for (int i = 0; i < runs; ++i) {
            const LoadTime load = LoadMillis(engine, *scenes, level, dt);
            warm.push_back(load.total);
            file.push_back(load.file);
            ready.push_back(load.total - load.draw);
        }
        std::printf("  %-18s %5zu objects  first %7.2f  median %7.2f (objects made %6.2f, first update done %6.2f)\n",
                    level, objects, first, Median(warm), Median(file), Median(ready));
    }

    ClearScenes(engine, *scenes, dt);
    malloc_trim(0);
    const double residentEmpty = ResidentMb();
    const double heapEmpty = HeapMb();
    LoadMillis(engine, *scenes, "Scene_LevelTwo", dt);
    malloc_trim(0);
    const double resident = ResidentMb();
    const double heap = HeapMb();
    std::printf("Scene_LevelTwo loaded: resident %.1f MB (%.1f MB over no scene), heap in use %.2f MB (%.2f MB over no "
                "scene)\n",
                resident, resident - residentEmpty, heap, heap - heapEmpty);

    // Frames of play: the player skates right, its particles and the level's emitters run.
    if (Window* window = engine.Get<Window>()) window->AssumeFocused(true);
    auto device = std::make_unique<BenchHeldKeys>(input->window);
    device->held.insert(GLFW_KEY_D);
    input->SetDevice(std::move(device));
    input->OnKeyAction(GLFW_KEY_D, GLFW_PRESS);
    const Transform* player = PlayerTransform(*scenes);
    RequireWork(player != nullptr, kBench, "Level Two has no player");
    const float home = player->translation.x;
    for (int i = 0; i < 120; ++i) engine.RunFrame(dt);
    const int frames = 300;
    size_t particlesSeen = 0;
    const long long before = allocations.load();
    for (int i = 0; i < frames; ++i) {
        engine.RunFrame(dt);
        particlesSeen = std::max(particlesSeen, LiveParticles(*scenes));
    }
    const long long made = allocations.load() - before;
    RequireWork(player->translation.x - home > 100.0f, kBench, "the player did not skate");
    RequireWork(particlesSeen > 0, kBench, "no particle was alive while the level played");
    std::printf("Scene_LevelTwo playing: %.2f heap allocations per frame over %d frames (up to %zu particles alive)\n",
                static_cast<double>(made) / frames, frames, particlesSeen);
    ShutDown();
    return 0;
}
