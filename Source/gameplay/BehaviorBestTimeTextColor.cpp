/*
 * Compares the last run with the record once, at Init, and tints the sibling sprite if the run is
 * a new best. The two times are kept afterwards just for the state report and the inspector;
 * without a sprite they are still read.
 */
#include "gameplay/BehaviorBestTimeTextColor.h"

#include "engine/InspectFields.h"
#include "gameplay/LastRun.h"
#include "graphics/Sprite.h"

void BehaviorBestTimeTextColor::Init() {
    const LastRun run = ReadLastRun(TypeName);
    total = run.total;
    record = run.record;
    if (run.IsNewBest()) {
        if (Sprite* sprite = Sibling<Sprite>()) sprite->color = {1.0f, 0.9f, 0.4f, 1.0f};
    }
    Component::Init();
}

bool BehaviorBestTimeTextColor::ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const {
    state.AddMember("total", static_cast<double>(total), allocator);
    state.AddMember("record", static_cast<double>(record), allocator);
    return true;
}

void BehaviorBestTimeTextColor::Inspect() {
    InspectFields::Show("Total", total);
    InspectFields::Show("Record", record);
}
