#include "scenes/SceneSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/ICameraView.h"
#include "engine/Input.h"
#include "engine/Trace.h"
#include "objects/Component.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/IComponentManager.h"
#include "objects/Transform.h"
#include "scenes/JsonDocuments.h"
#include "scenes/Scene.h"
#include "scenes/WatchInputDevice.h"

namespace {

constexpr float kMaxStep = 1.0f / 30.0f;

}  // namespace

SceneSystem::SceneSystem(GameObjectManager* objects) : objectManager(objects) {
    if (!objectManager) objectManager = GetEngine().Get<GameObjectManager>();
    // A paused scene stands still: keys pressed, held or let go during the pause must not act
    // in it (every key event moves the skater a step). The control that resumes still hears.
    if (Input* input = GetEngine().Get<Input>()) {
        input->hearsKeys = [this](const IListener& listener) { return HearsKeys(listener); };
    }
}

// The scene is recognised by the address of its object list, which the owner's `sceneObjects` is
// compared with. Listeners that are not components, have no owner or belong to no listed scene
// keep hearing keys, for instance while their scene is still being loaded.
bool SceneSystem::HearsKeys(const IListener& listener) const {
    const auto* component = dynamic_cast<const Component*>(&listener);
    if (!component || !component->owner || component->HearsKeysWhilePaused()) return true;
    for (const Scene* scene : scenes) {
        if (component->owner->sceneObjects == &scene->objects) return scene->active;
    }
    return true;
}

SceneSystem::~SceneSystem() {
    if (Input* input = GetEngine().Get<Input>()) input->hearsKeys = nullptr;
    while (!scenes.empty()) {
        Scene* scene = scenes.back();
        scenes.pop_back();
        DestroyScene(scene);
    }
}

void SceneSystem::Init() {
    LoadScene("Scene_Boot");
}

// Scenes already flagged for unloading are found too; the earliest loaded match is returned.
Scene* SceneSystem::FindScene(const std::string& name) const {
    for (Scene* scene : scenes) {
        if (scene->name == name) return scene;
    }
    return nullptr;
}

// The first scene not flagged for unloading, whether it is paused or not.
Scene* SceneSystem::CurrentScene() const {
    for (Scene* scene : scenes) {
        if (!scene->unloadRequested) return scene;
    }
    return nullptr;
}

GameObject* SceneSystem::CreateObjectIn(Scene& scene, const std::string& name) {
    if (!objectManager) return nullptr;
    GameObject* object = objectManager->CreateObject(scene.registry, scene.objects, name);
    scene.objects.push_back(object);
    return object;
}

void SceneSystem::LoadScene(const std::string& name) {
    for (Scene* scene : scenes) {
        if (scene->name == name && !scene->unloadRequested) return;
    }
    JsonDocument document = LoadDocument(name);
    if (document.IsNull()) return;
    if (!document.IsObject()) {
        TraceError("SceneSystem", "LoadScene", "Scene file \"" + name + "\" does not hold an object");
        return;
    }

    auto* scene = new Scene();
    scene->objectManager = objectManager;
    // A file without a usable "SceneName" stays findable under the name it was loaded by.
    scene->name = name;
    ReadString(document, "SceneName", scene->name);
    ReadBool(document, "ResetMusic", scene->resetMusic);

    if (const JsonValue* entries = JsonArray(document, "Objects")) {
        for (const JsonValue& entry : entries->GetArray()) {
            std::string objectName;
            if (!ReadString(entry, "Name", objectName)) continue;
            GameObject* object = CreateObjectIn(*scene, objectName);
            if (!object) continue;
            std::array<float, 3> translation{};
            if (ReadFloats(entry, "Translation", translation)) {
                if (auto* transform = object->Get<Transform>()) {
                    transform->SetTranslation(translation[0], translation[1], translation[2]);
                }
            }
            if (JsonMember(entry, "ParTimes")) {
                scene->isLevel = true;
                if (giveParTimes) giveParTimes(*object, GetParTimes(name));
            }
        }
    }
    for (const LoadStep& step : loadSteps) step(*this, *scene, document);
    scenes.push_back(scene);
    ++sceneChanges;
}

void SceneSystem::UnloadScene(const std::string& name) {
    if (Scene* scene = FindScene(name)) scene->unloadRequested = true;
}

void SceneSystem::ReloadScene(const std::string& name) {
    for (Scene* scene : scenes) {
        if (scene->name == name && !scene->unloadRequested) {
            // The flag must come first, or LoadScene would see the scene as loaded and do nothing.
            // LoadScene may then grow `scenes` and invalidate this loop's iterator, hence the
            // immediate return.
            scene->unloadRequested = true;
            LoadScene(name);
            return;
        }
    }
}

void SceneSystem::PauseScene(const std::string& name) {
    Scene* scene = FindScene(name);
    if (!scene) return;
    scene->active = false;
    for (const SceneStep& step : pauseSteps) step(*this, *scene);
}

void SceneSystem::ResumeScenes() {
    // An index is used because a resume step may load a scene and reallocate the list. Scenes that
    // were not paused get their steps run as well.
    for (size_t i = 0; i < scenes.size(); ++i) {
        scenes[i]->active = true;
        for (const SceneStep& step : resumeSteps) step(*this, *scenes[i]);
    }
}

bool SceneSystem::IsSceneActive(const std::string& name) const {
    const Scene* scene = FindScene(name);
    return scene && scene->active;
}

GameObject* SceneSystem::SpawnObject(const std::string& sceneName, const std::string& objectName) {
    for (Scene* scene : scenes) {
        if (scene->name != sceneName || scene->unloadRequested) continue;
        GameObject* object = CreateObjectIn(*scene, objectName);
        if (!object) return nullptr;
        // Init may add or remove components of this object, so walk a copy (on the stack for the
        // few components an object has: particles are spawned all the time).
        const auto initAll = [](Component* const* list, size_t count) {
            for (size_t i = 0; i < count; ++i) {
                list[i]->Init();
                list[i]->initialised = true;
            }
        };
        constexpr size_t kFew = 16;
        const size_t count = object->components.size();
        if (count <= kFew) {
            std::array<Component*, kFew> few{};
            std::copy(object->components.begin(), object->components.end(), few.begin());
            initAll(few.data(), count);
        } else {
            const std::vector<Component*> components = object->components;
            initAll(components.data(), count);
        }
        return object;
    }
    return nullptr;
}

void SceneSystem::Update(float dt) {
    const float step = dt > kMaxStep ? kMaxStep : dt;
    // Drawing moves every transform on from where this tick finds it, paused scenes too, so a
    // still scene is drawn still.
    for (Scene* scene : scenes) {
        if (!scene->initialised) continue;
        if (IComponentManager* transforms = scene->registry.FindByType(Transform::TypeNumber))
            transforms->ForEach([](Component* component) { static_cast<Transform*>(component)->BeginTick(); });
    }
    for (size_t i = 0; i < scenes.size(); ++i) {
        Scene* scene = scenes[i];
        if (!scene->initialised) {
            // The run's input is kept from the tick the level starts in, the tick a replay starts with.
            if (scene->isLevel && !watching) replays.Begin(scene->name);
            StartScene(*scene);
        } else if (scene->active) {
            PurgeDestroyed(*scene);
            for (const auto& [typeName, manager] : scene->registry.Managers()) manager->Update(step);
        }
    }
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (!scenes[i]->initialised) continue;
        for (const SceneStep& end : tickEndSteps) end(*this, *scenes[i]);
    }
    if (replays.Recording()) {
        if (Input* input = GetEngine().Get<Input>()) replays.Record(input->tick, input->TickBindings());
    }
    if (watching && watchPending.ticks.empty()) {
        Input* input = GetEngine().Get<Input>();
        const auto* device = input ? dynamic_cast<const WatchInputDevice*>(input->Device()) : nullptr;
        if (!device || device->Ended()) StopWatching();
    }
    for (size_t i = 0; i < scenes.size();) {
        if (!scenes[i]->unloadRequested) {
            ++i;
            continue;
        }
        Scene* scene = scenes[i];
        scenes.erase(scenes.begin() + static_cast<std::ptrdiff_t>(i));
        ++sceneChanges;
        DestroyScene(scene);
    }
    if (!watchPending.ticks.empty()) {
        // The run's first tick is the one its level started in: the level starts on the next
        // tick, the first the replay hands out.
        Input* input = GetEngine().Get<Input>();
        const std::string level = watchPending.level;
        // The run is watched with the camera it was played with, or its throws go elsewhere.
        if (ICameraView* camera = GetEngine().Get<ICameraView>()) camera->HoldLead(watchPending.viewLeads);
        if (input) input->SetDevice(std::make_unique<WatchInputDevice>(std::move(watchPending), input->TakeDevice()));
        watchPending = Replay{};
        LoadScene(level);
    }
}

bool SceneSystem::StartWatching(Replay replay, const std::string& returnScene) {
    if (watching || replay.ticks.empty() || !GetEngine().Get<Input>()) return false;
    watching = true;
    watchReturn = returnScene;
    const int level = levels.IndexOf(replay.level);
    if (level >= 0) levels.current = level;
    // What is on screen goes at once, not a tick later with the watched input.
    for (Scene* scene : scenes) scene->unloadRequested = true, scene->active = false;
    watchPending = std::move(replay);
    return true;
}

void SceneSystem::StopWatching() {
    if (!watching) return;
    watching = false;
    watchPending = Replay{};
    if (ICameraView* camera = GetEngine().Get<ICameraView>()) camera->HoldLead(std::nullopt);
    if (Input* input = GetEngine().Get<Input>()) {
        std::unique_ptr<IInputDevice> device = input->TakeDevice();
        if (auto* watch = dynamic_cast<WatchInputDevice*>(device.get())) device = watch->TakeLive();
        input->SetDevice(std::move(device));
    }
    for (Scene* scene : scenes) scene->unloadRequested = true, scene->active = false;
    LoadScene(watchReturn);
}

void SceneSystem::Draw() {
    for (size_t i = 0; i < scenes.size(); ++i) {
        // Only unstarted scenes are skipped; a paused one is still drawn.
        if (!scenes[i]->initialised) continue;
        for (const auto& [typeName, manager] : scenes[i]->registry.Managers()) manager->Draw();
    }
}

void SceneSystem::StartScene(Scene& scene) {
    for (const auto& [typeName, manager] : scene.registry.Managers()) {
        manager->ForEach([](Component* component) {
            if (component->initialised) return;
            component->Init();
            component->initialised = true;
        });
    }
    scene.initialised = true;
    for (const SceneStep& step : startSteps) step(*this, scene);
}

void SceneSystem::PurgeDestroyed(Scene& scene) {
    bool any = std::any_of(scene.objects.begin(), scene.objects.end(), [](GameObject* o) { return o->destroyed; });
    if (!any) return;
    // A removal may run code that changes the list or destroys further objects, so walk a
    // copy. Only what was removed here leaves the list; an object destroyed after its turn
    // waits for the next purge.
    // The two lists are kept between purges, so particles dying every frame take no memory.
    std::vector<GameObject*>& objects = purgeWalk;
    std::vector<GameObject*>& removed = purgeRemoved;
    objects.assign(scene.objects.begin(), scene.objects.end());
    removed.clear();
    for (GameObject* object : objects) {
        if (!object->destroyed) continue;
        scene.RemoveComponentsOf(*object);
        removed.push_back(object);
    }
    std::sort(removed.begin(), removed.end());
    std::erase_if(scene.objects,
                  [&](GameObject* o) { return std::binary_search(removed.begin(), removed.end(), o); });
    if (objectManager) objectManager->FreeObjects(removed);
}

void SceneSystem::DestroyScene(Scene* scene) {
    replays.Stop(scene->name);
    for (GameObject* object : scene->objects) object->destroyed = true;
    // Removing components can run destructors that touch the list; take it out first.
    std::vector<GameObject*> objects = std::move(scene->objects);
    scene->objects.clear();
    for (GameObject* object : objects) {
        scene->RemoveComponentsOf(*object);
        object->sceneObjects = nullptr;
    }
    delete scene;  // the registry's managers delete whatever is left
    if (objectManager) objectManager->FreeObjects(objects);
}

void SceneSystem::DiscardScene(const std::string& name) {
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](Scene* scene) { return scene->name == name; });
    if (it == scenes.end()) return;
    Scene* scene = *it;
    scenes.erase(it);
    ++sceneChanges;
    DestroyScene(scene);
}

// The answer is cached per name, the all-zero one for a missing file included, so repeated calls
// do not read the file or trace again.
ParTimes SceneSystem::GetParTimes(const std::string& sceneName) {
    auto cached = parTimeCache.find(sceneName);
    if (cached != parTimeCache.end()) return cached->second;
    ParTimes times{};
    bool found = false;
    // Asking must not create the file of a level that does not exist yet.
    std::error_code error;
    if (!IsSafeDocumentName(sceneName) || !std::filesystem::exists(ResolvePath(sceneName), error)) {
        TraceError("SceneSystem", "GetParTimes", "No scene file for \"" + sceneName + "\"; all par times are 0");
        parTimeCache[sceneName] = times;
        return times;
    }
    JsonDocument document = LoadDocument(sceneName);
    if (const JsonValue* entries = JsonArray(document, "Objects")) {
        for (const JsonValue& entry : entries->GetArray()) {
            const JsonValue* par = JsonArray(entry, "ParTimes");
            if (!par) continue;
            found = true;
            // Missing or unreadable triples stay 0: [[60,50,40],[70,60,50]] fills the first two
            // par times and leaves the third at zero. Entries past the third are ignored.
            for (rapidjson::SizeType i = 0; i < 3 && i < par->Size(); ++i) {
                std::array<float, 3> triple{};
                if (ReadFloats((*par)[i], triple)) times[i] = {triple[0], triple[1], triple[2]};
            }
            // The first object with a "ParTimes" array decides; later ones are not looked at.
            break;
        }
    }
    // Every level needs them; without, each par is 0 and every run rates half a star.
    if (!found) TraceError("SceneSystem", "GetParTimes", "\"" + sceneName + "\" gives no \"ParTimes\"; all par times are 0");
    parTimeCache[sceneName] = times;
    return times;
}

ParTime SceneSystem::GetFirstParTime(const std::string& sceneName) { return GetParTimes(sceneName)[0]; }
