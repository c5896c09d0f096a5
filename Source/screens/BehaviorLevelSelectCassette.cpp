/*
 * Slides a level's cassette between two places: home, and home plus slideDistance. A
 * level-selected event sets one of two flags, and Update then moves the offset until it lands
 * exactly on the target. OnEvent compares positions for equality, so both methods build the hidden
 * place from the same sum.
 */
#include "screens/BehaviorLevelSelectCassette.h"

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "ui/BehaviorUI.h"

namespace {
constexpr const char* kTutorial = "Scene_Tutorial";
}

float& BehaviorLevelSelectCassette::Position() {
    BehaviorUI* ui = Sibling<BehaviorUI>();
    return ui ? ui->offsetX : ownPosition;
}

float BehaviorLevelSelectCassette::Position() const {
    const BehaviorUI* ui = Sibling<BehaviorUI>();
    return ui ? ui->offsetX : ownPosition;
}

void BehaviorLevelSelectCassette::Init() {
    if (auto* events = GetEngine().Get<EventSystem>()) events->AddListener(EventLevelSelected, this);
    // Read before the offset is moved, since both resting places are measured from it.
    home = Position();
    // The tutorial's cassette starts shown, every other one hidden.
    if (levelSceneName != kTutorial) Position() = home + slideDistance;
    MatchSpeedToDistance();
    Component::Init();
}

void BehaviorLevelSelectCassette::MatchSpeedToDistance() {
    // Gives the speed the sign of the distance: -2000 with 400 makes the speed -400. Sliding off
    // can then add the speed and sliding on subtract it, whichever side is the hidden one.
    negative = slideDistance < 0.0f;
    if ((slideSpeed < 0.0f) != negative) slideSpeed = -slideSpeed;
}

void BehaviorLevelSelectCassette::SetLevel(const std::string& name) {
    levelSceneName = name;
    Position() = name == kTutorial ? home : home + slideDistance;
    Stop();
}

void BehaviorLevelSelectCassette::OnEvent(std::shared_ptr<event_base> event) {
    if (!event || event->type != EventLevelSelected) return;
    const std::string& chosen = static_cast<const event_levelSelected&>(*event).sceneName;
    float& position = Position();
    if (chosen == levelSceneName) {
        if (position == home) return;
        // Leaving while chosen again: start over from the hidden place.
        if (slidingOff) {
            position = home + slideDistance;
            Stop();
        }
        slidingOn = true;
        if (!slideOn) {
            position = home;
            Stop();
        }
    } else if (position != home + slideDistance) {
        slidingOff = true;
        // Choosing another level in the middle of a slide on turns the cassette back from where it
        // is.
        slidingOn = false;
        if (!slideOff) {
            position = home + slideDistance;
            Stop();
        }
    }
}

void BehaviorLevelSelectCassette::Update(float dt) {
    Component::Update(dt);
    float& position = Position();
    if (slidingOff) {
        const float target = home + slideDistance;
        // The test runs before the move, so the offset may pass the target for one update before
        // it is set to it.
        if (negative ? position < target : position > target) {
            position = target;
            Stop();
        } else {
            position += dt * slideSpeed;
        }
    } else if (slidingOn) {
        if (negative ? position > home : position < home) {
            position = home;
            Stop();
        } else {
            position -= dt * slideSpeed;
        }
    }
}

