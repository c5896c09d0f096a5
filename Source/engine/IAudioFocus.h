#pragma once

// What the window needs of the audio system: silence everything while the window is not in
// use and bring it back afterwards. The audio system implements it.
class IAudioFocus {
public:
    virtual ~IAudioFocus() = default;
    virtual int PauseAll() = 0;
    virtual int ResumeAll() = 0;
};
