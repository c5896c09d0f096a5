#pragma once
// Muting and restoring a screen's music around the overlays (options, controls).

class GameObject;

// The music object's level sound group keeps its volume as the target and goes silent.
// Nothing when the object or its level sound is missing.
void MuteMusic(GameObject* musicObject);
// The group back at its target volume, and the beat grid back at its tempo.
void RestoreMusic(GameObject* musicObject);
