// One frame's update of the tutorial scene (every manager of every scene) in microseconds,
// with the player holding D so that movement, raycasts and the camera all work.
// Run from the repository root under a display: bench_gameplay [FRAMES]
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "GameStartup.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
    StartUp();
    Engine& engine = GetEngine();
    SceneSystem* scenes = engine.Find<SceneSystem>("Scene Manager");
    Input* input = engine.Find<Input>("Input System");
    if (!scenes || !input) {
        std::fprintf(stderr, "bench_gameplay: the engine did not start\n");
        return 1;
    }
    const float dt = 1.0f / 60.0f;
    // The boot scene hands over to the tutorial; let it start and settle.
    for (int i = 0; i < 5; ++i) engine.RunFrame(dt);
    if (!scenes->FindScene("Scene_Tutorial")) {
        std::fprintf(stderr, "bench_gameplay: Scene_Tutorial did not load\n");
        ShutDown();
        return 1;
    }
    input->OnKeyAction(GLFW_KEY_D, GLFW_PRESS);

    std::vector<double> updates, frameTimes;
    updates.reserve(static_cast<size_t>(frames));
    frameTimes.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        auto start = std::chrono::steady_clock::now();
        scenes->Update(dt);
        auto end = std::chrono::steady_clock::now();
        updates.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        scenes->Draw();  // keeps the per-frame resets (raycast results) as in the game
    }
    // The whole frame as the game runs it (every system, drawing and presenting included).
    for (int i = 0; i < frames; ++i) {
        auto start = std::chrono::steady_clock::now();
        engine.RunFrame(dt);
        auto end = std::chrono::steady_clock::now();
        frameTimes.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    input->OnKeyAction(GLFW_KEY_D, GLFW_RELEASE);
    size_t objects = 0;
    for (const Scene* scene : scenes->scenes) objects += scene->objects.size();
    std::printf("tutorial scene: %zu objects, %d frames each\n", objects, frames);
    auto report = [](const char* what, std::vector<double>& micros) {
        std::sort(micros.begin(), micros.end());
        double sum = 0.0;
        for (double m : micros) sum += m;
        std::printf("  %s: mean %.1f us, median %.1f us, 95th percentile %.1f us, max %.1f us\n", what,
                    sum / static_cast<double>(micros.size()), micros[micros.size() / 2],
                    micros[micros.size() * 95 / 100], micros.back());
    };
    report("scene update (all managers)", updates);
    report("whole frame (update, draw, present)", frameTimes);
    ShutDown();
    return 0;
}
