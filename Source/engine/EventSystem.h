#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "engine/Events.h"
#include "engine/IListener.h"
#include "engine/ISystem.h"
#include "engine/ListenerList.h"

// Hands every event at once, synchronously, to each subscriber of its type.
class EventSystem : public ISystem {
public:
    std::map<uint32_t, ListenerList<IListener>> listeners;

    std::string_view GetName() const override { return "EventSystem"; }
    void ForgetListener(IListener* listener) override { RemoveListener(listener); }

    // No duplicate check: subscribing twice means receiving twice.
    void AddListener(uint32_t type, IListener* listener);
    // Drops the listener's first subscription of every type.
    void RemoveListener(IListener* listener);
    void SendEvent(const std::shared_ptr<event_base>& event);
};
