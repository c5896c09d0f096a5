// One frame's update of the tutorial scene (every manager of every scene) in microseconds,
// with the player holding D so that movement, raycasts and the camera all work.
// Run from the repository root under a display: bench_gameplay [FRAMES]
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "FrameMeasure.h"
#include "GameStartup.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
    if (!StartUp()) {
        std::fprintf(stderr, "bench_gameplay: the game did not start\n");
        ShutDown();
        return 1;
    }
    Engine& engine = GetEngine();
    SceneSystem* scenes = engine.Get<SceneSystem>();
    Input* input = engine.Get<Input>();
    if (!scenes || !input) {
        std::fprintf(stderr, "bench_gameplay: the engine did not start\n");
        return 1;
    }
    const float dt = 1.0f / 60.0f;
    // The game starts on its menus; the tutorial replaces them and settles.
    ClearScenes(engine, *scenes, dt);
    scenes->LoadScene("Scene_Tutorial");
    for (int i = 0; i < 5; ++i) engine.RunFrame(dt);
    if (!scenes->FindScene("Scene_Tutorial")) {
        std::fprintf(stderr, "bench_gameplay: Scene_Tutorial did not load\n");
        ShutDown();
        return 1;
    }
    FrameMeasure measure = MeasureFrames(engine, *scenes, *input, frames, dt);
    size_t objects = 0;
    for (const Scene* scene : scenes->scenes) objects += scene->objects.size();
    std::printf("tutorial scene: %zu objects, %d frames each, the player skated %.0f units each run\n", objects, frames,
                measure.playerTravel);
    ReportMicros("scene update (all managers)", measure.updates);
    ReportMicros("whole frame (update, draw, present)", measure.frameTimes);
    ShutDown();
    return 0;
}
