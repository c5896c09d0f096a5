#pragma once
#include <string>

#include "engine/InputBindings.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"
#include "objects/ObjectLink.h"

class Input;

// Shows what an action is bound to, in its own sprite's text or in the object named "Label"
// (a hint sign reads "W", or "A" on a pad, for the jump). On a clickable object it also rebinds:
// a click listens, and the next key or mouse button ("Keys") or pad button, trigger or stick
// direction ("Pad") becomes the action's first binding, swapping with an action that had it;
// Escape gives up, and one binding listens at a time (a click on another moves the listening). Every rebinding is saved at once.
class BehaviorControlBinding : public DescribedComponent<BehaviorControlBinding> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorControlBinding;
    static constexpr const char* TypeName = "BehaviorControlBinding";

    enum Device : int { Keys = 0, Pad = 1, EitherDevice = 2 };

    std::string actionName = "Jump";  // "Action": an action's settings name
    std::string deviceName = "Keys";  // "Device": "Keys", "Pad", or "Either" (the pad's while one is connected)
    std::string labelName;            // "Label": the object whose text shows it; empty for this one
    std::string format = "%s";        // "Format": the text around the binding
    int action = 3;
    int device = Keys;
    bool listening = false;
    std::string text;  // as last shown

    void Init() override;
    void Update(float dt) override;

    // The text for an action and device with the current bindings, in capitals.
    static std::string BindingText(const InputBindings& bindings, int action, int device, bool padConnected);
    static int ActionFromName(const std::string& name);

    template <typename V>
    void Describe(V& v) {
        if (v.Text("Action", actionName)) action = ActionFromName(actionName);
        if (v.Text("Device", deviceName)) device = DeviceFromName(deviceName);
        v.Text("Label", labelName);
        v.Text("Format", format);
        v.State("listening", listening);
        v.State("text", text);
    }

private:
    static int DeviceFromName(const std::string& name);
    void Show(const std::string& shown);
    // The key, mouse button or pad code pressed in this tick for the device; -1 for none.
    int Pressed(const Input& input) const;
    void StopOthers();
    bool OtherHovered() const;
    ObjectLink label;
    bool labelLooked = false;
};
