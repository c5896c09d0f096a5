#pragma once

// What the level music reads from the level statistics: the progress counter, which rises by 10
// for every delivered package. The level statistics component implements it; the audio layer
// knows it only through this view, so audio never includes gameplay.
class ILevelProgress {
public:
    virtual ~ILevelProgress() = default;
    virtual int Progress() const = 0;
};
