/*
 * Moves a focus through a screen's buttons by key and pad. Step lays the visible buttons out in
 * rows, settles whether the focus is shown, then turns key edges, new pad presses and held
 * directions into Act or PressBack, and last publishes the outcome to the buttons. The focus is
 * kept as an owner id, not a pointer, because the rows are rebuilt on each use. Takes runs the
 * same acceptance test as Step without changing anything, so a screen can ask who owns a key.
 */
#include "ui/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Input.h"
#include "engine/InputSnapshot.h"
#include "engine/Keys.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/Collider.h"
#include "ui/BehaviorButton.h"
#include "ui/BehaviorButtonManager.h"
#include "ui/BehaviorMenuButton.h"
#include "ui/BehaviorPauseButton.h"
#include "ui/BehaviorSlider.h"
#include "ui/BehaviorToggleButton.h"
#include "ui/UiServices.h"

namespace {

using Meaning = MenuFocus::Meaning;

struct KeyMeaning {
    int key;
    Meaning meaning;
};

// Each key appears once, so MeaningOf can stop at the first match. Pads do not pass through this
// table; PadMeanings translates them.
constexpr KeyMeaning kKeys[] = {
    {Key::Up, Meaning::Up},       {Key::W, Meaning::Up},         {Key::Down, Meaning::Down},
    {Key::S, Meaning::Down},      {Key::Left, Meaning::Left},    {Key::A, Meaning::Left},
    {Key::Right, Meaning::Right}, {Key::D, Meaning::Right},      {Key::Enter, Meaning::Confirm},
    {Key::Space, Meaning::Confirm}, {Key::Escape, Meaning::Back},
};

bool IsDirection(Meaning m) { return m == Meaning::Up || m == Meaning::Down || m == Meaning::Left || m == Meaning::Right; }

// The buttons Escape presses: the way back, or out of the pause menu.
constexpr std::string_view kMenuBack[] = {"PreviousMenu", "Menu"};
constexpr std::string_view kPauseBack[] = {"Resume", "NoConfirmation"};

// A menu button on the owner decides alone; the pause button's name is looked at only when there
// is none.
bool IsBack(const BehaviorButton& button) {
    const GameObject* owner = button.owner;
    if (!owner) return false;
    if (const auto* menu = owner->Get<BehaviorMenuButton>())
        return std::find(std::begin(kMenuBack), std::end(kMenuBack), menu->buttonName) != std::end(kMenuBack);
    if (const auto* pause = owner->Get<BehaviorPauseButton>())
        return std::find(std::begin(kPauseBack), std::end(kPauseBack), pause->buttonName) != std::end(kPauseBack);
    return false;
}

// A slider or a toggle takes left and right for itself.
bool ChangesSideways(const BehaviorButton& button) {
    return button.owner && (button.owner->Get<BehaviorSlider>() || button.owner->Get<BehaviorToggleButton>());
}

// The level select's chosen level: its button's frame marks the selection.
bool IsChosenLevel(const BehaviorButton& button) {
    const auto* menu = button.owner ? button.owner->Get<BehaviorMenuButton>() : nullptr;
    return menu && menu->buttonName == "SelectLevel" && Sprite::FrameOf(*menu) == 1;
}

}  // namespace

MenuFocus::Meaning MenuFocus::MeaningOf(int key) {
    for (const KeyMeaning& k : kKeys) {
        if (k.key == key) return k.meaning;
    }
    return Meaning::None;
}

// Searches the scene for a button whose manager is a BehaviorButtonManager and returns the focus
// inside that manager. The pointer is good only as long as the manager lives.
MenuFocus* MenuFocus::OfScene(const GameObject& object) {
    if (!object.sceneObjects) return nullptr;
    for (const GameObject* other : *object.sceneObjects) {
        const auto* button = other ? other->Get<BehaviorButton>() : nullptr;
        if (auto* manager = button ? dynamic_cast<BehaviorButtonManager*>(button->manager) : nullptr) return &manager->focus;
    }
    return nullptr;
}

// Buttons that can be seen and clicked, in rows from the top; a button belongs to a row when
// its centre is within half a height of the row's first one.
MenuFocus::Rows MenuFocus::Layout() const {
    std::vector<Element> all;
    buttons.ForEach([&all](Component* component) {
        auto* button = static_cast<BehaviorButton*>(component);
        const GameObject* owner = button->owner;
        // Move and IsBack rely on this filter: Move reads `button->owner` of a laid-out button
        // without a null check.
        if (!owner || owner->destroyed) return;
        const auto* collider = owner->Get<Collider>();
        const auto* transform = owner->Get<Transform>();
        const auto* sprite = owner->Get<Sprite>();
        // A button with no sprite still counts, but one whose sprite is not drawn does not.
        if (!collider || !collider->enabled || !transform || (sprite && !sprite->doDraw)) return;
        all.push_back({button, transform->translation.x, transform->translation.y, std::fabs(transform->scale.y)});
    });
    // Larger y is higher on the screen, so descending order puts the top row first.
    std::stable_sort(all.begin(), all.end(), [](const Element& a, const Element& b) { return a.y > b.y; });
    Rows rows;
    for (const Element& e : all) {
        if (!rows.empty()) {
            const Element& first = rows.back().front();
            // The smaller height decides. With heights 10 and 6 the limit is 3: centres at 50 and
            // 48 share a row, 50 and 46 do not. Comparing with the row's first button keeps a
            // slanting line of buttons from chaining into one row.
            if (std::fabs(first.y - e.y) < std::min(first.height, e.height) / 2.0f) {
                rows.back().push_back(e);
                continue;
            }
        }
        rows.push_back({e});
    }
    for (auto& row : rows)
        std::stable_sort(row.begin(), row.end(), [](const Element& a, const Element& b) { return a.x < b.x; });
    return rows;
}

// The result points into `rows`, so it must not outlive them. `row` and `column` are written only
// when the button is found.
const MenuFocus::Element* MenuFocus::Focused(const Rows& rows, size_t* row, size_t* column) const {
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            if (rows[r][c].button->ownerId != focusedId) continue;
            if (row) *row = r;
            if (column) *column = c;
            return &rows[r][c];
        }
    }
    return nullptr;
}

int MenuFocus::DefaultId(const Rows& rows) const {
    // The outer loop runs over the rules, so a `defaultFocus` button in the last row beats a
    // chosen level in the first. Failing both, the top left button gets the focus, and an empty
    // screen gives 0.
    for (bool (*pick)(const BehaviorButton&) :
         {+[](const BehaviorButton& b) { return b.defaultFocus; }, +[](const BehaviorButton& b) { return IsChosenLevel(b); }}) {
        for (const auto& row : rows)
            for (const Element& e : row)
                if (pick(*e.button)) return e.button->ownerId;
    }
    return rows.empty() ? 0 : rows.front().front().button->ownerId;
}

bool MenuFocus::MouseActed(const InputSnapshot& tick) const {
    // The stored cursor is the one from the last completed Step, which is why Step calls this
    // before it saves the new position.
    if (tick.cursorX != cursorX || tick.cursorY != cursorY || tick.scrolled) return true;
    return std::any_of(tick.edges.begin(), tick.edges.end(),
                       [](const InputEdge& e) { return e.kind == InputEdge::ButtonEdge && e.down; });
}

bool MenuFocus::Takes(int key) const {
    const Input* input = FindInput();
    // Before the first Step there is no stored cursor to compare with and no focused button, so no
    // key is taken.
    if (!started || !input) return false;
    // Step hides the focus on mouse activity before reading keys, so the same condition is applied
    // here for a call that comes ahead of it in the tick.
    return TakesWhen(key, shown && !MouseActed(input->tick), Layout());
}

bool MenuFocus::TakesWhen(int key, bool focusShown, const Rows& rows) const {
    const Meaning meaning = MeaningOf(key);
    // Back is refused here because Step handles it apart, through PressBack, whether or not the
    // focus is shown.
    if (meaning == Meaning::None || meaning == Meaning::Back || rows.empty()) return false;
    // Hidden, the first key only brings the focus back, unless the screen has a use for it.
    if (!focusShown) return !screenKeys.contains(key);
    if (meaning != Meaning::Left && meaning != Meaning::Right) return true;
    size_t row = 0;
    const Element* focused = Focused(rows, &row);
    // Left or right on a plain button alone in its row would do nothing, so the key is left to the
    // screen.
    return focused && (ChangesSideways(*focused->button) || rows[row].size() > 1);
}

void MenuFocus::Step() {
    const Input* input = FindInput();
    if (!input) return;
    const InputSnapshot& tick = input->tick;
    bool inputHeld = false;
    buttons.ForEach([&](Component* component) {
        auto* button = static_cast<BehaviorButton*>(component);
        // Cleared at the start of each Step, so a key click lasts one tick and does not press the
        // button again on the next.
        button->keyClick = false;
        inputHeld = inputHeld || button->holdsInput;
    });
    // While a button holds the input, the focus stands still and a repeat is dropped. The stored
    // cursor is not updated either, so a mouse moved meanwhile counts as moved on the next free
    // tick.
    if (inputHeld) {
        held = -1;
        return;
    }
    const Rows rows = Layout();
    if (!started) {
        started = true;
        // Taking the current position first keeps the opening tick from looking like a mouse move
        // away from 0, 0.
        cursorX = tick.cursorX;
        cursorY = tick.cursorY;
        focusedId = DefaultId(rows);
    }
    if (MouseActed(tick)) shown = false;
    cursorX = tick.cursorX;
    cursorY = tick.cursorY;
    // The focused button may have been hidden, disabled or destroyed since the last tick. This
    // must come before the input below, as Act needs a focus that is in `rows`.
    if (!Focused(rows)) focusedId = DefaultId(rows);

    bool pressedHeld = false;
    for (const InputEdge& edge : tick.edges) {
        if (edge.kind != InputEdge::KeyEdge) continue;
        const Meaning meaning = MeaningOf(edge.code);
        // Back on the release, as the level's pause key: the release of the key that opened
        // the pause menu must not close it again.
        if (meaning == Meaning::Back) {
            if (!edge.down) PressBack(rows);
            continue;
        }
        if (!edge.down) {
            // Only the release of the repeating key ends the repeat; letting go of another key
            // leaves it running.
            if (edge.code == held) held = -1;
            continue;
        }
        // Asked afresh for each edge because Act can change `shown`: of two arrow presses in one
        // tick, the first may bring the focus back and the second then moves it.
        if (!TakesWhen(edge.code, shown, rows)) continue;
        if (IsDirection(meaning)) Hold(edge.code, pressedHeld);
        Act(meaning, rows);
    }
    // The pads' buttons and stick, as keys of their own; a pad's back acts on its press (no pad
    // button pauses on its release).
    const unsigned padsNow = PadMeanings(tick.pads), padsBefore = PadMeanings(input->previousPads);
    for (Meaning meaning : {Meaning::Up, Meaning::Down, Meaning::Left, Meaning::Right, Meaning::Confirm, Meaning::Back}) {
        const unsigned bit = Bit(meaning);
        // Only a meaning that was absent last tick counts as a press. The bits are merged over the
        // pads, so a second pad pushing up while the first holds up adds nothing.
        if (!(padsNow & bit) || (padsBefore & bit)) continue;
        if (meaning == Meaning::Back) {
            PressBack(rows);
            continue;
        }
        if (rows.empty()) continue;
        if (IsDirection(meaning)) Hold(PadSource(meaning), pressedHeld);
        Act(meaning, rows);
    }
    // A held direction repeats, so a slider or a long list needs no tapping.
    if (held >= 0 && !pressedHeld) {
        if (!HeldNow(tick)) {
            // `heldTicks` is 0 on the tick of the press, so the repeats fall 24, 30, 36 and so on
            // ticks later.
            held = -1;
        } else if (++heldTicks >= RepeatDelay && (heldTicks - RepeatDelay) % RepeatEvery == 0) {
            // Undoes PadSource: a pad's Down is stored as Key::Count + 2, and values below
            // Key::Count are real keys.
            const Meaning meaning = held >= Key::Count ? static_cast<Meaning>(held - Key::Count) : MeaningOf(held);
            // A key is tested again because the focus may have been hidden or moved since the
            // press. Pad directions have no rival use by the screen and skip the test.
            if (held >= Key::Count || TakesWhen(held, shown, rows)) Act(meaning, rows);
        }
    }
    // Comes last so the buttons get the focus as it stands after all of this tick's input.
    Publish();
}

void MenuFocus::Hold(int source, bool& pressedHeld) {
    // A newer direction replaces the older one, so only the last one pressed repeats.
    // `pressedHeld` keeps Step from counting the tick of the press itself.
    held = source;
    heldTicks = 0;
    pressedHeld = true;
}

bool MenuFocus::HeldNow(const InputSnapshot& tick) const {
    if (held < Key::Count) return tick.IsKeyDown(held);
    return (PadMeanings(tick.pads) & Bit(static_cast<Meaning>(held - Key::Count))) != 0;
}

// Merges the connected pads into one bit set. The stick's y grows downwards, unlike the layout's.
// A diagonal push sets two bits: x 0.7 and y 0.7 give Right and Down, while exactly 0.5 gives
// neither.
unsigned MenuFocus::PadMeanings(const PadStates& pads) {
    unsigned meanings = 0;
    for (const PadState& pad : pads) {
        if (!pad.connected) continue;
        const float x = pad.Axis(PadAxis::LeftX), y = pad.Axis(PadAxis::LeftY);
        if (pad.IsButtonDown(PadButton::DpadUp) || y < -StickPush) meanings |= Bit(Meaning::Up);
        if (pad.IsButtonDown(PadButton::DpadDown) || y > StickPush) meanings |= Bit(Meaning::Down);
        if (pad.IsButtonDown(PadButton::DpadLeft) || x < -StickPush) meanings |= Bit(Meaning::Left);
        if (pad.IsButtonDown(PadButton::DpadRight) || x > StickPush) meanings |= Bit(Meaning::Right);
        if (pad.IsButtonDown(PadButton::South)) meanings |= Bit(Meaning::Confirm);
        if (pad.IsButtonDown(PadButton::East)) meanings |= Bit(Meaning::Back);
    }
    return meanings;
}

void MenuFocus::Act(Meaning meaning, const Rows& rows) {
    // With the focus hidden the press is spent on showing it, so Confirm cannot click a button the
    // player does not see marked.
    if (!shown) {
        Show(rows);
        return;
    }
    if (meaning == Meaning::Confirm) {
        if (const Element* focused = Focused(rows)) focused->button->keyClick = true;
        return;
    }
    Move(meaning, rows);
}

// The focus comes back where the cursor is, or where it was.
void MenuFocus::Show(const Rows& rows) {
    // Without a hovered button `focusedId` stays as it is; with several, the first in layout order
    // wins.
    shown = true;
    for (const auto& row : rows) {
        for (const Element& e : row) {
            if (e.button->hovered) {
                focusedId = e.button->ownerId;
                return;
            }
        }
    }
}

void MenuFocus::Move(Meaning direction, const Rows& rows) {
    size_t row = 0, column = 0;
    const Element* focused = Focused(rows, &row, &column);
    if (!focused) return;
    const Element* next = nullptr;
    if (direction == Meaning::Left || direction == Meaning::Right) {
        const int step = direction == Meaning::Right ? 1 : -1;
        if (auto* slider = focused->button->owner->Get<BehaviorSlider>()) {
            slider->Step(step);
            return;
        }
        if (focused->button->owner->Get<BehaviorToggleButton>()) {
            // A toggle has no direction, so left and right both act as a click.
            focused->button->keyClick = true;
            return;
        }
        const auto& line = rows[row];
        const size_t n = line.size();
        // Adding `n` before subtracting keeps the unsigned index from going below zero: in a row
        // of 3, left from column 0 gives (0 + 3 - 1) % 3 = 2.
        next = &line[step > 0 ? (column + 1) % n : (column + n - 1) % n];
    } else {
        if (rows.size() < 2) return;
        const size_t to = direction == Meaning::Down ? (row + 1) % rows.size() : (row + rows.size() - 1) % rows.size();
        // The nearest in the row above or below, as the eye goes.
        for (const Element& e : rows[to]) {
            // The strict comparison gives a tie to the button further left, as rows are sorted by
            // x: from x 20, with buttons at 10 and 30, the one at 10 is chosen.
            if (!next || std::fabs(e.x - focused->x) < std::fabs(next->x - focused->x)) next = &e;
        }
    }
    // In a row of one, wrapping ends on the same button, which should not play the hover sound.
    if (!next || next->button->ownerId == focusedId) return;
    focusedId = next->button->ownerId;
    next->button->PlayHoverSound();
}

// Clicks the first back button in layout order, wherever the focus is, and leaves the focus
// unmoved. Without such a button nothing happens.
void MenuFocus::PressBack(const Rows& rows) const {
    for (const auto& row : rows) {
        for (const Element& e : row) {
            if (IsBack(*e.button)) {
                e.button->keyClick = true;
                return;
            }
        }
    }
}

void MenuFocus::Publish() {
    const int id = focusedId;
    const bool show = shown;
    // Goes through all the manager's buttons, not just the laid-out ones, so a button that has
    // dropped out of the layout loses its mark too. `focused` stays set while the focus is hidden;
    // `focusShown` tells the two cases apart.
    buttons.ForEach([id, show](Component* component) {
        auto* button = static_cast<BehaviorButton*>(component);
        button->focused = button->ownerId == id;
        button->focusShown = show;
    });
}
