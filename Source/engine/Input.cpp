/*
 * Turns raw keyboard, mouse and game pad input into calls on listeners, one batch per simulation
 * tick. The window callbacks only put events in a queue; Update then takes one snapshot from the
 * current device and plays its edges through OnKeyAction and OnMouseButton. Each of those resolves
 * the bound actions again, so actions follow the order of the edges; pads are merged in after
 * them, and held keys and actions are reported last. Cursor positions travel in a reference view
 * and are scaled by a cached framebuffer size, which the conversion to world coordinates shares.
 */
#include "engine/Input.h"

#include <GLFW/glfw3.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameFiles.h"
#include "engine/GamepadPoller.h"
#include "engine/IDebugOverlay.h"
#include "engine/ICameraView.h"
#include "engine/IInputDevice.h"
#include "engine/Trace.h"
#include "engine/Window.h"

namespace {

// With no overlay installed this is false, so input goes to the game.
bool OverlayWants(bool mouse) {
    const IDebugOverlay* overlay = IDebugOverlay::Installed();
    return overlay && (mouse ? overlay->WantsMouse() : overlay->WantsKeyboard());
}

// The window as the input device of the real game: its callbacks fill the input system's queue,
// and the game pads are read once a tick.
class WindowInputDevice : public IInputDevice {
public:
    // The device keeps a reference to the queue, so the Input that owns the queue must outlive the
    // device, even after TakeDevice has handed it to someone else.
    WindowInputDevice(GLFWwindow* window, InputQueue& events) : window(window), events(events) {}
    // The pads are recorded before the snapshot is taken, so this poll can be part of the tick.
    // Without a window no pads are read, but the queue is still drained.
    void NextTick(InputSnapshot& tick) override {
        if (window) {
            PadStates pads{};
            gamepads.Poll(pads);
            events.RecordPads(pads);
        }
        events.TakeTick(tick);
    }
    // Without a window the arguments keep the values the caller put in them;
    // RefreshFramebufferSize relies on this and presets 1600 by 900.
    void GetFramebufferSize(int& width, int& height) const override {
        if (window) glfwGetFramebufferSize(window, &width, &height);
    }

private:
    GLFWwindow* window;
    InputQueue& events;
    GamepadPoller gamepads;
};

// The callbacks pass key codes on without translating them, so a differing value would make a
// binding answer to another key. Key::Count being one past the library's last key also gives
// keysHeld a bit for every key code from 0 up.
static_assert(Key::Space == GLFW_KEY_SPACE && Key::A == GLFW_KEY_A && Key::Z == GLFW_KEY_Z && Key::Num0 == GLFW_KEY_0 &&
              Key::Escape == GLFW_KEY_ESCAPE && Key::Enter == GLFW_KEY_ENTER && Key::Backspace == GLFW_KEY_BACKSPACE &&
              Key::Right == GLFW_KEY_RIGHT && Key::Left == GLFW_KEY_LEFT && Key::Down == GLFW_KEY_DOWN &&
              Key::Up == GLFW_KEY_UP && Key::LeftShift == GLFW_KEY_LEFT_SHIFT &&
              Key::LeftControl == GLFW_KEY_LEFT_CONTROL && Key::Count == GLFW_KEY_LAST + 1,
              "the engine's key names are the window library's codes");
// Actions, modifiers and button numbers are passed through untranslated too, and OnKeyAction and
// OnMouseButton compare them with the engine's constants.
static_assert(ActionPress == GLFW_PRESS && ActionRelease == GLFW_RELEASE && ActionRepeat == GLFW_REPEAT &&
              KeyMod::Shift == GLFW_MOD_SHIFT && KeyMod::Control == GLFW_MOD_CONTROL &&
              MouseButton::Left == GLFW_MOUSE_BUTTON_LEFT && MouseButton::Count == GLFW_MOUSE_BUTTON_LAST + 1,
              "edges and buttons keep the window library's values");

// The pointer is null until Init sets it and again after the destructor clears it, so each
// callback tests the result before using it.
Input* InputOf(GLFWwindow* window) { return static_cast<Input*>(glfwGetWindowUserPointer(window)); }

void KeyCallback(GLFWwindow* window, int key, int, int action, int) {
    if (Input* input = InputOf(window)) input->OnWindowKey(key, action);
}

void MouseButtonCallback(GLFWwindow* window, int button, int action, int mods) {
    if (Input* input = InputOf(window)) input->OnWindowMouseButton(button, action, mods);
}

void ScrollCallback(GLFWwindow* window, double, double offsetY) {
    if (Input* input = InputOf(window)) input->OnWindowScroll(offsetY);
}

void CursorCallback(GLFWwindow* window, double x, double y) {
    if (Input* input = InputOf(window)) input->OnWindowCursor(x, y);
}



const char* EventName(int event) {
    switch (event) {
        case KeyPressed: return "Pressed";
        case KeyReleased: return "Released";
        default: return "Held";
    }
}

}  // namespace

// The window handle is read here once, so the Window system has to exist with its handle set
// before this one is constructed. Otherwise window stays null and Init installs no callbacks.
Input::Input() {
    if (Window* windowSystem = GetEngine().Get<Window>()) window = windowSystem->handle;
    device = std::make_unique<WindowInputDevice>(window, windowEvents);
}

// The pointer is cleared only while it still names this object; another Input may have run Init on
// the same window since, and its callbacks must keep working.
Input::~Input() {
    if (window && InputOf(window) == this) glfwSetWindowUserPointer(window, nullptr);
}

// The cached size is dropped because the new device may report a different one. Passing null
// leaves the system without a source, and Update then returns early.
void Input::SetDevice(std::unique_ptr<IInputDevice> newDevice) {
    device = std::move(newDevice);
    framebufferKnown = false;
    // A new source's pads held at its start were not pressed in it.
    padsResync = true;
}

// The reference may point into the device, so it is good only while that device lives. Update
// copies the bindings into tickBindings instead of keeping the reference.
const InputBindings& Input::ActiveBindings() const {
    const InputBindings* own = device ? device->Bindings() : nullptr;
    return own ? *own : bindings;
}

// Pads are tried in slot order and the first with a pushed stick wins. When none has one, x and y
// are left as they were.
bool Input::AimStick(float& x, float& y) const {
    const InputBindings& active = tickBindings;
    for (const PadState& pad : tick.pads) {
        if (active.StickDirection(pad, PadAxis::RightX, PadAxis::RightY, x, y)) return true;
    }
    return false;
}

// An action out of range, an unknown event or a second identical subscription is ignored without a
// trace, unlike in AddListenerEvent.
void Input::AddActionListener(IListener* component, int action, int event) {
    if (action < 0 || action >= Action::Count) return;
    Listeners* map = event == KeyPressed    ? &actionPressedListeners
                     : event == KeyReleased ? &actionReleasedListeners
                     : event == KeyHeld     ? &actionHeldListeners
                                            : nullptr;
    if (!map) return;
    ListenerList<IListener>& list = (*map)[action];
    if (!list.Contains(component)) list.Add(component);
}

// The hearsKeys filter is asked at the moment of each call, so a listener that is silenced stays
// subscribed and hears again once the filter lets it. Looking up with find avoids creating empty
// lists for actions nobody listens to.
void Input::SendAction(int action, int event) {
    Listeners& map = event == KeyPressed ? actionPressedListeners
                     : event == KeyReleased ? actionReleasedListeners
                                            : actionHeldListeners;
    auto it = map.find(action);
    if (it == map.end()) return;
    it->second.ForEach([&](IListener* component) {
        if (!hearsKeys || hearsKeys(*component)) component->OnAction(action, event);
    });
}

void Input::ResolveActions(bool announce) {
    const InputBindings& active = tickBindings;
    const ActionSet now = active.KeyboardActions(keysHeld, buttonsHeld) | padActions;
    // The exclusive or leaves just the actions whose state differs. With Jump on W and Space,
    // pressing Space while W is down changes nothing, and Jump is let go only when both are up.
    const ActionSet changed = now ^ actionsDown;
    // Stored before any listener is called, so ActionDown already gives the new state inside
    // OnAction.
    actionsDown = now;
    if (!announce || changed.none()) return;
    for (int action = 0; action < Action::Count; ++action) {
        if (!changed.test(static_cast<size_t>(action))) continue;
        // The pressed and released sets add up over the whole tick, as Update clears them once
        // before the edges. An action tapped within one tick ends up in both.
        const bool down = now.test(static_cast<size_t>(action));
        (down ? actionsPressed : actionsReleased).set(static_cast<size_t>(action));
        SendAction(action, down ? KeyPressed : KeyReleased);
    }
}

// Until SetDevice supplies another source, Update delivers nothing and the last framebuffer size
// stays in use.
std::unique_ptr<IInputDevice> Input::TakeDevice() {
    framebufferKnown = false;
    return std::move(device);
}

void Input::RefreshFramebufferSize() const {
    if (!device) return;
    int width = 1600, height = 900;
    device->GetFramebufferSize(width, height);
    // A minimised window's framebuffer has no size: the cursor keeps the reference view's
    // meaning rather than dividing by nothing.
    const bool sized = width > 0 && height > 0;
    // Both sides fall back together: a size of 0 by 700 gives the full reference size, not a mix
    // of the two.
    framebufferWidth = sized ? width : static_cast<int>(ReferenceWidth);
    framebufferHeight = sized ? height : static_cast<int>(ReferenceHeight);
    framebufferKnown = true;
}

void Input::Init() {
    if (!window) return;
    // The pointer is set before the callbacks are installed because they find this object through
    // it.
    glfwSetWindowUserPointer(window, this);
    glfwSetKeyCallback(window, KeyCallback);
    glfwSetMouseButtonCallback(window, MouseButtonCallback);
    glfwSetScrollCallback(window, ScrollCallback);
    glfwSetCursorPosCallback(window, CursorCallback);
    // The callback only reports motion; a cursor that never moves is where it started.
    double x = 0.0, y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    OnWindowCursor(x, y);
    // Mappings for pads the library does not know yet, kept beside the game.
    const std::string mappings = GamepadPoller::MappingsFile;
    // Only a missing file sends the search on to the install folder. Any other result hands this
    // path to LoadMappings and ends the search there.
    if (CheckGameFile(mappings, FileLimit::Document, "game pad mappings file", "GamepadPoller", "LoadMappings") !=
        GameFileCheck::Missing) {
        GamepadPoller::LoadMappings(mappings);
    } else if (!InstallFolder().empty()) {
        const std::string installed = InstallFolder() + "/" + mappings;
        if (CheckGameFile(installed, FileLimit::Document, "game pad mappings file", "GamepadPoller", "LoadMappings") ==
            GameFileCheck::Ok)
            GamepadPoller::LoadMappings(installed);
    }
}

// The key is not checked against a range; it is only a map key here. An event other than the three
// known ones is ignored.
void Input::AddListenerEvent(IListener* component, int key, int event) {
    Listeners* map = nullptr;
    switch (event) {
        case KeyPressed: map = &pressedListeners; break;
        case KeyReleased: map = &releasedListeners; break;
        case KeyHeld: map = &heldListeners; break;
        default: return;
    }
    ListenerList<IListener>& list = (*map)[key];
    // RemoveListener takes out one entry per list, so a component must be in a list at most once;
    // a second entry would outlive its removal.
    if (list.Contains(component)) {
        std::string ownerName = component->ListenerOwnerName();
        GetEngine().trace << "Duplicate listener ignored in Input::AddListenerEvent. Why?\t Component's Parents Name: "
                          << ownerName << ", Key(GLFW_KEY): " << key << ", Event: " << EventName(event);
        GetEngine().trace.flush();
        return;
    }
    list.Add(component);
}

// Only list entries are removed. The map nodes stay, even with empty lists, so Update's walk over
// heldListeners keeps a valid iterator if a callback removes a listener.
void Input::RemoveListener(IListener* component) {
    for (Listeners* map : {&pressedListeners, &releasedListeners, &heldListeners, &actionPressedListeners,
                           &actionReleasedListeners, &actionHeldListeners}) {
        for (auto& [key, list] : *map) list.RemoveFirst(component);
    }
}

void Input::OnKeyAction(int key, int action) {
    Listeners* map = nullptr;
    int event = 0;
    if (action == ActionPress) {
        map = &pressedListeners;
        event = KeyPressed;
    } else if (action == ActionRelease) {
        map = &releasedListeners;
        event = KeyReleased;
    } else {
        return;  // key repeat
    }
    // Key listeners run before keysHeld and the actions are updated, so ActionDown called from
    // OnKey still shows the state before this edge.
    auto it = map->find(key);
    if (it != map->end()) {
        it->second.ForEach([&](IListener* component) {
            if (!hearsKeys || hearsKeys(*component)) component->OnKey(key, event);
        });
    }
    // Listeners have been served by now; the check guards the bitset index, since the window
    // library reports unknown keys as -1.
    if (key < 0 || key >= Key::Count) return;
    keysHeld.set(static_cast<size_t>(key), action == ActionPress);
    ResolveActions(true);
}

void Input::OnMouseButton(int button, int action, int mods) {
    mouseButton = button;
    mouseAction = action;
    mouseMods = mods;
    // The mouse fields above are recorded for every event, but only known buttons may shift a bit.
    // A Shift click sets no bit, and its release clears a bit that was not set, so no action
    // changes.
    if (button < 0 || button >= MouseButton::Count || action == ActionRepeat) return;
    // A click with Shift or Ctrl is not an action's (a throw is a plain click).
    if (action == ActionPress && mods == 0) buttonsHeld |= 1u << button;
    else if (action == ActionRelease) buttonsHeld &= ~(1u << button);
    ResolveActions(true);
}

void Input::OnScroll(double offsetY) { scrollY = offsetY; }

void Input::OnWindowKey(int key, int action) {
    if (action == ActionRelease || !OverlayWants(false)) windowEvents.RecordKey(key, action);
}

void Input::OnWindowMouseButton(int button, int action, int mods) {
    if (action == ActionRelease || !OverlayWants(true)) windowEvents.RecordButton(button, action, mods);
}

// A scroll has no later release to wait for, so it can be dropped whole while the overlay wants
// the mouse.
void Input::OnWindowScroll(double offsetY) {
    if (!OverlayWants(true)) windowEvents.RecordScroll(offsetY);
}

void Input::OnWindowCursor(double x, double y) {
    // Window pixels into the reference view, so a tick's cursor means the same at any size.
    if (!framebufferKnown) RefreshFramebufferSize();
    // A cursor at half the framebuffer's width is recorded at half of ReferenceWidth, whatever the
    // window's size. Update reverses this scaling.
    const double width = framebufferWidth > 0 ? framebufferWidth : ReferenceWidth;
    const double height = framebufferHeight > 0 ? framebufferHeight : ReferenceHeight;
    windowEvents.RecordCursor(x * ReferenceWidth / width, y * ReferenceHeight / height);
}

// Compares the new snapshot with previousPads, so it has to run after NextTick has filled the
// tick. Slot 0 is reported as pad 1.
void Input::ReportPadChanges() {
    for (int slot = 0; slot < MaxPads; ++slot) {
        const bool before = previousPads[static_cast<size_t>(slot)].connected;
        const bool now = tick.pads[static_cast<size_t>(slot)].connected;
        if (before == now) continue;
        TraceWarning("Input", "Gamepad",
                     "Game pad " + std::to_string(slot + 1) + (now ? " connected" : " disconnected"));
    }
}

bool Input::PadButtonDown(int button) const {
    for (const PadState& pad : tick.pads) {
        if (pad.connected && pad.IsButtonDown(button)) return true;
    }
    return false;
}

// Each slot is compared with its own past, so a press counts even while another pad holds the same
// button. A pad that connects with the button already down counts as pressing it.
bool Input::PadButtonPressed(int button) const {
    for (int slot = 0; slot < MaxPads; ++slot) {
        const PadState& now = tick.pads[static_cast<size_t>(slot)];
        const PadState& before = previousPads[static_cast<size_t>(slot)];
        if (now.connected && now.IsButtonDown(button) && !(before.connected && before.IsButtonDown(button))) return true;
    }
    return false;
}

void Input::Update(float) {
    previousMouseAction = mouseAction;
    if (!device) return;
    // Copied before NextTick overwrites the snapshot; afterwards the old pad states would be gone.
    previousPads = tick.pads;
    device->NextTick(tick);
    if (!(tickBindings == ActiveBindings())) tickBindings = ActiveBindings();
    ReportPadChanges();
    RefreshFramebufferSize();
    // Back from the reference view to framebuffer pixels: on a framebuffer 1280 wide, half of
    // ReferenceWidth becomes 640.
    cursorX = tick.cursorX * framebufferWidth / ReferenceWidth;
    cursorY = tick.cursorY * framebufferHeight / ReferenceHeight;
    actionsPressed.reset();
    actionsReleased.reset();
    // During this loop padActions still holds last tick's pads, so an action held on a pad is not
    // let go when a key edge is resolved.
    for (const InputEdge& edge : tick.edges) {
        const int action = edge.down ? ActionPress : ActionRelease;
        if (edge.kind == InputEdge::KeyEdge) OnKeyAction(edge.code, action);
        else OnMouseButton(edge.code, action, edge.mods);
    }
    if (tick.scrolled) OnScroll(tick.scrollY);
    // Keys held from before this source began (a run recorded with a key down) hold their
    // actions without a press, as they hold their keys.
    keysHeld = tick.keysDown;
    // Buttons are only ever removed here. Copying the snapshot's buttons as the keys are copied
    // would turn a held Shift click into an action.
    buttonsHeld &= tick.buttonsDown;
    ResolveActions(false);
    // The pads have no edges: what changed since the last tick presses and lets go.
    padActions.reset();
    // The pads are joined, so an action held on two of them is released only when both let go.
    for (const PadState& pad : tick.pads) padActions |= tickBindings.PadActions(pad);
    // On the first tick of a new source the pads' actions are taken silently; from the next tick
    // on their changes are announced.
    ResolveActions(!padsResync);
    padsResync = false;
    // Held keys follow the presses of the same tick, as a key that went down this tick is held.
    if (OverlayWants(false)) return;
    // std::map nodes stay put when a listener subscribes a new key mid-walk.
    for (auto& [key, list] : heldListeners) {
        if (!tick.IsKeyDown(key)) continue;
        // Before C++20 a lambda cannot capture a structured binding, so the key is copied into a
        // plain variable.
        const int heldKey = key;
        list.ForEach([&](IListener* component) {
            if (!hearsKeys || hearsKeys(*component)) component->OnKey(heldKey, KeyHeld);
        });
    }
    for (int action = 0; action < Action::Count; ++action) {
        // An action pressed earlier in this tick gets its held call in the same tick, after the
        // press.
        if (actionsDown.test(static_cast<size_t>(action))) SendAction(action, KeyHeld);
    }
}

// Measures from the framebuffer's centre, flips y because the cursor's grows downwards, and scales
// to a 1600 by 900 view. With scale 1 and the camera at 0, pixel (2400, 450) of 3200 by 1800 gives
// x = 800 / 2 = 400 and y = 450 / 2 = 225. Width and height must not be zero.
WorldPoint Input::CursorToWorld(double x, double y, int width, int height, float scale, float cameraX,
                                float cameraY) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    WorldPoint world;
    world.x = (static_cast<float>(x) - w * 0.5f) * scale / (w / 1600.0f) + cameraX;
    world.y = -((static_cast<float>(y) - h * 0.5f) * scale / (h / 900.0f)) + cameraY;
    return world;
}

// Takes framebuffer pixels, the unit of cursorX and cursorY, not the reference view of the
// snapshot.
WorldPoint Input::CursorToWorld(double x, double y) const {
    if (!framebufferKnown) RefreshFramebufferSize();
    const int width = framebufferWidth, height = framebufferHeight;
    float scale = camera ? camera->CameraScale() : 1.0f;
    float cx = camera ? camera->CameraX() : 0.0f;
    float cy = camera ? camera->CameraY() : 0.0f;
    return CursorToWorld(x, y, width, height, scale, cx, cy);
}
