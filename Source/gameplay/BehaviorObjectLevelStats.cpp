#include "gameplay/BehaviorObjectLevelStats.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "audio/AudioCodes.h"
#include "audio/AudioSystem.h"
#include "audio/SoundGroup.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Events.h"
#include "engine/Input.h"
#include "engine/Window.h"
#include "gameplay/BehaviorDeliveryPoint.h"
#include "gameplay/BehaviorTurnstile.h"
#include "gameplay/StarRating.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "scenes/Scene.h"

namespace {

SoundGroup* EffectsGroup() {
    AudioSystem* audio = AudioSystem::Instance();
    return audio ? audio->GetGroup(SOUND_GROUP_SFX) : nullptr;
}

Scene* Current(SceneSystem* scenes) { return scenes ? scenes->CurrentScene() : nullptr; }

// False also when there is no scene system or no current scene.
bool CurrentIsActive(SceneSystem* scenes) {
    Scene* current = Current(scenes);
    return current && scenes->IsSceneActive(current->name);
}

}  // namespace

void BehaviorObjectLevelStats::Init() {
    Engine& engine = GetEngine();
    window = engine.Get<Window>();
    if (Input* input = engine.Get<Input>()) {
        input->AddListenerEvent(this, keyZero, KeyPressed);
        input->AddActionListener(this, Action::Pause, KeyReleased);
        input->AddActionListener(this, Action::Restart, KeyPressed);
    }
    EventSystem* events = engine.Get<EventSystem>();
    if (events) events->AddListener(EventPackageDelivered, this);
    if (owner && owner->FindObject("Object_LevelStartTransition")) {
        // No pause while the level start cover is still sliding away.
        if (events) events->AddListener(EventTransitionCompleted, this);
        pauseAllowed = false;
    } else {
        pauseAllowed = true;
    }
    Component::Init();
}

void BehaviorObjectLevelStats::WaitingCustomers(std::vector<CameraSight>& sights) const {
    sights.clear();
    if (!owner || !owner->sceneObjects) return;
    constexpr float kFar = std::numeric_limits<float>::infinity();
    // One walk over the level's objects (thousands of tiles): the gates and the waiting customers.
    std::vector<std::pair<float, bool>>& gates = gateScratch;  // x, open
    gates.clear();
    for (const GameObject* object : *owner->sceneObjects) {
        if (object->destroyed) continue;
        const auto* transform = object->Get<Transform>();
        if (!transform) continue;
        if (const auto* turnstile = object->Get<BehaviorTurnstile>()) {
            gates.emplace_back(transform->translation.x, turnstile->opened);
        } else if (const auto* point = object->Get<BehaviorDeliveryPoint>()) {
            const Vec3& at = transform->translation;
            if (!point->delivered) sights.push_back({{at.x, at.y}, at.y + customerSightTop});
        }
    }
    // A locked turnstile is a wall: the skater is somewhere before the first one.
    float lockedX = kFar;
    for (const auto& [x, open] : gates) {
        if (!open) lockedX = std::min(lockedX, x);
    }
    float fromX = -kFar;
    for (const auto& gate : gates) {
        if (gate.first < lockedX) fromX = std::max(fromX, gate.first);
    }
    // The same stretch a turnstile waits for: a customer at a turnstile's x belongs to it.
    std::erase_if(sights, [&](const CameraSight& sight) {
        return !(sight.position.x > fromX && sight.position.x <= lockedX);
    });
}

void BehaviorObjectLevelStats::SetParTimes(const ParTimes& times) {
    parTimes = times;
    hasParTimes = true;
}

void BehaviorObjectLevelStats::OnEvent(std::shared_ptr<event_base> event) {
    if (!event) return;
    if (event->type == EventTransitionCompleted) pauseAllowed = true;
    // Three deliveries bring progress to 30, which Progress() hands to its reader.
    if (event->type == EventPackageDelivered) progress += progressPerDelivery;
}

void BehaviorObjectLevelStats::OnKey(int key, int event) {
    // The default keys, for callers that speak of keys.
    if (key == keyR) OnAction(Action::Restart, event);
    else if (key == keyP || key == keyEscape) TogglePause(event, key == keyEscape);
}

void BehaviorObjectLevelStats::OnAction(int action, int event) {
    if (action == Action::Restart && event == KeyPressed) {
        Restart();
        return;
    }
    if (action != Action::Pause) return;
    bool escape = false;
    if (const Input* input = GetEngine().Get<Input>()) {
        for (const InputEdge& edge : input->tick.edges)
            escape = escape || (edge.kind == InputEdge::KeyEdge && edge.code == keyEscape && !edge.down);
    }
    TogglePause(event, escape);
}

void BehaviorObjectLevelStats::TogglePause(int event, bool byEscape) {
    if (event != KeyReleased) return;
    SceneSystem* scenes = GetEngine().Get<SceneSystem>();
    if (CurrentIsActive(scenes)) Pause();
    // Paused, Escape is the menu's on top: it presses that screen's resume or back button. The
    // pause resumes from the pause menu itself; over the options or a question it would leave
    // the pause menu standing over a running level.
    else if (!byEscape && scenes && !scenes->scenes.empty() && scenes->scenes.back()->name == "Scene_PauseMenu") Resume();
}

void BehaviorObjectLevelStats::Restart() {
    SceneSystem* scenes = GetEngine().Get<SceneSystem>();
    // Paused, the pause menu's own restart asks first.
    if (!CurrentIsActive(scenes)) return;
    scenes->ReloadScene(Current(scenes)->name);
}

void BehaviorObjectLevelStats::Update(float dt) {
    Component::Update(dt);
    if (window && !window->HasFocus() && CurrentIsActive(GetEngine().Get<SceneSystem>())) Pause();
}

void BehaviorObjectLevelStats::Pause() {
    if (!pauseAllowed) return;
    SceneSystem* scenes = GetEngine().Get<SceneSystem>();
    Scene* current = Current(scenes);
    if (!current) return;
    const std::string name = current->name;
    if (Graphics* graphics = FindGraphics()) scenes->savedCameraScale = graphics->cameraScale;
    if (SoundGroup* effects = EffectsGroup()) effects->Pause();
    scenes->LoadScene("Scene_PauseMenu");
    scenes->PauseScene(name);
}

void BehaviorObjectLevelStats::Resume() {
    SceneSystem* scenes = GetEngine().Get<SceneSystem>();
    if (!scenes) return;
    if (Graphics* graphics = FindGraphics()) graphics->cameraScale = scenes->savedCameraScale;
    if (SoundGroup* effects = EffectsGroup()) effects->Resume();
    scenes->ResumeScenes();
    // The pause menu is the last scene; with nothing over the level there is nothing to close.
    if (scenes->scenes.size() > 1) scenes->UnloadScene(scenes->scenes.back()->name);
}


std::string BehaviorObjectLevelStats::ParTimeText(size_t index) const {
    return FormatReadableTime(ParSeconds(parTimes[index]));
}
