// CPU time per display frame at a 240 Hz display step in Level Three, with the player holding D,
// and the worst frame; with BENCH_BASELINE naming the same benchmark built from an older tree,
// both run alternately in the same sitting. The frames are whole engine frames, headless (the
// draw list is built, nothing is rasterised), timed on the main thread's CPU clock.
// Run from the repository root under a display:
//   bench_frame_rate [FRAMES] [ROUNDS]   (default 2400 frames, ten seconds at 240 Hz; 3 rounds)
// The source builds against trees with and without the fixed tick, so an older tree can build it
// as it is.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BenchCheck.h"
#include "GameStartup.h"
#include "engine/Engine.h"
#include "engine/IInputDevice.h"
#include "engine/Input.h"
#include "engine/Window.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"
#if __has_include("engine/InputSnapshot.h")
#include "engine/InputSnapshot.h"
#define FRAME_RATE_BENCH_TICKS 1
#endif

namespace {

constexpr int kKeyD = 68;

// D held, the cursor still.
class HeldD : public IInputDevice {
public:
#if defined(FRAME_RATE_BENCH_TICKS)
    void NextTick(InputSnapshot& tick) override {
        tick.edges.clear();
        tick.keysDown.reset();
        tick.keysDown.set(kKeyD);
    }
#else
    bool IsKeyDown(int key) const override { return key == kKeyD; }
    void GetCursor(double& x, double& y) const override { x = y = 0.0; }
#endif
    void GetFramebufferSize(int& width, int& height) const override { width = 1600, height = 900; }
};

double ThreadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

struct Figures {
    double mean = 0, median = 0, p99 = 0, worst = 0, travel = 0;
    long long ticks = -1;
};

Figures Measure(int frames) {
    Figures out;
    if (!StartUp()) {
        ShutDown();
        RequireWork(false, "bench_frame_rate", "the engine did not start");
    }
    Engine& engine = GetEngine();
    SceneSystem* scenes = static_cast<SceneSystem*>(engine.FindSystem("Scene Manager"));
    Input* input = static_cast<Input*>(engine.FindSystem("Input System"));
    Graphics* graphics = static_cast<Graphics*>(engine.FindSystem("Graphics System"));
    RequireWork(scenes && input && graphics, "bench_frame_rate", "the engine has no scenes, input or graphics");
    graphics->headless = true;
    if (Window* window = static_cast<Window*>(engine.FindSystem("Window System"))) window->AssumeFocused(true);
    const float dt = 1.0f / 240.0f;
    for (int i = 0; i < 5; ++i) engine.RunFrame(dt);
    for (Scene* scene : scenes->scenes) scene->unloadRequested = true;
    scenes->LoadScene("Scene_LevelThree");
    for (int i = 0; i < 60; ++i) engine.RunFrame(dt);  // the scene starts and settles
    RequireWork(scenes->FindScene("Scene_LevelThree") != nullptr, "bench_frame_rate", "Level Three did not load");
    const Scene* level = scenes->FindScene("Scene_LevelThree");
    const GameObject* player = level->FindObject("Object_Player");
    const Transform* transform = player ? player->Get<Transform>() : nullptr;
    RequireWork(transform != nullptr, "bench_frame_rate", "Level Three has no player");
    const float startX = transform->translation.x;
    input->SetDevice(std::make_unique<HeldD>());
    input->OnKeyAction(kKeyD, 1);
#if defined(FRAME_RATE_BENCH_TICKS)
    const long long ticksBefore = engine.ticks;
#endif
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double start = ThreadMicros();
        engine.RunFrame(dt);
        micros.push_back(ThreadMicros() - start);
    }
#if defined(FRAME_RATE_BENCH_TICKS)
    out.ticks = engine.ticks - ticksBefore;
#endif
    out.travel = transform->translation.x - startX;
    ShutDown();
    std::sort(micros.begin(), micros.end());
    double sum = 0;
    for (double m : micros) sum += m;
    out.mean = sum / static_cast<double>(micros.size());
    out.median = micros[micros.size() / 2];
    out.p99 = micros[micros.size() * 99 / 100];
    out.worst = micros.back();
    return out;
}

// One measurement in a process of its own (the engine is made once per process).
Figures Child(const std::string& program, int frames) {
    const std::string command = program + " --side " + std::to_string(frames);
    Figures f;
    FILE* pipe = popen(command.c_str(), "r");
    RequireWork(pipe != nullptr, "bench_frame_rate", "could not start a measuring run");
    char line[512];
    bool read = false;
    while (std::fgets(line, sizeof line, pipe)) {
        if (std::sscanf(line, "figures %lf %lf %lf %lf %lf %lld", &f.mean, &f.median, &f.p99, &f.worst, &f.travel,
                        &f.ticks) == 6)
            read = true;
    }
    const int status = pclose(pipe);
    RequireWork(read && status == 0, "bench_frame_rate", ("no figures from " + program).c_str());
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--side") {
        const int frames = std::max(100, std::atoi(argv[2]));
        const Figures f = Measure(frames);
        // Holding D for seconds skates the player far along the street; ticks, where there are
        // any, must be a quarter of the 240 Hz frames.
        RequireWork(f.travel > 1000.0, "bench_frame_rate", "the player did not skate: the frames measured nothing");
#if defined(FRAME_RATE_BENCH_TICKS)
        RequireWork(f.ticks >= frames / 4 - 1 && f.ticks <= frames / 4 + 1, "bench_frame_rate",
                    "the frames did not run a tick every fourth frame");
#endif
        std::printf("figures %.3f %.3f %.3f %.3f %.1f %lld\n", f.mean, f.median, f.p99, f.worst, f.travel, f.ticks);
        return 0;
    }
    const int frames = argc > 1 ? std::max(100, std::atoi(argv[1])) : 2400;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const char* baseline = std::getenv("BENCH_BASELINE");
    const bool withBaseline = baseline && *baseline;
    std::printf("Level Three, D held, %d frames at 240 Hz, CPU time of the main thread per display frame (us)\n", frames);
    std::printf("%-9s %5s %9s %9s %9s %9s %8s %7s\n", "build", "round", "mean", "median", "99th", "worst", "skated", "ticks");
    for (int round = 1; round <= rounds; ++round) {
        const Figures now = Child(argv[0], frames);
        std::printf("%-9s %5d %9.1f %9.1f %9.1f %9.1f %8.0f %7lld\n", "this", round, now.mean, now.median, now.p99, now.worst,
                    now.travel, now.ticks);
        if (withBaseline) {
            const Figures old = Child(baseline, frames);
            std::printf("%-9s %5d %9.1f %9.1f %9.1f %9.1f %8.0f %7s\n", "baseline", round, old.mean, old.median, old.p99,
                        old.worst, old.travel, "-");
        }
    }
    return 0;
}
