// What one more delivery point costs in memory once the first is loaded: the archetype, its
// skeleton and its cued "deliver" sound are read for the first; each clone after it makes its
// own audio source, whose sounds share the decoded file and its cued stretches. Prints resident
// memory and heap in use per point. Run from the repository root under a display:
// bench_delivery_points [POINTS]   (default 400)
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BenchCheck.h"
#include "GameStartup.h"
#include "audio/AudioSource.h"
#include "audio/Sound.h"
#include "engine/Engine.h"
#include "mixer/Mixer.h"
#include "objects/GameObject.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

namespace {

constexpr const char* kBench = "bench_delivery_points";

double ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

double HeapKb() { return static_cast<double>(mallinfo2().uordblks) / 1024.0; }

// The point's cued sound: loaded, with its variants.
int CuedVariants(const GameObject& point) {
    const AudioSource* source = point.Get<AudioSource>();
    if (!source) return -1;
    for (const auto& sound : source->sounds) {
        int count = 0;
        if (sound && sound->fmodSound && sound->fmodSound->getNumSubSounds(&count) == tarn::mix::OK && count >= 2)
            return count;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int points = argc > 1 ? std::max(10, std::atoi(argv[1])) : 400;
    if (!StartUp()) {
        ShutDown();
        return 1;
    }
    Engine& engine = GetEngine();
    SceneSystem* scenes = engine.Get<SceneSystem>();
    RequireWork(scenes != nullptr, kBench, "the engine did not start");
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 5; ++i) engine.RunFrame(dt);
    Scene* scene = scenes->CurrentScene();
    RequireWork(scene != nullptr, kBench, "no scene to put the points in");

    GameObject* first = scenes->CreateObjectIn(*scene, "DeliveryPoint");
    RequireWork(first != nullptr, kBench, "the delivery point archetype did not load");
    engine.RunFrame(dt);
    const int variants = CuedVariants(*first);
    RequireWork(variants >= 2, kBench, "the first point's deliver sound has no cued variants");
    malloc_trim(0);
    const double residentBefore = ResidentKb();
    const double heapBefore = HeapKb();

    std::vector<GameObject*> made;
    for (int i = 0; i < points; ++i) made.push_back(scenes->CreateObjectIn(*scene, "DeliveryPoint"));
    engine.RunFrame(dt);
    malloc_trim(0);
    const double residentAfter = ResidentKb();
    const double heapAfter = HeapKb();
    for (const GameObject* point : made) {
        RequireWork(point != nullptr && CuedVariants(*point) == variants, kBench,
                    "a point did not load its deliver sound with every variant");
    }
    std::printf("%d delivery points beyond the first (each with %d cued variants):\n", points, variants);
    std::printf("  resident memory  %8.1f KB per point (%.1f MB in all)\n", (residentAfter - residentBefore) / points,
                (residentAfter - residentBefore) / 1024.0);
    std::printf("  heap in use      %8.1f KB per point\n", (heapAfter - heapBefore) / points);
    ShutDown();
    return 0;
}
