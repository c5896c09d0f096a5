#pragma once
// Records the level objects after every frame's updates: customers served, the turnstile, the
// door, the clock and the package, for driver tests of the level loop.
#include <string>
#include <utility>
#include <vector>

#include "audio/LevelSound.h"
#include "engine/Engine.h"
#include "audio/MusicSource.h"
#include "engine/Engine.h"
#include "gameplay/BehaviorDeliveryPoint.h"
#include "gameplay/BehaviorLevelGoal.h"
#include "gameplay/BehaviorPackage.h"
#include "gameplay/BehaviorPackageHUD.h"
#include "gameplay/BehaviorPlayerController.h"
#include "gameplay/BehaviorTimer.h"
#include "gameplay/BehaviorTurnstile.h"
#include "graphics/BehaviorCameraFollow.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/Component.h"
#include "objects/ComponentType.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/Physics.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

namespace level_rig {

// What the level objects were doing after each frame's updates.
struct LevelFrame {
    float playerX = 0;
    int delivered = 0;
    int customers = 0;
    int pending = -1;  // the last turnstile's
    // Where the customers not yet served stand (their x, y).
    std::vector<std::pair<float, float>> waiting;
    // The first turnstile along the level (smallest x): its x and whether it was run through.
    float firstTurnstileX = 0;
    bool firstTurnstileBoosted = false;
    std::string hudText;    // the package counter's, as its last update left it
    std::string countText;  // the last turnstile's count over the gate
    bool opened = false;
    int boosts = 0;
    // Over every turnstile of the level: how many, how many open, how many ran through.
    int turnstiles = 0, turnstilesOpened = 0, turnstilesBoosted = 0;
    float openIdleFrequency = 0;
    bool doorReached = false;
    bool doorFinished = false;
    int rating = 0;
    float runTime = -1, timerElapsed = -1;
    bool timerRunning = false;
    bool playerHolding = true;
    bool packageParked = false;
    std::string lastScene;
    // Per layer of the level music: the DSP clock its entry was set to start at, -1 silent.
    std::vector<long long> layerStarts;
    // How often the stinger and the fill into a layer's entry have played; the tempo.
    int stingerCues = 0;
    int fillCues = 0;
    float tempo = 0;
    // Whether the last turnstile's count puts anything on screen (a text, or a cell other than
    // the blank one).
    bool countDrawn = false;
    // The camera the game reads, the skater, and the camera's lead, look-up, waiting customers
    // and shakes; the drawn view's shake.
    float cameraX = 0, cameraY = 0, playerY = 0, playerVX = 0;
    float lead = 0, lookUp = 0;
    int cameraWaiting = -1, shakes = 0;
    Vec2 viewShake;
};

inline std::vector<LevelFrame>& LevelFrames() {
    static std::vector<LevelFrame> frames;
    return frames;
}

// Stands in for a type that no level object uses; updates late in the frame.
class LevelProbe : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorFigureEight;
    static constexpr const char* TypeName = "BehaviorFigureEight";
    LevelProbe() : Component(TypeNumber) {}
    Component* Clone() const override { return new LevelProbe(*this); }
    void Read(const JsonValue&) {}
    void Update(float dt) override {
        Component::Update(dt);
        if (!owner || !owner->sceneObjects) return;
        LevelFrame f;
        for (GameObject* object : *owner->sceneObjects) {
            if (auto* point = object->Get<BehaviorDeliveryPoint>()) {
                f.delivered += point->delivered ? 1 : 0;
                ++f.customers;
                const auto* t = object->Get<Transform>();
                if (t && !point->delivered) f.waiting.emplace_back(t->translation.x, t->translation.y);
            }
            if (auto* turnstile = object->Get<BehaviorTurnstile>()) {
                f.pending = static_cast<int>(turnstile->pendingPoints.size());
                f.opened = turnstile->opened;
                f.boosts = turnstile->boosts;
                f.openIdleFrequency = turnstile->openIdleFrequency;
                ++f.turnstiles;
                f.turnstilesOpened += turnstile->opened ? 1 : 0;
                f.turnstilesBoosted += turnstile->boosts > 0 ? 1 : 0;
                const auto* t = object->Get<Transform>();
                if (t && (f.turnstiles == 1 || t->translation.x < f.firstTurnstileX)) {
                    f.firstTurnstileX = t->translation.x;
                    f.firstTurnstileBoosted = turnstile->boosts > 0;
                }
            }
            if (auto* hud = object->Get<BehaviorPackageHUD>()) f.hudText = hud->text;
            if (object->name == "TurnstileCount") {
                if (const auto* sprite = object->Get<Sprite>()) {
                    f.countText = sprite->text;
                    f.countDrawn = sprite->doDraw && (!sprite->text.empty() || sprite->frameIndex != 0);
                }
            }
            if (auto* door = object->Get<BehaviorLevelGoal>()) {
                f.doorReached = door->reached, f.doorFinished = door->finished;
                f.rating = door->rating, f.runTime = door->runTime;
            }
            if (auto* music = object->Get<LevelSound>()) {
                f.tempo = music->tempo;
                for (const auto& layer : music->musicSources) {
                    if (layer && layer->stinger) {
                        f.stingerCues = layer->cuesPlayed;
                        continue;
                    }
                    if (layer && layer->fill) {
                        f.fillCues = layer->cuesPlayed;
                        continue;
                    }
                    f.layerStarts.push_back(layer && layer->currentEntry >= 0 ? static_cast<long long>(layer->lastStartClock) : -1);
                }
            }
            if (auto* timer = object->Get<BehaviorTimer>()) f.timerRunning = timer->running, f.timerElapsed = timer->elapsed;
            if (auto* controller = object->Get<BehaviorPlayerController>()) {
                f.playerHolding = controller->holdingPackage;
                if (const auto* t = object->Get<Transform>()) f.playerX = t->translation.x, f.playerY = t->translation.y;
                if (const auto* physics = object->Get<Physics>()) f.playerVX = physics->velocity.x;
                if (const auto* camera = object->Get<BehaviorCameraFollow>()) {
                    f.lead = camera->lead, f.lookUp = camera->lookUp;
                    f.cameraWaiting = static_cast<int>(camera->waiting.size());
                    f.shakes = camera->shakes;
                }
                if (GameObject* packageObject = controller->Package()) {
                    if (auto* package = packageObject->Get<BehaviorPackage>()) f.packageParked = package->parked;
                }
            }
        }
        if (SceneSystem* scenes = GetEngine().Get<SceneSystem>()) f.lastScene = scenes->scenes.back()->name;
        if (const Graphics* graphics = FindGraphics()) {
            f.cameraX = graphics->cameraPosition.x, f.cameraY = graphics->cameraPosition.y;
            f.viewShake = graphics->viewShake;
        }
        // One record per display frame: a frame's later ticks overwrite its earlier ones.
        const long long frame = GetEngine().frames;
        if (frame == recordedFrame && !LevelFrames().empty()) LevelFrames().back() = f;
        else LevelFrames().push_back(f);
        recordedFrame = frame;
    }

private:
    long long recordedFrame = -1;
};

}  // namespace level_rig
