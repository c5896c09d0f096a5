/*
 * Turns the player's first touch of the door into the end of a run, in three stages. The collision
 * handler changes the door's frame, stops the timer and plays the win sound; the next Update calls
 * Finish, which rates the time, announces the exit and saves the run. The victory animation's
 * event later unloads the level and loads the scene that follows. The flags reached, finished and
 * leaving let each stage happen once.
 */
#include "gameplay/BehaviorLevelGoal.h"

#include <algorithm>

#include "audio/AudioCodes.h"
#include "audio/AudioSource.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Events.h"
#include "engine/Trace.h"
#include "gameplay/BehaviorTimer.h"
#include "gameplay/StarRating.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "particles/ParticleEmitter.h"
#include "physics/Collider.h"
#include "scenes/SavedData.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

namespace {

constexpr int kPlayerEntity = 1;

// Finds the timer by name through whichever object is passed in: the player at the touch, the door
// in Finish. Null when the object, the timer or its component is absent.
BehaviorTimer* LevelTimer(const GameObject* owner) {
    GameObject* timer = owner ? owner->FindObject("Timer") : nullptr;
    return timer ? timer->Get<BehaviorTimer>() : nullptr;
}

}  // namespace

void BehaviorLevelGoal::Init() {
    if (Collider* collider = Sibling<Collider>()) {
        collider->collisionHandlers.push_back([this](GameObject*, GameObject* other) { OnCollision(other); });
    } else {
        TraceError("BehaviorLevelGoal", "Init", "The exit door needs a Collider");
    }
    if (EventSystem* events = GetEngine().Get<EventSystem>()) {
        events->AddListener(EventVictoryAnimFinished, this);
    }
    emitter = Sibling<ParticleEmitter>();
    Component::Init();
}

void BehaviorLevelGoal::PlaySound(const char* name, float variation) {
    AudioSource* audio = Sibling<AudioSource>();
    if (!audio) return;
    if (variation > 0.0f) {
        // Only a variation above zero takes this path; zero plays the sound from the source's own
        // settings.
        audio->PlayVariedAt(audio->IndexOf(name), variation);
    } else if (Sound* sound = audio->SoundAt(audio->IndexOf(name))) {
        sound->SoundPlayFromSettings(&audio->settings);
    }
}

void BehaviorLevelGoal::OnCollision(GameObject* other) {
    if (reached || !other || other->entityType != kPlayerEntity) return;
    if (Sprite* sprite = Sibling<Sprite>()) sprite->frameIndex = 1;
    reached = true;
    if (BehaviorTimer* timer = LevelTimer(other)) {
        // Finish reads the elapsed time in a later Update, so the timer is stopped at the touch
        // itself.
        timer->running = false;
        timer->Refresh();
    }
    if (AudioSource* audio = Sibling<AudioSource>()) {
        audio->ownGroup.Stop();
        // The boost works on the linear level and is capped at 1: with a winBoost of 2, a level of
        // 0.3 becomes 0.6, while 0.7 would give 1.4 and becomes 1.
        const float louder = std::min(1.0f, winBoost * LinearFromGain(audio->FaderGain()));
        audio->SetFaderGain(GainFromLinear(louder));
        PlaySound("win", 0.0f);
    }
}

void BehaviorLevelGoal::Update(float dt) {
    Component::Update(dt);
    if (reached && !finished) {
        finished = true;
        Finish();
        return;
    }
    twinkleCountdown -= dt;
    if (twinkleCountdown <= 0.0f) {
        PlaySound("twinkle", 0.01f);
        // Set to a full period rather than added to, so a long frame plays one twinkle instead of
        // several to catch up.
        twinkleCountdown = twinklePeriod;
    }
}

void BehaviorLevelGoal::Finish() {
    if (emitter) emitter->Burst();
    SceneSystem* scenes = GetEngine().Get<SceneSystem>();
    Scene* current = scenes ? scenes->CurrentScene() : nullptr;
    const std::string sceneName = current ? current->name : std::string();
    const ParTimes pars = scenes ? scenes->GetParTimes(sceneName) : ParTimes{};
    const BehaviorTimer* timer = LevelTimer(owner);
    runTime = timer ? timer->elapsed : 0.0f;
    if (EventSystem* events = GetEngine().Get<EventSystem>()) {
        events->SendEvent(std::make_shared<event_exitDoorReached>());
    }
    const float p1 = ParSeconds(pars[0]), p2 = ParSeconds(pars[1]), p3 = ParSeconds(pars[2]);
    // Worked out before the check for watching, so a watched run still has its par time and
    // rating, though it is not saved.
    parTime = NextParTime(runTime, p1, p2, p3);
    rating = StarRating(runTime, p1, p2, p3);
    // A kept run being watched is not a run of the player's.
    if (scenes && scenes->watching) return;
    SaveRecord(runTime, parTime, sceneName);
    if (scenes) scenes->replays.Finish(sceneName, runTime);
}

void BehaviorLevelGoal::OnEvent(std::shared_ptr<event_base> event) {
    if (!event || event->type != EventVictoryAnimFinished || leaving) return;
    SceneSystem* scenes = GetEngine().Get<SceneSystem>();
    Scene* current = scenes ? scenes->CurrentScene() : nullptr;
    // A watched run goes back where the watching began, once its end has been seen.
    if (!current || scenes->watching) return;
    // Once: the next scene becomes the current one as soon as this one is marked.
    leaving = true;
    // A copy, because the name is still compared after the scene has been told to unload.
    const std::string name = current->name;
    scenes->UnloadScene(name);
    scenes->LoadScene(name == "Scene_RaveRoom" ? "Scene_LevelSelect" : "Scene_Win");
}

