#pragma once
// A level's music without the engine: the audio system mixing on the test's thread, the
// clock, the tempo tools and the Maestro, and objects that stand in for the player and the
// level statistics.
#include <memory>
#include <vector>

#include "audio/AudioTestSupport.h"
#include "audio/ILevelProgress.h"
#include "audio/IPlayerView.h"
#include "audio/LevelSound.h"
#include "audio/Maestro.h"
#include "audio/TempoTools.h"
#include "engine/Clock.h"
#include "objects/ComponentType.h"
#include "objects/GameObject.h"

namespace musictest {

class FakePlayer : public Component, public IPlayerView {
public:
    FakePlayer() : Component(ComponentType::BehaviorPlayerController) {}
    Component* Clone() const override { return new FakePlayer(*this); }
    bool IsGrounded() const override { return grounded; }
    bool IsGrinding() const override { return grinding; }
    bool IsWallSliding() const override { return wallSliding; }
    float SmoothedSpeed() const override { return speed; }
    void SetPlayerSound(Component* sound) override { playerSound = sound; }
    bool grounded = true, grinding = false, wallSliding = false;
    float speed = 0.0f;
    Component* playerSound = nullptr;
};

class FakeStats : public Component, public ILevelProgress {
public:
    FakeStats() : Component(ComponentType::BehaviorObjectLevelStats) {}
    Component* Clone() const override { return new FakeStats(*this); }
    int Progress() const override { return progress; }
    int progress = 0;
};

struct MusicTest : audiotest::AudioTest {
    std::unique_ptr<Clock> clock;
    std::unique_ptr<TempoTools> tempo;
    std::unique_ptr<Maestro> maestro;
    std::vector<GameObject*> sceneObjects;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<std::unique_ptr<Component>> owned;

    void SetUp() override {
        AudioTest::SetUp();
        clock = std::make_unique<Clock>();
        clock->Init();
        tempo = std::make_unique<TempoTools>();
        maestro = std::make_unique<Maestro>();
    }
    void TearDown() override {
        for (auto& object : objects) object->components.clear();
        owned.clear();
        objects.clear();
        maestro.reset();
        tempo.reset();
        clock.reset();
        AudioTest::TearDown();
    }
    GameObject* Object(const std::string& name) {
        objects.push_back(std::make_unique<GameObject>());
        GameObject* object = objects.back().get();
        object->name = name;
        object->sceneObjects = &sceneObjects;
        sceneObjects.push_back(object);
        return object;
    }
    template <typename T>
    T* Add(GameObject* object, T* component) {
        component->owner = object;
        object->components.push_back(component);
        owned.emplace_back(component);
        return component;
    }
    // A level sound on its own object, read from literal keys.
    LevelSound* Level(const char* keys, const std::string& name = "MusicPlayer") {
        GameObject* object = Object(name);
        auto* level = Add(object, new LevelSound());
        JsonDocument document = ParseJson(keys);
        level->Read(document);
        return level;
    }
    // One frame as the engine runs it: clock, grid, queue, then the level's update.
    void Frame(LevelSound* level, float dt = 1.0f / 60.0f) {
        clock->Update(dt);
        tempo->Update(dt);
        maestro->Update(dt);
        if (level) level->Update(dt);
    }
};

}  // namespace musictest
