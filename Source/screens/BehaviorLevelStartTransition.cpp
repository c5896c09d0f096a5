/*
 * Starts a level behind a cover that waits out its delay, slides past its distance, announces that
 * it is done and marks its object destroyed. Init records the resting offset and runs one
 * zero-length update over the object's components; from then on Update drives the sequence.
 */
#include "screens/BehaviorLevelStartTransition.h"

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/InspectFields.h"
#include "objects/GameObject.h"
#include "ui/BehaviorUI.h"

void BehaviorLevelStartTransition::Read(const JsonValue& own) {
    ReadFloat(own, "Distance", distance);
    ReadFloat(own, "Speed", speed);
    ReadFloat(own, "Delay", delay);
}

float& BehaviorLevelStartTransition::Offset() {
    BehaviorUI* ui = Sibling<BehaviorUI>();
    return ui ? ui->offsetX : ownOffset;
}

float BehaviorLevelStartTransition::Offset() const {
    const BehaviorUI* ui = Sibling<BehaviorUI>();
    return ui ? ui->offsetX : ownOffset;
}

void BehaviorLevelStartTransition::Init() {
    Component::Init();
    start = Offset();
    // Place the cover (and everything else on its object) before the first frame is drawn.
    if (!owner) return;
    // The loop runs over a copy of the pointer list, so its iterators stay valid even if an Update
    // changes the owner's own list.
    const std::vector<Component*> components = owner->components;
    for (Component* component : components) component->Update(0.0f);
}

void BehaviorLevelStartTransition::Update(float dt) {
    Component::Update(dt);
    if (finished) return;
    // The call that uses up the delay still returns, and the excess is not carried over: with
    // 0.010 left and a dt of 0.016, delay becomes -0.006 and sliding starts on the next call.
    if (delay > 0.0f) {
        delay -= dt;
        return;
    }
    float& offset = Offset();
    offset += dt * speed;
    if (offset <= start + distance) return;
    // Set before the event goes out, so a further Update on this object can neither send it again
    // nor move the cover.
    finished = true;
    if (auto* events = GetEngine().Find<EventSystem>("EventSystem")) events->SendEvent(std::make_shared<event_transitionCompleted>());
    if (owner) owner->destroyed = true;
}

bool BehaviorLevelStartTransition::ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const {
    state.AddMember("offset", static_cast<double>(Offset()), allocator);
    state.AddMember("delay", static_cast<double>(delay), allocator);
    state.AddMember("finished", finished, allocator);
    return true;
}

void BehaviorLevelStartTransition::Inspect() {
    using namespace InspectFields;
    Float("Distance", distance);
    Float("Speed", speed);
    // The delay counts down in place: this is what is left of it.
    Float("Delay", delay);
    Show("Offset", Offset());
    Show("Start", start);
    Show("Finished", finished);
}
