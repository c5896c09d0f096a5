/*
 * Searches the list by component first and falls back to a second pass by name only when no live
 * object carries a level sound. Among equal matches, list order decides.
 */
#include "audio/SceneMusic.h"

#include "objects/ComponentType.h"
#include "objects/GameObject.h"

GameObject* FindSceneMusic(const std::vector<GameObject*>& objects, const std::string& fallbackName) {
    GameObject* levelSoundOnly = nullptr;
    for (GameObject* object : objects) {
        if (!object || object->destroyed || !object->FindComponent(ComponentType::LevelSound)) continue;
        if (object->FindComponent(ComponentType::BehaviorMusicPlayer)) return object;
        // Kept rather than returned, because a later object may also carry a music player and
        // would win.
        if (!levelSoundOnly) levelSoundOnly = object;
    }
    if (levelSoundOnly) return levelSoundOnly;
    for (GameObject* object : objects)
        if (object && !object->destroyed && object->name == fallbackName) return object;
    return nullptr;
}

GameObject* FindSceneMusicNear(const GameObject* object, const std::string& fallbackName) {
    if (!object || !object->sceneObjects) return nullptr;
    return FindSceneMusic(*object->sceneObjects, fallbackName);
}
