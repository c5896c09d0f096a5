/*
 * Runs the pause menu's buttons: Update waits for a release over the button, and Perform runs the
 * function that kActions lists for its name. These functions work on the top scene, which holds
 * the menu or overlay, and on the base scene under it. Those that end the pause also resume the
 * sound effects, while those that move between overlays leave them paused.
 */
#include "ui/BehaviorPauseButton.h"

#include <string_view>

#include "audio/AudioSystem.h"
#include "audio/SceneMusic.h"
#include "audio/SoundGroup.h"
#include "engine/Engine.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/Transform.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"
#include "ui/BehaviorButton.h"
#include "ui/MenuMusic.h"
#include "ui/UiServices.h"

namespace {

constexpr const char* kClass = "BehaviorPauseButton";

// Effects are paused while the game is paused.
void ResumeEffects() {
    AudioSystem* audio = AudioSystem::Instance();
    if (SoundGroup* effects = audio ? audio->GetGroup(SOUND_GROUP_SFX) : nullptr) effects->Resume();
}

void Resume(BehaviorPauseButton&) {
    SceneSystem* scenes = FindScenes();
    if (!scenes) return;
    scenes->ResumeScenes();
    scenes->UnloadScene(TopSceneName());
    // Puts back the camera scale held by the scene system, for the game to go on with.
    if (Graphics* graphics = FindGraphics()) graphics->cameraScale = scenes->savedCameraScale;
    ResumeEffects();
}

// Swaps just the top scene for the named one; the base scene is reloaded by ConfirmRestart.
void Restart(BehaviorPauseButton& button) {
    SceneSystem* scenes = FindScenes();
    if (!scenes || !CheckSceneFile(button.nextSceneName, kClass, button.buttonName.c_str())) return;
    scenes->UnloadScene(TopSceneName());
    scenes->LoadScene(button.nextSceneName);
    ResumeEffects();
}

void OpenMuted(BehaviorPauseButton& button) {
    SceneSystem* scenes = FindScenes();
    if (!scenes || scenes->scenes.empty() ||
        !CheckSceneFile(button.nextSceneName, kClass, button.buttonName.c_str()))
        return;
    // Mutes the player in the bottom scene, the same "MusicPlayer" that BehaviorMenuButton's
    // PreviousMenu restores when a level or tutorial lies at the bottom.
    MuteMusic(FindSceneMusic(scenes->scenes.front()->objects, "MusicPlayer"));
    // Paused before the load, while the top scene is still the one holding this button.
    scenes->PauseScene(TopSceneName());
    scenes->LoadScene(button.nextSceneName);
}

// Effects are not resumed here, because one overlay merely gives way to another and the game stays
// paused.
void Replace(BehaviorPauseButton& button) {
    SceneSystem* scenes = FindScenes();
    if (!scenes || !CheckSceneFile(button.nextSceneName, kClass, button.buttonName.c_str())) return;
    scenes->UnloadScene(TopSceneName());
    scenes->LoadScene(button.nextSceneName);
}

void ConfirmRestart(BehaviorPauseButton&) {
    SceneSystem* scenes = FindScenes();
    if (!scenes) return;
    scenes->ResumeScenes();
    scenes->UnloadScene(TopSceneName());
    scenes->ReloadScene(BaseSceneName());
    ResumeEffects();
}

// Only clears the engine's running flag; no scene is unloaded here.
void ConfirmQuit(BehaviorPauseButton&) { GetEngine().running = false; }

void ConfirmExit(BehaviorPauseButton& button) {
    SceneSystem* scenes = FindScenes();
    if (!scenes || !CheckSceneFile(button.nextSceneName, kClass, button.buttonName.c_str())) return;
    scenes->UnloadScene(TopSceneName());
    scenes->UnloadScene(BaseSceneName());
    scenes->LoadScene(button.nextSceneName);
    ResumeEffects();
}

struct PauseAction {
    std::string_view name;
    void (*perform)(BehaviorPauseButton&);
};

constexpr PauseAction kActions[] = {
    {"Resume", Resume},
    {"Restart", Restart},
    {"Controls", OpenMuted},
    {"Options", OpenMuted},
    {"Exit", Replace},
    {"NoConfirmation", Replace},
    {"RestartConfirmation", ConfirmRestart},
    {"QuitConfirmation", ConfirmQuit},
    {"ExitConfirmation", ConfirmExit},
};

}  // namespace

void BehaviorPauseButton::Init() {
    if (const Transform* transform = Sibling<Transform>()) baseScale = transform->scale;
    Component::Init();
}

// A name that is not in the table does nothing.
void BehaviorPauseButton::Perform() {
    for (const PauseAction& action : kActions) {
        if (action.name == buttonName) {
            action.perform(*this);
            return;
        }
    }
}

void BehaviorPauseButton::Update(float dt) {
    Component::Update(dt);
    BehaviorButton* button = Sibling<BehaviorButton>();
    if (button) button->IsClicked();
    if (button && button->ReleasedOver()) {
        Perform();
        // The look is left alone in the update that acts.
        return;
    }
    Sprite* sprite = Sibling<Sprite>();
    float grow = 1.0f;
    // A press whose cursor has left the button keeps the click colour; with wasPressed alone and
    // the button highlighted, the hover look wins.
    if (button && (button->pressed || (button->wasPressed && !button->Highlighted()))) {
        if (sprite) sprite->color = clickColor, sprite->frameIndex = 0;
    } else if (button && button->Highlighted()) {
        if (sprite) sprite->color = Vec4{}, sprite->frameIndex = 1;
        grow = hoverScale;
    } else if (sprite) {
        sprite->color = Vec4{}, sprite->frameIndex = 0;
    }
    // A scale of exactly 1 means no growth, so the transform is left untouched. With 1.2, a base
    // width of 50 becomes 60 on hover, always counted from baseScale so that it cannot build up.
    if (hoverScale == 1.0f) return;
    if (Transform* transform = Sibling<Transform>()) {
        transform->scale = {baseScale.x * grow, baseScale.y * grow};
        transform->dirty = true;
    }
}

