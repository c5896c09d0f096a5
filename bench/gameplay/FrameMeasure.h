#pragma once
// What the gameplay benchmarks share: a run of frames with the player holding D, timed two ways,
// the check that the player really skated through them, and the summary line of a set of times.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BenchCheck.h"
#include "engine/Engine.h"
#include "engine/IInputDevice.h"
#include "engine/Input.h"
#include "engine/InputSnapshot.h"
#include "engine/Window.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

struct FrameMeasure {
    std::vector<double> updates;     // the scene update alone (every manager of every scene), in us
    std::vector<double> frameTimes;  // the whole frame as the game runs it, drawing and presenting
    float playerTravel = 0.0f;       // how far the player moved to the right over all the frames
};

// Held keys as the benchmark holds them: the window's own keyboard is not pressed by anyone.
class BenchHeldKeys : public IInputDevice {
public:
    explicit BenchHeldKeys(GLFWwindow* window) : window(window) {}
    void NextTick(InputSnapshot& tick) override {
        tick.edges.clear();
        tick.keysDown.reset();
        for (int key : held) tick.keysDown.set(static_cast<size_t>(key));
        tick.cursorX = tick.cursorY = 0.0;
    }
    void GetFramebufferSize(int& width, int& height) const override {
        if (window) glfwGetFramebufferSize(window, &width, &height);
    }
    std::set<int> held;

private:
    GLFWwindow* window;
};

// The player's transform, or null when no scene holds a player with one.
inline Transform* PlayerTransform(const SceneSystem& scenes) {
    for (const Scene* scene : scenes.scenes) {
        const GameObject* player = scene->FindObject("Object_Player");
        if (Transform* transform = player ? player->Get<Transform>() : nullptr) return transform;
    }
    return nullptr;
}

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
    Transform* player = PlayerTransform(scenes);
    RequireWork(player != nullptr, "gameplay benchmark", "the scene has no player");
    const auto home = player->translation;
    // Other windows on the display may take the focus; the benchmark plays on regardless.
    if (Window* window = engine.Get<Window>()) window->AssumeFocused(true);
    auto device = std::make_unique<BenchHeldKeys>(input.window);
    device->held.insert(GLFW_KEY_D);
    input.SetDevice(std::move(device));
    input.OnKeyAction(GLFW_KEY_D, GLFW_PRESS);
    for (int i = 0; i < frames; ++i) {
        // The input system hands the held key to the player before the scenes update, as in a
        // whole frame; it is not part of the scene update's time.
        input.Update(dt);
        const auto start = Clock::now();
        scenes.Update(dt);
        measure.updates.push_back(micros(start, Clock::now()));
        scenes.Draw();
    }
    const float firstTravel = player->translation.x - home.x;
    // Both runs skate the same stretch from the same place.
    player->translation = home;
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        engine.RunFrame(dt);
        measure.frameTimes.push_back(micros(start, Clock::now()));
    }
    input.OnKeyAction(GLFW_KEY_D, GLFW_RELEASE);
    const float secondTravel = player->translation.x - home.x;
    measure.playerTravel = std::min(firstTravel, secondTravel);
    // Holding D this long skates the player well forward in both runs; if not, the frames
    // measured a scene that was not playing.
    RequireWork(firstTravel > 100.0f, "gameplay benchmark", "the player did not move in the scene updates");
    RequireWork(secondTravel > 100.0f, "gameplay benchmark", "the player did not move in the whole frames");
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
