#pragma once

#include <optional>

// The camera as the input system needs it to turn the cursor into world coordinates.
class ICameraView {
public:
    virtual ~ICameraView() = default;
    virtual float CameraScale() const = 0;
    virtual float CameraX() const = 0;
    virtual float CameraY() const = 0;
    // Whether the view runs ahead of the skater. The cursor's world point depends on it, so a
    // kept run records it and is played back with it.
    virtual bool ViewLeads() const { return false; }
    // Leads (or not) whatever the options say while a kept run plays; empty gives it back.
    virtual void HoldLead(std::optional<bool> lead) { (void)lead; }
};
