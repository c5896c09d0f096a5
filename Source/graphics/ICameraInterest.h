#pragma once
#include <vector>

#include "engine/Vector.h"

// A customer the camera should show: where it stands and the top of what a player must see of
// it (its head and the bubble over it), in world units.
struct CameraSight {
    Vec2 position;
    float top = 0.0f;
};

// What the level tells the camera to look at: the customers still waiting in the stretch of the
// level the skater is in. The level statistics implement it; the camera knows the level only
// through this view, so graphics never includes gameplay.
class ICameraInterest {
public:
    virtual ~ICameraInterest() = default;
    // Replaces `sights` with the customers still to serve in the skater's stretch of the level.
    virtual void WaitingCustomers(std::vector<CameraSight>& sights) const = 0;
};
