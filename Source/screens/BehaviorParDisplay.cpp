/*
 * Works out one par time at Init and writes it, formatted, into the sprite on the same object. The
 * time comes from the scene system or from the saved records, and nothing here refreshes it
 * afterwards.
 */
#include "screens/BehaviorParDisplay.h"

#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "gameplay/StarRating.h"
#include "graphics/Sprite.h"
#include "scenes/SceneSystem.h"
#include "screens/Records.h"

void BehaviorParDisplay::Init() {
    Component::Init();
    if (useFullStars) {
        SceneSystem* scenes = GetEngine().Get<SceneSystem>();
        const std::string level = CurrentLevelName();
        if (scenes && !level.empty()) time = ParSeconds(scenes->GetFirstParTime(level));
    } else {
        // A missing record leaves `time` at its starting value. For a last level named "Cave" the
        // key read is "CavePar".
        const JsonValue& records = LoadRecords();
        std::string level;
        if (LastLevel(records, TypeName, level)) RecordTime(records, level + "Par", TypeName, time);
    }
    std::snprintf(text, sizeof text, "%s", FormatTime(time).c_str());
    if (Sprite* sprite = Sibling<Sprite>()) sprite->text = text;
}

// The time is looked up once at Init, so the choice is shown, not edited.
