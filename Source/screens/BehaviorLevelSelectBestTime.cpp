#include "screens/BehaviorLevelSelectBestTime.h"

#include "gameplay/StarRating.h"
#include "screens/Records.h"
#include "ui/BehaviorUIText.h"

void BehaviorLevelSelectBestTime::Init() {
    Component::Init();
    BehaviorUIText* text = Sibling<BehaviorUIText>();
    if (!text) return;
    if (levelSceneName.empty()) levelSceneName = CurrentLevelName();
    const JsonValue& records = LoadRecords();
    float record = 0.0f;
    shown = RecordTime(records, levelSceneName + "Record", TypeName, record) ? FormatTime(record) : "--:--:---";
    text->SetText(shown);
}

// The text is made once at Init, so the level is shown, not edited.
