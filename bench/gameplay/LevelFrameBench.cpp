// The largest street level: its load time (scene file, map, archetypes and art to the end of
// its first frame) and one frame's update of it (every manager of every scene), in
// microseconds, with the player holding D. Run from the repository root under a display:
// bench_level [SCENE] [FRAMES]   (default Scene_LevelTwo, the most objects, 600 frames)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FrameMeasure.h"
#include "GameStartup.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

int main(int argc, char** argv) {
    const std::string scene = argc > 1 ? argv[1] : "Scene_LevelTwo";
    const int frames = argc > 2 ? std::max(10, std::atoi(argv[2])) : 600;
    if (!StartUp()) {
        ShutDown();
        return 1;
    }
    Engine& engine = GetEngine();
    SceneSystem* scenes = engine.Get<SceneSystem>();
    Input* input = engine.Get<Input>();
    if (!scenes || !input) {
        std::fprintf(stderr, "bench_level: the engine did not start\n");
        return 1;
    }
    const float dt = 1.0f / 60.0f;
    ClearScenes(engine, *scenes, dt);

    // Load time: the scene file to the end of the first frame that shows it. Archetypes and art
    // the menus did not use are read here for the first time, as on the way in from the menus.
    const auto loadStart = std::chrono::steady_clock::now();
    scenes->LoadScene(scene);
    engine.RunFrame(dt);
    const auto loadEnd = std::chrono::steady_clock::now();
    if (!scenes->FindScene(scene)) {
        std::fprintf(stderr, "bench_level: %s did not load\n", scene.c_str());
        ShutDown();
        return 1;
    }
    FrameMeasure measure = MeasureFrames(engine, *scenes, *input, frames, dt);
    size_t objects = 0;
    for (const Scene* s : scenes->scenes) objects += s->objects.size();
    std::printf("%s: %zu objects, load to first frame %.1f ms, %d frames each, the player skated %.0f units each run\n",
                scene.c_str(), objects, std::chrono::duration<double, std::milli>(loadEnd - loadStart).count(), frames,
                measure.playerTravel);
    ReportMicros("scene update (all managers)", measure.updates);
    ReportMicros("whole frame (update, draw, present)", measure.frameTimes);
    ShutDown();
    return 0;
}
