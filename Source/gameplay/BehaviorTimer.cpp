/*
 * Adds up frame time while running, splits it into minutes, seconds and milliseconds, and writes
 * the formatted text to the sprite. Start sets running and the exit door event clears it; neither
 * resets elapsed.
 */
#include "gameplay/BehaviorTimer.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Events.h"
#include "gameplay/StarRating.h"
#include "graphics/Sprite.h"

void BehaviorTimer::Init() {
    sprite = Sibling<Sprite>();
    running = false;
    if (EventSystem* events = GetEngine().Get<EventSystem>()) events->AddListener(EventExitDoorReached, this);
    Component::Init();
}

void BehaviorTimer::Update(float dt) {
    Component::Update(dt);
    if (!running) return;
    elapsed += dt;
    // An elapsed time of 75.25 gives 1 minute, 75 whole seconds and a fraction of 0.25, so 250
    // milliseconds; seconds becomes 75 % 60 = 15.
    minutes = static_cast<int>(elapsed / 60.0f);
    wholeSeconds = std::floor(elapsed);
    fraction = elapsed - wholeSeconds;
    milliseconds = static_cast<int>(fraction * 1000.0f);
    if (elapsed - lastShown >= refreshPeriod) {
        lastShown = elapsed;
        seconds = static_cast<int>(wholeSeconds) % 60;
        Refresh();
    }
}

void BehaviorTimer::Refresh() {
    text = FormatTime(minutes, seconds, milliseconds);
    if (sprite) sprite->text = text;
}

void BehaviorTimer::Start() {
    running = true;
    Refresh();
}

void BehaviorTimer::OnEvent(std::shared_ptr<event_base> event) {
    if (event && event->type == EventExitDoorReached) running = false;
}

