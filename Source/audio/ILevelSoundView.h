#pragma once

class SoundGroup;

// What the menus need of a screen's or level's music (the level sound component): the group
// they mute while an overlay is open and restore after, and the tempo to hand back to the beat
// grid. The level sound implements it; the menus know it only through this view.
class ILevelSoundView {
public:
    virtual ~ILevelSoundView() = default;
    virtual SoundGroup* MusicGroup() = 0;
    virtual float Tempo() const = 0;
};
