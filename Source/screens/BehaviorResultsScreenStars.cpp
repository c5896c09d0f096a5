/*
 * Rates the last finished level from its saved total at Init, then pays that rating out in Update
 * as tick events with ids counting up from 0. The icons spawned at Init hold those ids, so the
 * events are what link the countdown here to the stars on screen.
 */
#include "screens/BehaviorResultsScreenStars.h"

#include <string>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "gameplay/StarRating.h"
#include "scenes/SceneSystem.h"
#include "scenes/SteamworksSystem.h"
#include "screens/Records.h"
#include "screens/StarIcons.h"

void BehaviorResultsScreenStars::Init() {
    Component::Init();
    icons = SpawnStarIcons(*this, "Object_ResultsStarIcon", spacing, 0);
    tickCountdown = timing;
    const JsonValue& records = LoadRecords();
    std::string level;
    SceneSystem* scenes = GetEngine().Get<SceneSystem>();
    // Leaving here keeps the default rating of 1, so Update still sends one tick, id 0.
    if (!LastLevel(records, TypeName, level) || !scenes) return;
    // Kept when the level has no total record, so the run is then rated as an extremely long one.
    float total = 9999999.0f;
    RecordTime(records, level + "Total", TypeName, total);
    rating = earned = StarRating(total, scenes->GetParTimes(level));
    auto* achievements = GetEngine().Get<SteamworksSystem>();
    if (!achievements) return;
    if (rating == 1) achievements->UnlockByName("ACH_STAR_HALF");
    if (rating == 3) achievements->UnlockByName("ACH_STAR_ONEANDHALF");
    if (rating == 6) achievements->UnlockByName("ACH_STAR_THREE");
    achievements->LevelCompleted(level, rating);
}

void BehaviorResultsScreenStars::Update(float dt) {
    Component::Update(dt);
    if (rating <= 0) return;
    tickCountdown -= dt;
    if (tickCountdown >= 0.0f) return;
    // At most one tick goes out per frame: a rating of 3 sends ids 0, 1 and 2.
    rating -= 1;
    if (auto* events = GetEngine().Get<EventSystem>()) events->SendEvent(std::make_shared<event_resultsStarsTickUp>(nextTickId));
    nextTickId += 1;
    tickCountdown = timing;
}

