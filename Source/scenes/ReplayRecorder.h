#pragma once
// Keeps the input of the level being played, tick by tick from its first, and writes it as the
// level's last run when the exit is reached, and as its best run when no faster one is kept;
// the skater's track, which gameplay fills tick by tick, is written beside each.
#include <string>

#include "scenes/GhostTrack.h"
#include "scenes/Replay.h"

class ReplayRecorder {
public:
    // A level's first tick: whatever was kept of an earlier run is dropped.
    void Begin(const std::string& level);
    // Every tick's input while a level is kept, after the tick's scenes have run, with the
    // bindings it was read with.
    void Record(const InputSnapshot& tick, const InputBindings& bindings);
    // With the default bindings.
    void Record(const InputSnapshot& tick);
    // The exit reached in this tick: written once the tick's input has been kept.
    void Finish(const std::string& level, float finishTime);
    // The level went away without finishing.
    void Stop(const std::string& level);
    bool Recording() const { return recording; }
    const Replay& Current() const { return run; }
    // The track of the run being kept, null when none is.
    GhostTrack* Track() { return recording ? &track : nullptr; }
    // The last run finished since start-up (no ticks when none was).
    const Replay& LastFinished() const { return finished; }

private:
    void Write();
    Replay run;
    GhostTrack track;
    Replay finished;
    bool recording = false;
    bool finishing = false;
};
