#pragma once

// The jukebox's track list as its buttons drive it. The track list component implements it;
// the menu buttons know it only through this view.
class IJukeboxTracklist {
public:
    virtual ~IJukeboxTracklist() = default;
    // Each flip returns the flag's new value.
    virtual bool FlipLoop() = 0;
    virtual bool FlipShuffle() = 0;
    virtual bool FlipPaused() = 0;
    // Pauses or resumes the music after a paused flip, or starts the current track.
    virtual void ApplyPaused() = 0;
    virtual void PreviousTrack() = 0;
    virtual void NextTrack() = 0;
    virtual void PlayTrack(int index) = 0;
};
