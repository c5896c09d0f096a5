/*
 * Works out once, at Init, the par time a level's text shows, from its three pars and its saved
 * record.
 */
#include "screens/BehaviorLevelSelectGoalTime.h"

#include "engine/Engine.h"
#include "gameplay/StarRating.h"
#include "scenes/SceneSystem.h"
#include "screens/Records.h"
#include "ui/BehaviorUIText.h"

void BehaviorLevelSelectGoalTime::Init() {
    Component::Init();
    BehaviorUIText* text = Sibling<BehaviorUIText>();
    SceneSystem* scenes = GetEngine().Get<SceneSystem>();
    if (!text || !scenes) return;
    const ParTimes pars = scenes->GetParTimes(levelSceneName);
    const float p1 = ParSeconds(pars[0]), p2 = ParSeconds(pars[1]), p3 = ParSeconds(pars[2]);
    const JsonValue& records = LoadRecords();
    float record = 0.0f;
    // NextParTime chooses by the record; when RecordTime finds none, the third par is the goal.
    const float goal = RecordTime(records, levelSceneName + "Record", TypeName, record) ? NextParTime(record, p1, p2, p3) : p3;
    shown = FormatTime(goal);
    text->SetText(shown);
}

// The text is made once at Init, so the level is shown, not edited.
