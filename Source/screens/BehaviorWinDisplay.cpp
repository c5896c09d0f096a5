/*
 * Looks up the last finished level's total once at Init, formats it and hands it to the sibling
 * Sprite. With no last level or no record for it, time keeps its initial 0 and that is shown.
 */
#include "screens/BehaviorWinDisplay.h"

#include <cstdio>
#include <string>

#include "engine/InspectFields.h"
#include "gameplay/StarRating.h"
#include "graphics/Sprite.h"
#include "screens/Records.h"

void BehaviorWinDisplay::Init() {
    Component::Init();
    const JsonDocument records = LoadRecords();
    std::string level;
    if (LastLevel(records, TypeName, level)) RecordTime(records, level + "Total", TypeName, time);
    // The text is bounded by the buffer, terminator included.
    std::snprintf(text, sizeof text, "%s", FormatTime(time).c_str());
    if (Sprite* sprite = Sibling<Sprite>()) sprite->text = text;
}

bool BehaviorWinDisplay::ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const {
    state.AddMember("time", static_cast<double>(time), allocator);
    state.AddMember("text", JsonValue(text, allocator), allocator);
    return true;
}

void BehaviorWinDisplay::Inspect() {
    InspectFields::Show("Time", time);
    InspectFields::Show("Text", text);
}
