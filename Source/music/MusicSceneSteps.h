#pragma once
class SceneSystem;

// Pausing a level thins its music with the level sound's high-pass filter until the music
// player, running again, opens it.
void RegisterMusicSceneSteps(SceneSystem& scenes);
