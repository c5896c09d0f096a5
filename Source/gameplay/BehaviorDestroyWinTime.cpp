/*
 * Reads the last run's total and the record once, at Init, and flags the owning object as
 * destroyed if the run is a new best. Otherwise the object stays, and the two times serve the
 * state report and inspector.
 */
#include "gameplay/BehaviorDestroyWinTime.h"

#include "engine/InspectFields.h"
#include "gameplay/LastRun.h"
#include "objects/GameObject.h"

void BehaviorDestroyWinTime::Init() {
    const LastRun run = ReadLastRun(TypeName);
    total = run.total;
    record = run.record;
    if (run.IsNewBest() && owner) owner->destroyed = true;
    Component::Init();
}

bool BehaviorDestroyWinTime::ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const {
    state.AddMember("total", static_cast<double>(total), allocator);
    state.AddMember("record", static_cast<double>(record), allocator);
    return true;
}

void BehaviorDestroyWinTime::Inspect() {
    InspectFields::Show("Total", total);
    InspectFields::Show("Record", record);
}
