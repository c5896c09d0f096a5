#pragma once
// What the gameplay benchmarks share: a run of frames with the player holding D, timed two ways,
// and the summary line of a set of times.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

struct FrameMeasure {
    std::vector<double> updates;     // the scene update alone (every manager of every scene), in us
    std::vector<double> frameTimes;  // the whole frame as the game runs it, drawing and presenting
};

// Lets the boot scene hand over and the menus settle, then replaces every scene with nothing.
inline void ClearScenes(Engine& engine, SceneSystem& scenes, float dt) {
    for (int i = 0; i < 5; ++i) engine.RunFrame(dt);
    std::vector<std::string> loaded;
    for (const Scene* scene : scenes.scenes) loaded.push_back(scene->name);
    for (const std::string& name : loaded) scenes.UnloadScene(name);
    engine.RunFrame(dt);
}

// `frames` scene updates, each followed by the scene draw (it keeps the per-frame resets, such as
// raycast results, as in the game), then `frames` whole engine frames; D is held throughout, so
// movement, raycasts and the camera all work.
inline FrameMeasure MeasureFrames(Engine& engine, SceneSystem& scenes, Input& input, int frames, float dt) {
    using Clock = std::chrono::steady_clock;
    const auto micros = [](Clock::time_point start, Clock::time_point end) {
        return std::chrono::duration<double, std::micro>(end - start).count();
    };
    FrameMeasure measure;
    measure.updates.reserve(static_cast<size_t>(frames));
    measure.frameTimes.reserve(static_cast<size_t>(frames));
    input.OnKeyAction(GLFW_KEY_D, GLFW_PRESS);
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        scenes.Update(dt);
        measure.updates.push_back(micros(start, Clock::now()));
        scenes.Draw();
    }
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        engine.RunFrame(dt);
        measure.frameTimes.push_back(micros(start, Clock::now()));
    }
    input.OnKeyAction(GLFW_KEY_D, GLFW_RELEASE);
    return measure;
}

inline void ReportMicros(const char* what, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    double sum = 0.0;
    for (double m : micros) sum += m;
    std::printf("  %s: mean %.1f us, median %.1f us, 95th percentile %.1f us, max %.1f us\n", what,
                sum / static_cast<double>(micros.size()), micros[micros.size() / 2], micros[micros.size() * 95 / 100],
                micros.back());
}
