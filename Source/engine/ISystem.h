#pragma once
#include <string_view>

class IListener;

// A system of the engine's list: constructed at registration, initialised after all exist,
// told of every display frame, updated once per simulation tick, drawn once per frame, deleted
// in reverse order at shutdown.
class ISystem {
public:
    virtual ~ISystem() = default;
    virtual std::string_view GetName() const = 0;
    virtual void Init() {}
    // Once per display frame, before its ticks, with the frame's real time.
    virtual void BeginFrame(float frameSeconds) { (void)frameSeconds; }
    // Once per tick; `dt` is the tick's length.
    virtual void Update(float dt) { (void)dt; }
    virtual void Draw() {}
    // A listener is going away: drop every callback the system holds for it.
    virtual void ForgetListener(IListener* listener) { (void)listener; }
};
