#pragma once

// The saved volumes live in the audio system's groups: 0 effects, 1 UI, 2 music.
class IAudioVolumes {
public:
    virtual ~IAudioVolumes() = default;
    virtual float GroupVolume(int group) const = 0;
    virtual void SetGroupVolume(int group, float volume) = 0;
};
