#pragma once
// One scene with one emitter object, built from small fixture documents, with the event and
// particle systems registered in the process-wide engine.
#include <string>

#include "engine/EventSystem.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "particles/ParticleEmitter.h"
#include "particles/ParticleSystem.h"
#include "scenes/JsonDocuments.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"
#include "support/EngineFixture.h"
#include "support/TestSupport.h"

class ParticleWorld : public EngineFixture {
protected:
    ScopedWorkingFolder folder;
    GameObjectManager objects{LoadDocument};
    SceneSystem scenes{&objects};
    EventSystem* events = nullptr;
    ParticleSystem* particleSystem = nullptr;
    GameObject* owner = nullptr;
    ParticleEmitter* emitter = nullptr;

    void SetUp() override {
        Lend(scenes);
        events = AddSystem<EventSystem>();
        particleSystem = AddSystem<ParticleSystem>();
        WriteDocument("ParticleBase", R"({"Name": "ParticleBase", "Transform": {}, "Physics": {}, "Sprite": {}})");
    }

    // Loads "Scene_Particles" holding one object with these members (a JSON object body) at
    // (x, y), seeds its emitter and starts the scene, which runs every Init. Archetypes are
    // read once per run, so each different object needs its own name.
    ParticleEmitter* Load(const std::string& members, float x = 0.0f, float y = 0.0f,
                          const std::string& name = "Object_Emitter") {
        WriteDocument(name, R"({"Name": ")" + name + R"(", "Transform": {}, )" + members + "}");
        WriteDocument("Scene_Particles", R"({"SceneName": "Scene_Particles", "Objects": [{"Name": ")" + name +
                                             R"(", "Translation": [)" + std::to_string(x) + ", " + std::to_string(y) +
                                             ", 0]}]}");
        scenes.LoadScene("Scene_Particles");
        Scene* scene = scenes.FindScene("Scene_Particles");
        owner = scene ? scene->FindObject(name) : nullptr;
        emitter = owner ? owner->Get<ParticleEmitter>() : nullptr;
        if (emitter) emitter->Seed(1234u);
        scenes.Update(0.0f);
        return emitter;
    }

    Scene* CurrentScene() const { return scenes.CurrentScene(); }
};
