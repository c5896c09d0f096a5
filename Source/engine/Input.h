#pragma once
#include <functional>
#include <map>
#include <memory>

#include "engine/ISystem.h"
#include "engine/IListener.h"
#include "engine/InputBindings.h"
#include "engine/InputQueue.h"
#include "engine/InputSnapshot.h"
#include "engine/ListenerList.h"

struct GLFWwindow;
class ICameraView;
class IInputDevice;

enum KeyEvent { KeyPressed = 0, KeyReleased = 1, KeyHeld = 2 };

struct WorldPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// Keyboard events reach components through listeners; mouse state is recorded for polling.
// The window's callbacks only record; every tick takes one snapshot from the device and hands
// its presses, releases, held keys, buttons, cursor and scroll to the game.
class Input : public ISystem {
public:
    using Listeners = std::map<int, ListenerList<IListener>>;
    Listeners pressedListeners;
    Listeners releasedListeners;
    Listeners heldListeners;
    // The same three events for actions, by `Action::` number.
    Listeners actionPressedListeners;
    Listeners actionReleasedListeners;
    Listeners actionHeldListeners;
    // The player's bindings (from the settings); a device with its own replaces them while it runs.
    InputBindings bindings = InputBindings::Defaults();
    GLFWwindow* window = nullptr;
    double cursorX = 0.0;
    double cursorY = 0.0;
    int mouseMods = 0;
    int mouseAction = 0;
    int mouseButton = 0;
    double scrollY = 0.0;
    // `mouseAction` as it was at the end of the previous tick.
    int previousMouseAction = 0;
    // The snapshot the current tick was given, and the pads of the tick before it.
    InputSnapshot tick;
    PadStates previousPads{};
    // What the window's callbacks recorded, waiting for the ticks (the game's device reads it).
    InputQueue windowEvents;
    // Set by the graphics system; without it the camera is at the origin at scale 1.
    const ICameraView* camera = nullptr;
    // Whether a listener hears keys now; set by the scene system, so a paused scene's
    // components do not act on keys pressed, held or let go during the pause. Without it every
    // listener hears every key.
    std::function<bool(const IListener&)> hearsKeys;

    Input();
    ~Input() override;
    std::string_view GetName() const override { return "Input System"; }
    void Init() override;
    // One tick: the device's snapshot reaches the listeners and the mouse fields.
    void Update(float dt) override;
    void ForgetListener(IListener* listener) override { RemoveListener(listener); }

    void AddListenerEvent(IListener* component, int key, int event);
    void AddActionListener(IListener* component, int action, int event);
    void RemoveListener(IListener* component);

    // The actions as this tick left them: held, gone down in it, let go in it, and held through
    // a pad binding (which aims a throw with the stick rather than the cursor).
    bool ActionDown(int action) const { return Has(actionsDown, action); }
    bool ActionPressed(int action) const { return Has(actionsPressed, action); }
    bool ActionReleased(int action) const { return Has(actionsReleased, action); }
    bool ActionFromPad(int action) const { return Has(padActions, action); }
    // The bindings the device asks for (its own, or the player's).
    const InputBindings& ActiveBindings() const;
    // The bindings this tick's input was read with, taken at the start of the tick, so a
    // rebinding made during a tick counts from the next one.
    const InputBindings& TickBindings() const { return tickBindings; }
    // The right stick of the first connected pad that is pushed past its dead zone: x right, y up.
    bool AimStick(float& x, float& y) const;
    WorldPoint CursorToWorld(double x, double y) const;

    // A game pad button held on any pad in this tick, and one that went down in it on some pad.
    bool PadButtonDown(int button) const;
    bool PadButtonPressed(int button) const;

    // A tick's work for one edge, also driven directly by the tests.
    void OnKeyAction(int key, int action);
    void OnMouseButton(int button, int action, int mods);
    void OnScroll(double offsetY);
    // The window's own events, recorded for the next tick unless the developer overlay has
    // them (a release always counts, so no key stays down behind the overlay).
    void OnWindowKey(int key, int action);
    void OnWindowMouseButton(int button, int action, int mods);
    void OnWindowScroll(double offsetY);
    void OnWindowCursor(double x, double y);

    // Replaces where each tick's input comes from; the input system keeps it.
    void SetDevice(std::unique_ptr<IInputDevice> device);
    // Hands the device back (watching a kept run wraps it); null until another is set.
    std::unique_ptr<IInputDevice> TakeDevice();
    const IInputDevice* Device() const { return device.get(); }

    // The conversion itself, for a framebuffer of W x H and the given camera.
    static WorldPoint CursorToWorld(double x, double y, int width, int height, float scale, float cameraX,
                                    float cameraY);

private:
    std::unique_ptr<IInputDevice> device;
    // Asking the window system for its size is a round trip to the display server; it is asked
    // once a frame, not once for every component that converts the cursor.
    mutable int framebufferWidth = 1600;
    mutable int framebufferHeight = 900;
    mutable bool framebufferKnown = false;
    void RefreshFramebufferSize() const;
    // One trace line for every pad that came or went since the last tick.
    void ReportPadChanges();
    static bool Has(const ActionSet& set, int action) {
        return action >= 0 && action < Action::Count && set.test(static_cast<size_t>(action));
    }
    // Takes the actions the keys, buttons and pads now hold; changes reach the listeners as
    // presses and releases when `announce` is set, and are taken silently otherwise.
    void ResolveActions(bool announce);
    void SendAction(int action, int event);
    ActionSet actionsDown, actionsPressed, actionsReleased, padActions;
    // What the actions are read from: keys and mouse buttons as their edges left them (a
    // modified click holds no action), and whether the pads are taken silently next tick.
    std::bitset<Key::Count> keysHeld;
    unsigned buttonsHeld = 0;
    bool padsResync = true;
    InputBindings tickBindings = InputBindings::Defaults();
};
