#pragma once

// The music player as its on-screen controls drive it. The music player component implements
// it; the controls know it only through this view.
class IMusicPlayerControls {
public:
    virtual ~IMusicPlayerControls() = default;
    virtual bool Next() = 0;
    virtual bool Previous() = 0;
    virtual void ToggleMute() = 0;
    // The level sound group's volume as the player keeps it (before any mute).
    virtual float SavedVolume() const = 0;
    // Keeps `volume` as the saved volume and sets it on the level sound's group.
    virtual void SetSavedVolume(float volume) = 0;
};
