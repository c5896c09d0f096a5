/*
 * Takes the last run's numbers at Init and marks its owner destroyed when they are a new best.
 */
#include "gameplay/BehaviorDestroyWinTime.h"

#include "gameplay/LastRun.h"
#include "objects/GameObject.h"

void BehaviorDestroyWinTime::Init() {
    const LastRun run = ReadLastRun(TypeName);
    total = run.total;
    record = run.record;
    if (run.IsNewBest() && owner) owner->destroyed = true;
    Component::Init();
}

