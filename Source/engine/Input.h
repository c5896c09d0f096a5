#pragma once
#include <functional>
#include <map>
#include <memory>

#include "engine/ISystem.h"
#include "engine/IListener.h"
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
    void RemoveListener(IListener* component);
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
};
