#pragma once
#include <string_view>

class IListener;

// A system of the engine's list: constructed at registration, initialised after all exist,
// updated and drawn once per frame, deleted in reverse order at shutdown.
class ISystem {
public:
    virtual ~ISystem() = default;
    virtual std::string_view GetName() const = 0;
    virtual void Init() {}
    virtual void Update(float dt) { (void)dt; }
    virtual void Draw() {}
    // A listener is going away: drop every callback the system holds for it.
    virtual void ForgetListener(IListener* listener) { (void)listener; }
};
