/*
 * Spawns a level's star icons at Init and fills them by sending one tick-up event per point of
 * rating. The rating comes from the saved record measured against the level's par times. Icons and
 * events share tickBase, which tells the rows of different levels apart.
 */
#include "screens/BehaviorLevelSelectStars.h"

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "gameplay/StarRating.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"
#include "screens/BehaviorLevelSelectCassette.h"
#include "screens/BehaviorResultsStarIcon.h"
#include "screens/Records.h"
#include "screens/StarIcons.h"

namespace {
// The value a level without a record of its own is stored with.
constexpr float kNoRecord = 12345.0f;
}

int BehaviorLevelSelectStars::TickBase(const std::string& levelName) {
    // Bases ten apart keep the rows' numbers from overlapping: a rating of 2 on Scene_LevelTwo
    // sends 20 and 21.
    if (levelName == "Scene_LevelOne") return 10;
    if (levelName == "Scene_LevelTwo") return 20;
    if (levelName == "Scene_LevelThree") return 30;
    return 0;
}

void BehaviorLevelSelectStars::Init() {
    Component::Init();
    tickBase = TickBase(levelSceneName);
    icons = SpawnStarIcons(*this, "Object_LevelSelectStarIcon", spacing, tickBase);
    for (GameObject* icon : icons) {
        if (!icon) continue;
        // The icons carry a cassette component of their own, so they slide in and out with their
        // level.
        if (auto* cassette = icon->Get<BehaviorLevelSelectCassette>()) cassette->SetLevel(levelSceneName);
        if (auto* star = icon->Get<BehaviorResultsStarIcon>()) star->scaleIntensity = 1.0f;
    }
    const JsonValue& records = LoadRecords();
    // Without LastLevel in the records no event is sent, and rating keeps its initial 1.
    if (!records.IsObject() || !JsonMember(records, "LastLevel")) return;
    SceneSystem* scenes = GetEngine().Get<SceneSystem>();
    float record = 0.0f;
    if (!scenes || !RecordTime(records, levelSceneName + "Record", TypeName, record) || record == kNoRecord) return;
    rating = StarRating(record, scenes->GetParTimes(levelSceneName));
    EventSystem* events = GetEngine().Get<EventSystem>();
    for (int i = 0; i < rating && events; ++i, ++ticksSent) events->SendEvent(std::make_shared<event_resultsStarsTickUp>(tickBase + i));
}

// The icons are placed and filled once at Init, so the settings are shown, not edited.
