#pragma once
// The driver's replay device: a replay's ticks, with the driver window's framebuffer size.
#include "scenes/ReplayInputDevice.h"

class WindowReplayInputDevice : public ReplayInputDevice {
public:
    using ReplayInputDevice::ReplayInputDevice;
    void GetFramebufferSize(int& width, int& height) const override;
};
