/*
 * Waits for a play event, slides the cover across, and then swaps the current scene for the chosen
 * level. OnEvent stores the scene name and sets active; Update does the moving and, once past the
 * distance, the swap. The start offset is taken at Init, so the wipe is measured from wherever the
 * object was placed.
 */
#include "screens/BehaviorLevelSelectTransition.h"

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"
#include "ui/BehaviorUI.h"
#include "ui/UiServices.h"

float& BehaviorLevelSelectTransition::Offset() {
    BehaviorUI* ui = Sibling<BehaviorUI>();
    return ui ? ui->offsetX : ownOffset;
}

float BehaviorLevelSelectTransition::Offset() const {
    const BehaviorUI* ui = Sibling<BehaviorUI>();
    return ui ? ui->offsetX : ownOffset;
}

int BehaviorLevelSelectTransition::LevelIndex(const std::string& name) {
    // The order matters: the position in this table becomes the level list's current index.
    static const char* const kLevels[] = {"Scene_Tutorial", "Scene_LevelOne", "Scene_LevelTwo", "Scene_LevelThree"};
    for (int i = 0; i < 4; ++i) {
        if (name == kLevels[i]) return i;
    }
    return -1;
}

void BehaviorLevelSelectTransition::Init() {
    if (auto* events = GetEngine().Get<EventSystem>()) events->AddListener(EventLevelSelectPlay, this);
    start = Offset();
    Component::Init();
}

void BehaviorLevelSelectTransition::OnEvent(std::shared_ptr<event_base> event) {
    // A second play event during the wipe is ignored, so the destination cannot change halfway.
    if (!event || event->type != EventLevelSelectPlay || active) return;
    const std::string& name = static_cast<const event_levelSelectPlay&>(*event).sceneName;
    // Wiping over to a level that is not there would end on a blank screen.
    if (!CheckSceneFile(name, TypeName, "OnEvent")) return;
    active = true;
    sceneName = name;
}

void BehaviorLevelSelectTransition::Update(float dt) {
    Component::Update(dt);
    if (!active) return;
    float& offset = Offset();
    offset += dt * speed;
    // With the default distance of 2350 and speed of 300 the wipe takes a little under eight
    // seconds.
    if (offset <= start + distance) return;
    active = false;
    SceneSystem* scenes = FindScenes();
    if (!scenes) return;
    const int index = LevelIndex(sceneName);
    // A name outside the table gives -1; current changes just when the list holds the index.
    if (scenes->levels.Holds(index)) scenes->levels.current = index;
    if (Scene* current = scenes->CurrentScene()) scenes->UnloadScene(current->name);
    scenes->LoadScene(sceneName);
}

