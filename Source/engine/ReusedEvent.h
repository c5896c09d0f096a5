#pragma once
#include <memory>
#include <utility>

// An event a sender sends again and again (every frame, every state change): the same one is
// filled in and sent each time, so sending takes no memory. A receiver may still keep what it
// was given; the next send then makes a new event and the kept one stays as it was.
template <typename T>
class ReusedEvent {
public:
    ReusedEvent() = default;
    // A copied sender starts with an event of its own.
    ReusedEvent(const ReusedEvent&) {}
    ReusedEvent& operator=(const ReusedEvent&) { return *this; }

    template <typename... Args>
    const std::shared_ptr<T>& Make(Args&&... args) {
        if (!event || event.use_count() > 1) {
            event = std::make_shared<T>(std::forward<Args>(args)...);
        } else {
            *event = T(std::forward<Args>(args)...);
        }
        return event;
    }

private:
    std::shared_ptr<T> event;
};
