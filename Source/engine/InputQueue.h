#pragma once
#include <deque>

#include "engine/InputSnapshot.h"

// What the window's callbacks (or a script) record between ticks, handed out one tick at a
// time. A tick takes the recorded edges in order up to the first one of a key or button that
// already changed in that tick, so a press and release inside one frame reach the game as a
// press and, one tick later, a release.
class InputQueue {
public:
    // A release of a key that is not down, a press of one that is, and repeats are dropped.
    void RecordKey(int key, int action);
    void RecordButton(int button, int action, int mods);
    void RecordScroll(double offsetY);
    // In the reference view.
    void RecordCursor(double x, double y);
    // The pads as last polled; the next tick takes them as they are.
    void RecordPads(const PadStates& pads);

    // The next tick's snapshot.
    void TakeTick(InputSnapshot& tick);

    bool IsKeyDown(int key) const { return reached.IsKeyDown(key); }
    bool Empty() const { return pending.empty(); }

private:
    void Record(InputEdge edge);
    std::deque<InputEdge> pending;
    // The state once every recorded edge has been taken: it decides which edges are real.
    InputSnapshot recorded;
    // The state the ticks have reached.
    InputSnapshot reached;
    double scroll = 0.0;
    bool scrolled = false;
};
