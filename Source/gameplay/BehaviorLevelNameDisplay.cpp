#include "gameplay/BehaviorLevelNameDisplay.h"


#include "engine/Engine.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

// Cuts the first "Scene_" wherever it stands, then puts a space after the first "Level".
// "Scene_LevelSelect" becomes "Level Select"; a name with neither part comes back as it was.
std::string BehaviorLevelNameDisplay::TitleOf(std::string sceneName) {
    const std::string prefix = "Scene_";
    if (const size_t at = sceneName.find(prefix); at != std::string::npos) {
        sceneName = sceneName.substr(0, at) + sceneName.substr(at + prefix.size());
    }
    const std::string level = "Level";
    if (const size_t at = sceneName.find(level); at != std::string::npos) {
        const size_t end = at + level.size();
        sceneName = sceneName.substr(0, end) + " " + sceneName.substr(end);
    }
    return sceneName;
}

std::string BehaviorLevelNameDisplay::LevelName(const SceneSystem& scenes, const GameObject* owner) {
    // A level names itself, also when it was loaded without the level select (which is what
    // sets the current level); anything else, the results screen, names the current level.
    for (const Scene* scene : scenes.scenes) {
        if (!owner || owner->sceneObjects != &scene->objects) continue;
        if (scenes.levels.IndexOf(scene->name) >= 0) return scene->name;
    }
    return scenes.levels.Current();
}

void BehaviorLevelNameDisplay::Init() {
    if (const SceneSystem* scenes = GetEngine().Get<SceneSystem>()) {
        const std::string level = LevelName(*scenes, owner);
        if (!level.empty()) text = TitleOf(level);
    }
    if (Sprite* sprite = Sibling<Sprite>()) sprite->text = text;
    Centre();
    Component::Init();
}

void BehaviorLevelNameDisplay::Update(float dt) {
    Component::Update(dt);
    // Repeated each update so that a change of the transform's scale moves the start of the line
    // too.
    Centre();
}

void BehaviorLevelNameDisplay::Centre() {
    // Characters advance half the transform's width: start half the line left of the centre.
    Sprite* sprite = Sibling<Sprite>();
    const Transform* transform = Sibling<Transform>();
    if (!sprite || !transform || sprite->text.empty()) return;
    // Nine characters at scale 40 advance 20 each, so the first and last are 160 apart and the
    // offset is -80. Empty text must be turned away above, because size() - 1 would wrap.
    sprite->textOffsetX = -static_cast<float>(sprite->text.size() - 1) * transform->scale.x / 4.0f;
}

