#pragma once
#include <cstddef>
#include <set>
#include <vector>

#include "engine/InputSnapshot.h"
#include "engine/Keys.h"

class BehaviorButton;
class GameObject;
class IComponentManager;

// The keys' and pads' way through one screen's buttons: one button has the focus and is drawn
// as hovered; the arrows, WASD, a pad's d-pad or left stick move it along the layout (rows top
// to bottom, left to right within a row, wrapping), Enter, Space or the pad's South presses it,
// Escape or East presses the screen's back or resume button, and left/right change a focused
// slider or toggle. Moving or pressing the mouse hides the focus until the next key. Each tick
// runs before the buttons' own update.
class MenuFocus {
public:
    enum class Meaning { None, Up, Down, Left, Right, Confirm, Back };
    // Ticks a direction is held before it repeats, and the ticks between repeats.
    static constexpr int RepeatDelay = 24;
    static constexpr int RepeatEvery = 6;
    // How far a stick is pushed before it counts as a direction.
    static constexpr float StickPush = 0.5f;

    explicit MenuFocus(IComponentManager& buttons) : buttons(buttons) {}

    // One tick of the input over the buttons.
    void Step();
    // Whether a press of `key` this tick is the focus's: a screen with keys of its own (the
    // jukebox's space, left and right) leaves it to the focus then.
    bool Takes(int key) const;
    // A key the screen uses itself: while the focus is hidden it stays the screen's.
    void LeaveToScreen(int key) { screenKeys.insert(key); }

    bool Shown() const { return shown; }
    // The owner id of the focused button, 0 before the first tick.
    int FocusedId() const { return focusedId; }

    static Meaning MeaningOf(int key);
    // The focus of the scene `object` is in, when that scene has buttons.
    static MenuFocus* OfScene(const GameObject& object);

private:
    struct Element {
        BehaviorButton* button;
        float x, y, height;
    };
    using Rows = std::vector<std::vector<Element>>;

    IComponentManager& buttons;
    bool started = false;
    bool shown = true;
    int focusedId = 0;
    double cursorX = 0.0, cursorY = 0.0;
    // The direction held for the repeat: a key, or a pad's (Key::Count + its meaning); -1 none.
    int held = -1;
    int heldTicks = 0;
    std::set<int> screenKeys;

    static constexpr unsigned Bit(Meaning m) { return 1u << static_cast<unsigned>(m); }
    static constexpr int PadSource(Meaning m) { return Key::Count + static_cast<int>(m); }
    // The meanings the connected pads hold: d-pad or left stick, South, East.
    static unsigned PadMeanings(const PadStates& pads);

    Rows Layout() const;
    bool MouseActed(const InputSnapshot& tick) const;
    bool TakesWhen(int key, bool focusShown, const Rows& rows) const;
    void Act(Meaning meaning, const Rows& rows);
    void Hold(int source, bool& pressedHeld);
    bool HeldNow(const InputSnapshot& tick) const;
    void Move(Meaning direction, const Rows& rows);
    void Show(const Rows& rows);
    void PressBack(const Rows& rows) const;
    void Publish();
    int DefaultId(const Rows& rows) const;
    const Element* Focused(const Rows& rows, std::size_t* row = nullptr, std::size_t* column = nullptr) const;
};
