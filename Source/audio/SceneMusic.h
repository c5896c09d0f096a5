#pragma once
#include <string>
#include <vector>

class GameObject;

// The object that plays a scene's music. Scenes name it differently ("MusicPlayer",
// "MenuMusicPlayer", the tutorial's own name), so it is found by what it carries: the first
// object with a level sound and a music player, else the first with a level sound, else the
// object of the given name. Destroyed objects are skipped; null when nothing matches.
GameObject* FindSceneMusic(const std::vector<GameObject*>& objects, const std::string& fallbackName);
// The same among the objects of `object`'s scene; null without an object or scene.
GameObject* FindSceneMusicNear(const GameObject* object, const std::string& fallbackName);
