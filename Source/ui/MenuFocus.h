#pragma once
#include <cstddef>
#include <set>
#include <vector>

class BehaviorButton;
class GameObject;
class IComponentManager;
struct InputSnapshot;

// The keys' way through one screen's buttons: one button has the focus and is drawn as
// hovered; the arrows or WASD move it along the layout (rows top to bottom, left to right
// within a row, wrapping), Enter or Space presses it, Escape presses the screen's back or
// resume button, and left/right change a focused slider or toggle. Moving or pressing the
// mouse hides the focus until the next key. Each tick runs before the buttons' own update.
class MenuFocus {
public:
    enum class Meaning { None, Up, Down, Left, Right, Confirm, Back };
    // Ticks a direction is held before it repeats, and the ticks between repeats.
    static constexpr int RepeatDelay = 24;
    static constexpr int RepeatEvery = 6;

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
    int heldKey = -1;
    int heldTicks = 0;
    std::set<int> screenKeys;

    Rows Layout() const;
    bool MouseActed(const InputSnapshot& tick) const;
    bool TakesWhen(int key, bool focusShown, const Rows& rows) const;
    void Press(int key, const Rows& rows);
    void Move(Meaning direction, const Rows& rows);
    void Show(const Rows& rows);
    void PressBack(const Rows& rows) const;
    void Publish();
    int DefaultId(const Rows& rows) const;
    const Element* Focused(const Rows& rows, std::size_t* row = nullptr, std::size_t* column = nullptr) const;
};
