/*
 * Hooks the music components into the scene system: a start step fills in the jukebox texts, and a
 * pause step filters the music and leaves a flag for the player.
 */
#include "music/MusicSceneSteps.h"

#include "audio/LevelSound.h"
#include "audio/SceneMusic.h"
#include "music/BehaviorJukeboxTracklist.h"
#include "music/BehaviorMusicPlayer.h"
#include "objects/GameObject.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

void RegisterMusicSceneSteps(SceneSystem& scenes) {
    scenes.startSteps.push_back([](SceneSystem&, Scene& scene) {
        for (GameObject* object : scene.objects) {
            if (auto* jukebox = object->Get<BehaviorJukeboxTracklist>()) jukebox->ShowTrack();
        }
    });
    scenes.pauseSteps.push_back([](SceneSystem&, Scene& scene) {
        GameObject* object = FindSceneMusic(scene.objects, "MusicPlayer");
        auto* player = object ? object->Get<BehaviorMusicPlayer>() : nullptr;
        if (!player) return;
        // BehaviorMusicPlayer::Update uses up this flag to open the filter; without it the music
        // would keep the paused sound after resuming.
        player->eqResetPending = true;
        // The filter of the music player's object is its level sound's.
        if (auto* level = object->Get<LevelSound>()) level->SetFilterFrequency(LevelSound::PausedFrequency);
    });
}
