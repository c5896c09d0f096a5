#pragma once

// The camera as the input system needs it to turn the cursor into world coordinates.
class ICameraView {
public:
    virtual ~ICameraView() = default;
    virtual float CameraScale() const = 0;
    virtual float CameraX() const = 0;
    virtual float CameraY() const = 0;
};
