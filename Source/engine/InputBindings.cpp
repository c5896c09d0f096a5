/*
 * Maps each action to a list of key or mouse codes and a list of pad codes, and works out from the
 * current input state which actions are held. Keyboard and mouse share one table, with mouse
 * buttons numbered from MouseBindingBase. The order of a list matters: rebinding replaces its
 * first entry and leaves the rest. The same code-to-name functions serve the display text and the
 * saved settings, and reading goes back through their inverses, so a name that changes no longer
 * matches settings saved with it.
 */
#include "engine/InputBindings.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Trace.h"

namespace {

struct NamedCode {
    int code;
    const char* name;
};

// Keys that are not their own character.
constexpr NamedCode kKeyNames[] = {
    {Key::Space, "Space"},   {Key::Apostrophe, "'"}, {Key::Comma, ","},     {Key::Minus, "-"},
    {Key::Period, "."},      {Key::Slash, "/"},      {59, ";"},             {61, "="},
    {91, "["},               {92, "\\"},             {93, "]"},             {96, "`"},
    {Key::Escape, "Escape"}, {Key::Enter, "Enter"},  {Key::Tab, "Tab"},     {Key::Backspace, "Backspace"},
    {260, "Insert"},         {261, "Delete"},        {Key::Right, "Right"}, {Key::Left, "Left"},
    {Key::Down, "Down"},     {Key::Up, "Up"},        {266, "Page Up"},      {267, "Page Down"},
    {268, "Home"},           {269, "End"},           {280, "Caps Lock"},    {284, "Pause Key"},
    {320, "Keypad 0"},       {321, "Keypad 1"},      {322, "Keypad 2"},     {323, "Keypad 3"},
    {324, "Keypad 4"},       {325, "Keypad 5"},      {326, "Keypad 6"},     {327, "Keypad 7"},
    {328, "Keypad 8"},       {329, "Keypad 9"},      {330, "Keypad ."},     {331, "Keypad /"},
    {332, "Keypad *"},       {333, "Keypad -"},      {334, "Keypad +"},     {335, "Keypad Enter"},
    {Key::LeftShift, "Left Shift"}, {Key::LeftControl, "Left Ctrl"}, {342, "Left Alt"},
    {344, "Right Shift"},    {345, "Right Ctrl"},    {346, "Right Alt"},
    {MouseBindingBase + MouseButton::Left, "Left Mouse"},
    {MouseBindingBase + MouseButton::Right, "Right Mouse"},
    {MouseBindingBase + MouseButton::Middle, "Middle Mouse"},
};

// Indexed by pad code, so the order has to follow the PadInput numbering.
constexpr const char* kPadNames[PadInput::Count] = {
    "A", "B", "X", "Y", "LB", "RB", "Back", "Start", "Guide", "Left Stick Press", "Right Stick Press",
    "D-pad Up", "D-pad Right", "D-pad Down", "D-pad Left", "LT", "RT",
    "Left Stick Left", "Left Stick Right", "Left Stick Up", "Left Stick Down",
};

// Member names in the settings, indexed by action number. Changing one makes Read pass over the
// bindings saved under the old name.
constexpr const char* kActionKeys[Action::Count] = {"MoveLeft", "MoveRight", "Grind", "Jump",
                                                    "Throw",    "Pause",     "Mute",  "Restart"};
// Kept apart from the names above, so a label can be reworded without touching saved settings.
constexpr const char* kActionLabels[Action::Count] = {"Move left", "Move right", "Grind", "Jump",
                                                      "Throw",     "Pause",      "Mute",  "Restart"};

// A trigger counts once it is pulled past half way.
constexpr float kTriggerPressed = 0.0f;
// A stick direction counts within 60 degrees of it, so a diagonal holds both of its directions.
constexpr float kDirectionCosine = 0.5f;

// Gives text such as "W / Space", and "-" for an action with nothing bound.
std::string Join(const std::vector<int>& codes, std::string (*name)(int)) {
    std::string text;
    for (int code : codes) {
        if (!text.empty()) text += " / ";
        text += name(code);
    }
    return text.empty() ? "-" : text;
}

// Makes a code the first binding of an action and takes it from the others, giving them the
// replaced code in exchange. With the defaults, binding MoveLeft to S gives MoveLeft S and Grind
// A, so neither is left without a key.
void Bind(std::array<std::vector<int>, Action::Count>& table, int action, int code) {
    if (action < 0 || action >= Action::Count) return;
    std::vector<int>& mine = table[static_cast<size_t>(action)];
    auto at = std::find(mine.begin(), mine.end(), code);
    if (at != mine.end()) {
        std::iter_swap(mine.begin(), at);  // already bound here: it becomes the first
        return;
    }
    // -1 means there is nothing to give in exchange. Binding the pad's Back to Mute, which has no
    // default button, therefore leaves Restart with none.
    const int previous = mine.empty() ? -1 : mine.front();
    // The walk covers every other action because lists read from the settings may share a code.
    for (int other = 0; other < Action::Count; ++other) {
        if (other == action) continue;
        std::vector<int>& theirs = table[static_cast<size_t>(other)];
        auto taken = std::find(theirs.begin(), theirs.end(), code);
        if (taken == theirs.end()) continue;
        // If the other action already has the code offered in exchange, the taken one is erased
        // instead, so that its list does not name the same code twice.
        const bool alreadyTheirs = previous >= 0 && std::find(theirs.begin(), theirs.end(), previous) != theirs.end();
        if (previous >= 0 && !alreadyTheirs) *taken = previous;
        else theirs.erase(taken);
    }
    // Only the first entry is replaced: Jump on W and Space, bound to R, becomes R and Space.
    if (mine.empty()) mine.push_back(code);
    else mine.front() = code;
}

// One action's list from the settings: every entry a known name, none twice.
bool ReadCodes(const JsonValue& list, int (*fromName)(const std::string&), std::vector<int>& out) {
    // At most four names are accepted. An empty list is valid and leaves the action unbound.
    if (!list.IsArray() || list.Size() > 4) return false;
    std::vector<int> codes;
    for (const JsonValue& entry : list.GetArray()) {
        if (!entry.IsString()) return false;
        const int code = fromName(entry.GetString());
        // The name lookups return -1 for an unknown name, and one bad or repeated entry rejects
        // the whole list.
        if (code < 0 || std::find(codes.begin(), codes.end(), code) != codes.end()) return false;
        codes.push_back(code);
    }
    // Written only once every entry has passed, so a rejected list leaves the earlier bindings
    // whole.
    out = std::move(codes);
    return true;
}

// Each action is judged by itself: one bad list is traced and keeps its earlier bindings while the
// others are still read. A missing table or action is passed over silently. The same name under
// two actions is accepted, and that input then holds both.
void ReadTable(const JsonValue& settings, const char* member, int (*fromName)(const std::string&),
               std::array<std::vector<int>, Action::Count>& table) {
    const JsonValue* object = JsonMember(settings, member);
    if (!object) return;
    if (!object->IsObject()) {
        TraceError("InputBindings", "Read",
                   std::string("\"") + member + "\" in Stats_Config is not an object; the default bindings stay");
        return;
    }
    for (int action = 0; action < Action::Count; ++action) {
        const JsonValue* list = JsonMember(*object, kActionKeys[action]);
        if (!list) continue;
        if (!ReadCodes(*list, fromName, table[static_cast<size_t>(action)])) {
            TraceError("InputBindings", "Read",
                       std::string("\"") + member + "\" \"" + kActionKeys[action] +
                           "\" in Stats_Config is not a list of known, different names; its default stays");
        }
    }
}

// An action without bindings is written as an empty list, which ReadCodes accepts, so it stays
// unbound after a reload instead of going back to its default.
JsonValue WriteTable(const std::array<std::vector<int>, Action::Count>& table, std::string (*name)(int),
                     JsonDocument::AllocatorType& allocator) {
    JsonValue object(rapidjson::kObjectType);
    for (int action = 0; action < Action::Count; ++action) {
        JsonValue list(rapidjson::kArrayType);
        for (int code : table[static_cast<size_t>(action)]) {
            // The name is a temporary string, so it is copied through the allocator; a value that
            // only pointed at it would dangle.
            list.PushBack(JsonValue(name(code).c_str(), allocator), allocator);
        }
        object.AddMember(JsonValue(kActionKeys[action], allocator), list, allocator);
    }
    return object;
}

// The library's AddMember does not look for an existing name, so adding without this search would
// leave two members with the same key after a second save.
void SetOrAdd(JsonValue& settings, const char* key, JsonValue value, JsonDocument::AllocatorType& allocator) {
    auto member = settings.FindMember(key);
    if (member != settings.MemberEnd()) {
        member->value = std::move(value);
        return;
    }
    settings.AddMember(JsonValue(key, allocator), value, allocator);
}

}  // namespace

// The first entry of each list is the one a rebinding replaces, so the order within the braces
// matters.
InputBindings InputBindings::Defaults() {
    InputBindings b;
    b.keys[Action::MoveLeft] = {Key::A};
    b.keys[Action::MoveRight] = {Key::D};
    b.keys[Action::Grind] = {Key::S};
    b.keys[Action::Jump] = {Key::W, Key::Space};
    b.keys[Action::Throw] = {MouseBindingBase + MouseButton::Left};
    b.keys[Action::Pause] = {Key::P, Key::Escape};
    b.keys[Action::Mute] = {Key::M};
    b.keys[Action::Restart] = {Key::R};
    b.pad[Action::MoveLeft] = {PadButton::DpadLeft, PadInput::LeftStickLeft};
    b.pad[Action::MoveRight] = {PadButton::DpadRight, PadInput::LeftStickRight};
    b.pad[Action::Grind] = {PadButton::LeftShoulder, PadInput::LeftStickDown, PadButton::DpadDown};
    b.pad[Action::Jump] = {PadButton::South};
    b.pad[Action::Throw] = {PadButton::West, PadInput::RightTrigger};
    b.pad[Action::Pause] = {PadButton::Start};
    b.pad[Action::Mute] = {};
    b.pad[Action::Restart] = {PadButton::Back};
    return b;
}

// An action is held when at least one of its codes is down, and one code may hold several actions.
ActionSet InputBindings::KeyboardActions(const std::bitset<Key::Count>& keysDown, unsigned buttonsDown) const {
    ActionSet actions;
    for (int action = 0; action < Action::Count; ++action) {
        for (int code : keys[static_cast<size_t>(action)]) {
            const int button = code - MouseBindingBase;
            // Codes below Key::Count are looked up as keys; the rest are tried as mouse buttons
            // after taking off MouseBindingBase, so the left button tests bit 0. A code that fits
            // neither range counts as up.
            const bool down = code >= 0 && code < Key::Count ? keysDown.test(static_cast<size_t>(code))
                              : button >= 0 && button < MouseButton::Count ? ((buttonsDown >> button) & 1u) != 0
                                                                           : false;
            if (down) actions.set(static_cast<size_t>(action));
        }
    }
    return actions;
}

// Gives the direction alone, as a vector of length 1, with y turned to point up. Axes of (0.3,
// -0.4) have length 0.5 and, if that is beyond the dead zone, give (0.6, 0.8). On false, x and y
// are not written.
bool InputBindings::StickDirection(const PadState& state, int axisX, int axisY, float& x, float& y) const {
    const float sx = state.Axis(axisX), sy = -state.Axis(axisY);
    const float length = std::sqrt(sx * sx + sy * sy);
    // The dead zone may be set to 0, so the separate test for zero length is what prevents a
    // division by zero when the stick is centred.
    if (!state.connected || length <= deadZone || length <= 0.0f) return false;
    x = sx / length;
    y = sy / length;
    return true;
}

std::bitset<PadInput::Count> InputBindings::PadInputsHeld(const PadState& state) const {
    std::bitset<PadInput::Count> held;
    if (!state.connected) return held;
    // The buttons come first in the PadInput numbering, so a button's number serves directly as
    // its pad code.
    for (int button = 0; button < PadButton::Count; ++button) held.set(static_cast<size_t>(button), state.IsButtonDown(button));
    // The window library reports a trigger as -1 at rest and 1 fully pulled, which puts half way
    // at 0.
    held.set(PadInput::LeftTrigger, state.Axis(PadAxis::LeftTrigger) > kTriggerPressed);
    held.set(PadInput::RightTrigger, state.Axis(PadAxis::RightTrigger) > kTriggerPressed);
    float x = 0.0f, y = 0.0f;
    if (StickDirection(state, PadAxis::LeftX, PadAxis::LeftY, x, y)) {
        // The direction has length 1, so how far the stick is pushed no longer matters. A diagonal
        // of about (0.71, 0.71) sets both right and up, while (0.97, 0.26) sets right alone.
        held.set(PadInput::LeftStickLeft, -x >= kDirectionCosine);
        held.set(PadInput::LeftStickRight, x >= kDirectionCosine);
        held.set(PadInput::LeftStickUp, y >= kDirectionCosine);
        held.set(PadInput::LeftStickDown, -y >= kDirectionCosine);
    }
    return held;
}

// A disconnected pad has no inputs held, so it yields no actions.
ActionSet InputBindings::PadActions(const PadState& state) const {
    ActionSet actions;
    const std::bitset<PadInput::Count> held = PadInputsHeld(state);
    if (held.none()) return actions;
    for (int action = 0; action < Action::Count; ++action) {
        for (int code : pad[static_cast<size_t>(action)]) {
            // The range check comes first because testing a bitset beyond its size throws.
            if (IsPadCode(code) && held.test(static_cast<size_t>(code))) actions.set(static_cast<size_t>(action));
        }
    }
    return actions;
}

// A code that is no key or mouse binding changes nothing; the action number is checked in Bind.
void InputBindings::BindKey(int action, int code) {
    if (IsKeyCode(code)) Bind(keys, action, code);
}

void InputBindings::BindPad(int action, int code) {
    if (IsPadCode(code)) Bind(pad, action, code);
}

const char* InputBindings::ActionLabel(int action) {
    return action >= 0 && action < Action::Count ? kActionLabels[action] : "";
}

const char* InputBindings::ActionKey(int action) {
    return action >= 0 && action < Action::Count ? kActionKeys[action] : "";
}

// Letter and digit codes equal their characters, so they need no table row. An empty result means
// the code has no name, and KeyFromName uses that to skip it.
std::string InputBindings::KeyName(int code) {
    if ((code >= Key::A && code <= Key::Z) || (code >= Key::Num0 && code <= Key::Num9))
        return std::string(1, static_cast<char>(code));
    // Code 290 gives F1 and 314 gives F25.
    if (code >= 290 && code <= 314) return "F" + std::to_string(code - 289);
    for (const NamedCode& named : kKeyNames) {
        if (named.code == code) return named.name;
    }
    return {};
}

std::string InputBindings::PadName(int code) { return IsPadCode(code) ? kPadNames[code] : std::string(); }

// The lookup is built on the first call by running KeyName over the whole code range, so a name
// added there is recognised here as well. Matching is exact, including upper and lower case.
int InputBindings::KeyFromName(const std::string& name) {
    static const std::map<std::string, int> codes = [] {
        std::map<std::string, int> all;
        // The range runs past the keyboard codes so that the mouse bindings get their names too.
        for (int code = 0; code < MouseBindingBase + MouseButton::Count; ++code) {
            const std::string named = KeyName(code);
            if (!named.empty()) all.emplace(named, code);
        }
        return all;
    }();
    auto it = codes.find(name);
    return it == codes.end() ? -1 : it->second;
}

// Returns -1 for an unknown name, which ReadCodes treats as a bad entry.
int InputBindings::PadFromName(const std::string& name) {
    for (int code = 0; code < PadInput::Count; ++code) {
        if (name == kPadNames[code]) return code;
    }
    return -1;
}

std::string InputBindings::KeyText(int action) const {
    return action >= 0 && action < Action::Count ? Join(keys[static_cast<size_t>(action)], &KeyName) : "";
}

std::string InputBindings::PadText(int action) const {
    return action >= 0 && action < Action::Count ? Join(pad[static_cast<size_t>(action)], &PadName) : "";
}

// The two tables and the dead zone are independent: an error in one is traced and the others are
// still read. Whatever is absent or rejected keeps the value this object had before the call.
void InputBindings::Read(const JsonValue& settings) {
    ReadTable(settings, "KeyBindings", &KeyFromName, keys);
    ReadTable(settings, "PadBindings", &PadFromName, pad);
    const JsonValue* zone = JsonMember(settings, "PadDeadZone");
    if (!zone) return;
    // A value that is not a number becomes -1, so the range check below rejects it along with the
    // others.
    const double value = zone->IsNumber() ? zone->GetDouble() : -1.0;
    // Written as a negated range so that a NaN, which fails every comparison, is rejected too.
    if (!(value >= 0.0 && value <= MaxDeadZone)) {
        TraceError("InputBindings", "Read", "\"PadDeadZone\" in Stats_Config is not a number from 0 to 0.9; it stays " +
                                                std::to_string(deadZone).substr(0, 4));
        return;
    }
    deadZone = static_cast<float>(value);
}

// Members other than these three are left alone. The allocator must be the one of the document
// that settings belongs to, as the new values live in its memory.
void InputBindings::Write(JsonValue& settings, JsonDocument::AllocatorType& allocator) const {
    if (!settings.IsObject()) return;
    SetOrAdd(settings, "KeyBindings", WriteTable(keys, &KeyName, allocator), allocator);
    SetOrAdd(settings, "PadBindings", WriteTable(pad, &PadName, allocator), allocator);
    // Widening the float to a double is exact, so narrowing that value again in Read gives the
    // same dead zone.
    SetOrAdd(settings, "PadDeadZone", JsonValue(static_cast<double>(deadZone)), allocator);
}
