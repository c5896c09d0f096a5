/*
 * Copies the last run's total and record when the object starts, and tints a sibling sprite only
 * for a new best.
 */
#include "gameplay/BehaviorBestTimeTextColor.h"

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

