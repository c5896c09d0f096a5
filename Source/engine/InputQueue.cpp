/*
 * Turns input recorded between ticks into one snapshot per tick. Key and button edges pass through
 * `recorded`, which drops those that change nothing, then wait in `pending` until TakeTick applies
 * them to `reached`. Applying all of `pending` to `reached` therefore gives the keys and buttons
 * of `recorded`.
 */
#include "engine/InputQueue.h"

namespace {

bool IsDown(const InputSnapshot& state, const InputEdge& edge) {
    return edge.kind == InputEdge::KeyEdge ? state.IsKeyDown(edge.code) : state.IsButtonDown(edge.code);
}

void Apply(InputSnapshot& state, const InputEdge& edge) {
    if (edge.kind == InputEdge::KeyEdge) {
        state.keysDown.set(static_cast<size_t>(edge.code), edge.down);
    } else if (edge.down) {
        state.buttonsDown |= 1u << edge.code;
    } else {
        state.buttonsDown &= ~(1u << edge.code);
    }
}

}  // namespace

void InputQueue::Record(InputEdge edge) {
    // An edge that changes nothing (a press of a key already down) would make a tick's state
    // disagree with its edges.
    if (IsDown(recorded, edge) == edge.down) return;
    Apply(recorded, edge);
    pending.push_back(edge);
}

void InputQueue::RecordKey(int key, int action) {
    // The range check must come first: bitset::set throws on a code outside the set.
    if (key < 0 || key >= Key::Count || action == ActionRepeat) return;
    Record(InputEdge{InputEdge::KeyEdge, key, action == ActionPress, 0});
}

void InputQueue::RecordButton(int button, int action, int mods) {
    if (button < 0 || button >= MouseButton::Count || action == ActionRepeat) return;
    Record(InputEdge{InputEdge::ButtonEdge, button, action == ActionPress, mods});
}

void InputQueue::RecordScroll(double offsetY) {
    scroll += offsetY;
    // Kept apart from the sum, since +1 and -1 add up to 0 yet still count as scrolling.
    scrolled = true;
}

void InputQueue::RecordCursor(double x, double y) {
    recorded.cursorX = x;
    recorded.cursorY = y;
}

void InputQueue::RecordPads(const PadStates& pads) { recorded.pads = pads; }

void InputQueue::TakeTick(InputSnapshot& tick) {
    tick.edges.clear();
    while (!pending.empty()) {
        const InputEdge& edge = pending.front();
        bool again = false;
        for (const InputEdge& taken : tick.edges) again = again || (taken.kind == edge.kind && taken.code == edge.code);
        // Stops rather than skips, so later edges of other keys keep their order: press A, release
        // A, press B gives A down, then A up with B down.
        if (again) break;
        Apply(reached, edge);
        // Copied before pop_front, which ends the life of `edge`.
        tick.edges.push_back(edge);
        pending.pop_front();
    }
    tick.keysDown = reached.keysDown;
    tick.buttonsDown = reached.buttonsDown;
    // Cursor and pads are the latest values, even while edges still wait.
    tick.cursorX = recorded.cursorX;
    tick.cursorY = recorded.cursorY;
    tick.pads = recorded.pads;
    tick.scrolled = scrolled;
    tick.scrollY = scroll;
    scroll = 0.0;
    scrolled = false;
}
