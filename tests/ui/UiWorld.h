#pragma once
// A small world for the menu widgets: the event, input and scene systems with a scripted mouse,
// scenes and archetypes written into a folder of the test's own, and one frame stepped the way
// the engine steps it (input, scenes, then the end-of-frame copy of the mouse action).
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/EventSystem.h"
#include "engine/ICameraView.h"
#include "engine/IAudioVolumes.h"
#include "support/PolledInputDevice.h"
#include "engine/Input.h"
#include "engine/SaveFolder.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "scenes/JsonDocuments.h"
#include "scenes/SavedData.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"
#include "support/EngineFixture.h"
#include "support/TestSupport.h"

namespace ui_world {

using MouseDevice = PolledInputDevice;

class FixedCamera : public ICameraView {
public:
    float scale = 1.0f, x = 0.0f, y = 0.0f;
    float CameraScale() const override { return scale; }
    float CameraX() const override { return x; }
    float CameraY() const override { return y; }
};

// Stands in for the audio system's group volumes.
class FakeVolumes : public ISystem, public IAudioVolumes {
public:
    float volumes[3] = {1.0f, 1.0f, 1.0f};
    std::string_view GetName() const override { return "Audio System"; }
    float GroupVolume(int group) const override { return volumes[group]; }
    void SetGroupVolume(int group, float volume) override { volumes[group] = volume; }
};

// Records the events it was given, by type.
class EventLog : public IListener {
public:
    std::vector<std::shared_ptr<event_base>> received;
    void OnKey(int, int) override {}
    void OnBeat(int, float) override {}
    void OnEvent(std::shared_ptr<event_base> event) override { received.push_back(event); }
    std::string ListenerOwnerName() const override { return "EventLog"; }
    int Count(uint32_t type) const {
        int n = 0;
        for (const auto& e : received) n += e->type == type ? 1 : 0;
        return n;
    }
};

class UiWorld : public EngineFixture {
protected:
    ScopedWorkingFolder folder;
    EventSystem* events = nullptr;
    Input* input = nullptr;
    MouseDevice* mouse = nullptr;
    FixedCamera camera;
    FakeVolumes* volumes = nullptr;
    GameObjectManager* objects = nullptr;
    SceneSystem* scenes = nullptr;
    float dt = 1.0f / 60.0f;
    int made = 0;

    // Archetypes are read once per run, so each variant of a test object needs its own name.
    std::string Unique(const std::string& base) { return base + "_" + std::to_string(++made); }

    void SetUp() override {
        std::filesystem::create_directories("Logs/Trace");
        std::filesystem::create_directories("Save");
        SetSaveFolderPath("Save/");
        Options() = GameOptions{};
        events = AddSystem<EventSystem>();
        input = AddSystem<Input>();
        auto device = std::make_unique<MouseDevice>();
        mouse = device.get();
        input->SetDevice(std::move(device));
        input->camera = &camera;
        volumes = AddSystem<FakeVolumes>();
        objects = AddSystem<GameObjectManager>(LoadDocument);
        scenes = AddSystem<SceneSystem>(objects);
        scenes->levels.names = {"Scene_Tutorial", "Scene_LevelOne", "Scene_LevelTwo", "Scene_LevelThree"};
    }
    void TearDown() override {
        input->camera = nullptr;
        EngineFixture::TearDown();
        SetSaveFolderPath("");
        Options() = GameOptions{};
    }

    // A scene whose objects are the named archetypes.
    static void WriteScene(const std::string& name, const std::vector<std::string>& objectNames) {
        std::string list;
        for (const std::string& object : objectNames) list += (list.empty() ? "" : ",") + ("{\"Name\": \"" + object + "\"}");
        WriteDocument(name, "{\"SceneName\": \"" + name + "\", \"Objects\": [" + list + "]}");
    }
    // A 200 x 100 button at (x, y) with the given members besides its collider and sprite.
    static void WriteButton(const std::string& name, float x, float y, const std::string& members) {
        WriteDocument(name, "{\"Name\": \"" + name + "\", \"Transform\": {\"Translation\": [" + std::to_string(x) + ", " +
                                std::to_string(y) + ", 0], \"Scale\": [200, 100]}, \"Sprite\": {}, "
                                "\"Collider\": {\"Collider Type\": 3, \"Width\": 200, \"Height\": 100}, "
                                "\"BehaviorButton\": {\"Play Sound\": false}" + (members.empty() ? "" : ", " + members) + "}");
    }

    // Loads a scene and runs its start frame.
    Scene* Start(const std::string& name) {
        scenes->LoadScene(name);
        Frame();
        return scenes->FindScene(name);
    }

    // One engine tick: the input snapshot (edges, cursor and held keys), then the scenes.
    void Frame(const std::function<void()>& duringFrame = nullptr) {
        input->Update(dt);
        scenes->Update(dt);
        if (duringFrame) duringFrame();
    }

    // The cursor in window pixels of the 1600 x 900 framebuffer; with the default camera one
    // pixel is one unit, (800, 450) the origin.
    void MouseAtWorld(float x, float y) {
        const float k = camera.scale;
        mouse->x = (x - camera.x) / k + 800.0;
        mouse->y = 450.0 - (y - camera.y) / k;
    }
    // Edges as the window records them; the next Frame takes them.
    void Press(int mods = 0, int button = GLFW_MOUSE_BUTTON_LEFT) { mouse->edges.RecordButton(button, GLFW_PRESS, mods); }
    void Release(int button = GLFW_MOUSE_BUTTON_LEFT) { mouse->edges.RecordButton(button, GLFW_RELEASE, 0); }

    GameObject* Find(const std::string& sceneName, const std::string& objectName) const {
        Scene* scene = scenes->FindScene(sceneName);
        return scene ? scene->FindObject(objectName) : nullptr;
    }
    std::vector<std::string> SceneNames() const {
        std::vector<std::string> names;
        for (const Scene* scene : scenes->scenes) names.push_back(scene->name);
        return names;
    }
};

}  // namespace ui_world
