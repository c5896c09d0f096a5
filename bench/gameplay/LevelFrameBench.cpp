// The largest street level: its load time (scene file, map, archetypes and art to the end of
// its first frame) and one frame's update of it (every manager of every scene), in
// microseconds, with the player holding D. Run from the repository root under a display:
// bench_level [SCENE] [FRAMES]   (default Scene_LevelTwo, the most objects, 600 frames)
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameStartup.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

namespace {

void Report(const char* what, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    double sum = 0.0;
    for (double m : micros) sum += m;
    std::printf("  %s: mean %.1f us, median %.1f us, 95th percentile %.1f us, max %.1f us\n", what,
                sum / static_cast<double>(micros.size()), micros[micros.size() / 2], micros[micros.size() * 95 / 100],
                micros.back());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string scene = argc > 1 ? argv[1] : "Scene_LevelTwo";
    const int frames = argc > 2 ? std::max(10, std::atoi(argv[2])) : 600;
    if (!StartUp()) {
        ShutDown();
        return 1;
    }
    Engine& engine = GetEngine();
    SceneSystem* scenes = engine.Find<SceneSystem>("Scene Manager");
    Input* input = engine.Find<Input>("Input System");
    if (!scenes || !input) {
        std::fprintf(stderr, "bench_level: the engine did not start\n");
        return 1;
    }
    const float dt = 1.0f / 60.0f;
    // Let the boot scene hand over and the menus settle, then replace everything with the level.
    for (int i = 0; i < 5; ++i) engine.RunFrame(dt);
    std::vector<std::string> loaded;
    for (const Scene* s : scenes->scenes) loaded.push_back(s->name);
    for (const std::string& name : loaded) scenes->UnloadScene(name);
    engine.RunFrame(dt);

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
    input->OnKeyAction(GLFW_KEY_D, GLFW_PRESS);
    std::vector<double> updates, frameTimes;
    updates.reserve(static_cast<size_t>(frames));
    frameTimes.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        scenes->Update(dt);
        const auto end = std::chrono::steady_clock::now();
        updates.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        scenes->Draw();  // keeps the per-frame resets (raycast results) as in the game
    }
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        engine.RunFrame(dt);
        const auto end = std::chrono::steady_clock::now();
        frameTimes.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    input->OnKeyAction(GLFW_KEY_D, GLFW_RELEASE);
    size_t objects = 0;
    for (const Scene* s : scenes->scenes) objects += s->objects.size();
    std::printf("%s: %zu objects, load to first frame %.1f ms, %d frames each\n", scene.c_str(), objects,
                std::chrono::duration<double, std::milli>(loadEnd - loadStart).count(), frames);
    Report("scene update (all managers)", updates);
    Report("whole frame (update, draw, present)", frameTimes);
    ShutDown();
    return 0;
}
