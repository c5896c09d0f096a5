/*
 * Reads the last finished level's total from the saved records once, at Init, and puts it,
 * formatted, into the sibling sprite's text; without a record the starting time is shown.
 */
#include "screens/BehaviorWinDisplay.h"

#include <cstdio>
#include <string>

#include "gameplay/StarRating.h"
#include "graphics/Sprite.h"
#include "screens/Records.h"

void BehaviorWinDisplay::Init() {
    Component::Init();
    const JsonValue& records = LoadRecords();
    std::string level;
    if (LastLevel(records, TypeName, level)) RecordTime(records, level + "Total", TypeName, time);
    std::snprintf(text, sizeof text, "%s", FormatTime(time).c_str());
    if (Sprite* sprite = Sibling<Sprite>()) sprite->text = text;
}

