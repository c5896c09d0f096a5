#pragma once
class SceneSystem;

// A jukebox shows its current track from its screen's first frame. Pausing a level thins its music with the level sound's high-pass filter until the music
// player, running again, opens it.
void RegisterMusicSceneSteps(SceneSystem& scenes);
