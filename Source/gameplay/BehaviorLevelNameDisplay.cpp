#include "gameplay/BehaviorLevelNameDisplay.h"

#include "engine/InspectFields.h"
#include "graphics/Sprite.h"
#include "scenes/SceneSystem.h"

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

void BehaviorLevelNameDisplay::Init() {
    const SceneSystem* scenes = SceneSystem::Instance();
    if (scenes && scenes->currentLevel >= 0 && scenes->currentLevel < static_cast<int>(scenes->levels.size())) {
        text = TitleOf(scenes->levels[static_cast<size_t>(scenes->currentLevel)]);
    }
    if (Sprite* sprite = Sibling<Sprite>()) sprite->text = text;
    Component::Init();
}

bool BehaviorLevelNameDisplay::ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const {
    state.AddMember("text", JsonValue(text.c_str(), allocator), allocator);
    return true;
}

void BehaviorLevelNameDisplay::Inspect() { InspectFields::Show("Text", text); }
