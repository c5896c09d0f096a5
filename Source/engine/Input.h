#pragma once
#include <functional>
#include <map>
#include <memory>

#include "engine/ISystem.h"
#include "engine/IListener.h"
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
    int previousMouseAction = 0;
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
    void Update(float dt) override;
    void Draw() override;
    void ForgetListener(IListener* listener) override { RemoveListener(listener); }

    void AddListenerEvent(IListener* component, int key, int event);
    void RemoveListener(IListener* component);
    WorldPoint CursorToWorld(double x, double y) const;

    // The callbacks' work, also driven directly by the engine driver and the tests.
    void OnKeyAction(int key, int action);
    void OnMouseButton(int button, int action, int mods);
    void OnScroll(double offsetY);
    // The window's own events: the same, unless the developer overlay has them.
    void OnWindowKey(int key, int action);
    void OnWindowMouseButton(int button, int action, int mods);
    void OnWindowScroll(double offsetY);

    // Replaces where held keys and the cursor are read; the input system keeps it.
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
};
