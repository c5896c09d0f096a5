/*
 * Keeps one listener list per event type and delivers events from it.
 */
#include "engine/EventSystem.h"

void EventSystem::AddListener(uint32_t type, IListener* listener) { listeners[type].Add(listener); }

void EventSystem::RemoveListener(IListener* listener) {
    for (auto& [type, list] : listeners) list.RemoveFirst(listener);
}

void EventSystem::SendEvent(const std::shared_ptr<event_base>& event) {
    if (!event) return;
    // Uses find because indexing would add an empty list for a type without subscribers.
    auto it = listeners.find(event->type);
    if (it == listeners.end()) return;
    // Each receiver gets its own share of the same event.
    it->second.ForEach([&](IListener* listener) { listener->OnEvent(event); });
}
