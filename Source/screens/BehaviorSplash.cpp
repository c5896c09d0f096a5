/*
 * Runs a timed sequence of stages by switching sprites on and off, and ends it with a scene
 * change. Update counts the stage timer up; when it is full, EndStage performs the change that
 * leaves the current stage, and Update moves on to the next. Keys and mouse clicks go through
 * Skip, which only fills the timer, so a skipped stage ends by the same path as one that ran out.
 */
#include "screens/BehaviorSplash.h"

#include "engine/Keys.h"

#include "audio/AudioSource.h"
#include "engine/Input.h"
#include "graphics/Animation.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "ui/UiServices.h"

namespace {

Sprite* SpriteOf(const GameObject* self, const char* name) {
    GameObject* object = self ? self->FindObject(name) : nullptr;
    return object ? object->Get<Sprite>() : nullptr;
}

}  // namespace

void BehaviorSplash::Init() {
    if (Input* input = FindInput()) {
        for (int key : {Key::Enter, Key::Space, Key::Escape}) input->AddListenerEvent(this, key, KeyPressed);
    }
    Component::Init();
}

// Sets the timer instead of ending the stage directly, so several presses before the next Update
// still end just one stage.
void BehaviorSplash::Skip() {
    if (stage < 3) stageTimer = timeToFinish;
}

void BehaviorSplash::OnKey(int, int event) {
    if (event == KeyPressed) Skip();
}

void BehaviorSplash::EndStage() {
    switch (stage) {
        case 0: {
            Sprite* logo = SpriteOf(owner, "QuorvelLogo");
            Sprite* libraries = SpriteOf(owner, "FMODLogo");
            // A missing sprite leaves the picture as it was, but Update still advances the stage,
            // so the sequence cannot get stuck here.
            if (!logo || !libraries) break;
            logo->doDraw = false;
            if (Sprite* copyright = SpriteOf(owner, "QuorvelCopyrightText")) copyright->doDraw = false;
            libraries->doDraw = true;
            break;
        }
        case 1: {
            Sprite* libraries = SpriteOf(owner, "FMODLogo");
            Sprite* team = SpriteOf(owner, "TeamSplashLogo");
            if (!libraries || !team) break;
            libraries->doDraw = false;
            team->doDraw = true;
            // The sprite found above proves that both the owner and this object exist, so neither
            // is checked again.
            GameObject* teamObject = owner->FindObject("TeamSplashLogo");
            if (Animation* animation = teamObject->Get<Animation>()) animation->Play();
            AudioSource* jingle = teamObject->Get<AudioSource>();
            if (Sound* sound = jingle ? jingle->SoundAt(0) : nullptr) sound->SoundPlayFromSettings(&jingle->settings);
            break;
        }
        case 2:
            GoToScene("Scene_MainMenu", TypeName);
            // With Update's own increment the stage goes from 2 to 4, past the range Skip accepts;
            // later calls fall to the default case and do not request the menu again.
            ++stage;
            break;
        default: break;
    }
}

void BehaviorSplash::Update(float dt) {
    Component::Update(dt);
    if (const Input* input = FindInput()) {
        // Only the change to pressed counts, so a button held down does not skip stage after
        // stage.
        const bool newPress = input->mouseAction == 1 && input->previousMouseAction != 1 && input->mouseMods == 0;
        if (newPress && (input->mouseButton == 0 || input->mouseButton == 1)) Skip();
    }
    // The update that fills the timer still returns; the next one ends the stage. With steps of
    // 0.5 and a limit of 2.0, that is the fifth update.
    if (stageTimer < timeToFinish) {
        stageTimer += dt;
        return;
    }
    EndStage();
    ++stage;
    stageTimer = 0.0f;
}

