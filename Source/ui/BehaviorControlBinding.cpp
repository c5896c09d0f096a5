/*
 * Shows which input an action is bound to and, on an object with a button, lets the player change
 * it. A click starts listening; from the next tick on, Update looks for a fresh input, stores it
 * in the shared bindings and saves the settings. Bindings under the same manager cooperate so that
 * a click on another one moves the listening there. The text is worked out anew every tick, so a
 * change made elsewhere shows up too.
 */
#include "ui/BehaviorControlBinding.h"

#include <cctype>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/IComponentManager.h"
#include "scenes/SavedData.h"
#include "ui/BehaviorButton.h"

namespace {

std::string Capitals(std::string text) {
    // The cast matters: `toupper` is undefined for negative values, which a plain `char` can hold.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool AnyPadConnected(const Input* input) {
    if (!input) return false;
    for (const PadState& pad : input->tick.pads) {
        if (pad.connected) return true;
    }
    return false;
}

}  // namespace

// Returns -1 for an unknown name, and Update then does nothing for this binding.
int BehaviorControlBinding::ActionFromName(const std::string& name) {
    for (int candidate = 0; candidate < Action::Count; ++candidate) {
        if (name == InputBindings::ActionKey(candidate)) return candidate;
    }
    return -1;
}

// Any name other than the two tested means the keyboard.
int BehaviorControlBinding::DeviceFromName(const std::string& name) {
    if (name == "Pad") return Pad;
    if (name == "Either") return EitherDevice;
    return Keys;
}

std::string BehaviorControlBinding::BindingText(const InputBindings& bindings, int forAction, int forDevice,
                                                bool padConnected) {
    // A binding for either device follows the pads: its text switches when the first one connects
    // or the last one leaves.
    const bool pad = forDevice == Pad || (forDevice == EitherDevice && padConnected);
    return Capitals(pad ? bindings.PadText(forAction) : bindings.KeyText(forAction));
}

void BehaviorControlBinding::Init() {
    action = ActionFromName(actionName);
    device = DeviceFromName(deviceName);
    Component::Init();
}

void BehaviorControlBinding::Show(const std::string& shown) {
    text = shown;
    // The label is searched for once, on the first call, whether or not it is found.
    if (!labelLooked) {
        labelLooked = true;
        if (!labelName.empty() && owner) label.Set(owner->FindObject(labelName));
    }
    // With no label name, the text goes to the sprite on this object itself.
    GameObject* target = labelName.empty() ? owner : label.Get(owner);
    Sprite* sprite = target ? target->Get<Sprite>() : nullptr;
    if (sprite) sprite->text = shown;
}

// Returns the code of a newly pressed input for this device, or -1. Inputs already held do not
// count, so the press that started the listening is not taken as the binding.
int BehaviorControlBinding::Pressed(const Input& input) const {
    if (device == Pad) {
        for (int slot = 0; slot < MaxPads; ++slot) {
            const InputBindings& bindings = input.TickBindings();
            const auto now = bindings.PadInputsHeld(input.tick.pads[static_cast<size_t>(slot)]);
            const auto before = bindings.PadInputsHeld(input.previousPads[static_cast<size_t>(slot)]);
            // Keeps the inputs held now but not a tick ago: with A and B held now and only A
            // before, B remains. The lowest code wins if several are new, and lower slots are
            // looked at first.
            const auto fresh = now & ~before;
            for (int code = 0; code < PadInput::Count; ++code) {
                if (fresh.test(static_cast<size_t>(code))) return code;
            }
        }
        return -1;
    }
    for (const InputEdge& edge : input.tick.edges) {
        // Releases are skipped, and so is Escape, which is kept for giving up.
        if (!edge.down || (edge.kind == InputEdge::KeyEdge && edge.code == Key::Escape)) continue;
        if (edge.kind == InputEdge::KeyEdge && InputBindings::IsKeyCode(edge.code)) return edge.code;
        // A click on another binding moves the listening there rather than binding the mouse.
        if (edge.kind == InputEdge::ButtonEdge && edge.mods == 0 && !OtherHovered()) return MouseBindingBase + edge.code;
    }
    return -1;
}

// Relies on the hover state of the other bindings' buttons. This binding's own button is left out,
// so a click on it while listening does bind the mouse.
bool BehaviorControlBinding::OtherHovered() const {
    bool hovered = false;
    if (!manager) return hovered;
    manager->ForEach([&](Component* other) {
        if (other == this) return;
        const BehaviorButton* button = other->Sibling<BehaviorButton>();
        hovered = hovered || (button && button->hovered);
    });
    return hovered;
}

void BehaviorControlBinding::StopOthers() {
    if (!manager) return;
    manager->ForEach([this](Component* other) {
        // The cast holds only while this manager contains nothing but bindings. Just the flag is
        // cleared; the other binding restores its text and `holdsInput` in its own update.
        if (other != this) static_cast<BehaviorControlBinding*>(other)->listening = false;
    });
}

void BehaviorControlBinding::Update(float dt) {
    Component::Update(dt);
    Input* input = GetEngine().Get<Input>();
    if (!input || action < 0) return;
    BehaviorButton* button = Sibling<BehaviorButton>();
    if (listening) {
        // Escape gives up on its release (so the screen's own back, which goes on the release,
        // does not see it); any other key, or a click, becomes the binding.
        bool escaped = false;
        for (const InputEdge& edge : input->tick.edges) {
            escaped = escaped || (edge.kind == InputEdge::KeyEdge && edge.code == Key::Escape && !edge.down);
        }
        // Giving up wins over any other input that arrives in the same tick.
        const int code = escaped ? -1 : Pressed(*input);
        if (escaped || code >= 0) {
            listening = false;
            if (code >= 0) {
                if (device == Pad) input->bindings.BindPad(action, code);
                else input->bindings.BindKey(action, code);
                SaveSettings();
            }
        }
    } else if (button && device != EitherDevice && button->IsClicked()) {
        // Being in the `else` branch, this cannot run in the tick that ends the listening, so a
        // click that became the binding does not start it again. A binding for either device is
        // display only.
        StopOthers();
        listening = true;
    }
    if (button) button->holdsInput = listening;
    // A clickable binding looks like a button: lit while hovered or listening.
    if (Sprite* own = button ? Sibling<Sprite>() : nullptr) own->frameIndex = listening || button->Highlighted() ? 1 : 0;
    std::string shown = listening ? (device == Pad ? "PRESS A BUTTON" : "PRESS A KEY")
                                  : BindingText(input->bindings, action, device, AnyPadConnected(input));
    const size_t at = format.find("%s");
    // Puts the binding in place of the two characters "%s": "Jump: %s" with "SPACE" gives "Jump:
    // SPACE". A format without them is ignored, and the listening prompt appears bare.
    if (!listening && at != std::string::npos) shown = format.substr(0, at) + shown + format.substr(at + 2);
    // Writes only on a change; the second test forces the first write even when the new text
    // equals the stored one.
    if (shown != text || !labelLooked) Show(shown);
}
