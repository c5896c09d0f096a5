#include "engine/Input.h"

#include <GLFW/glfw3.h>

#include <string>

#include "engine/Engine.h"
#include "engine/IDebugOverlay.h"
#include "engine/ICameraView.h"
#include "engine/IInputDevice.h"
#include "engine/Window.h"

namespace {

bool OverlayWants(bool mouse) {
    const IDebugOverlay* overlay = IDebugOverlay::Installed();
    return overlay && (mouse ? overlay->WantsMouse() : overlay->WantsKeyboard());
}

// The window as the input device of the real game.
class WindowInputDevice : public IInputDevice {
public:
    explicit WindowInputDevice(GLFWwindow* window) : window(window) {}
    bool IsKeyDown(int key) const override {
        return !OverlayWants(false) && window && glfwGetKey(window, key) == GLFW_PRESS;
    }
    void GetCursor(double& x, double& y) const override {
        if (window) glfwGetCursorPos(window, &x, &y);
    }
    void GetFramebufferSize(int& width, int& height) const override {
        if (window) glfwGetFramebufferSize(window, &width, &height);
    }

private:
    GLFWwindow* window;
};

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



const char* EventName(int event) {
    switch (event) {
        case KeyPressed: return "Pressed";
        case KeyReleased: return "Released";
        default: return "Held";
    }
}

}  // namespace

Input::Input() {
    if (Window* windowSystem = GetEngine().Get<Window>()) window = windowSystem->handle;
    device = std::make_unique<WindowInputDevice>(window);
}

Input::~Input() {
    if (window && InputOf(window) == this) glfwSetWindowUserPointer(window, nullptr);
}

void Input::SetDevice(std::unique_ptr<IInputDevice> newDevice) {
    device = std::move(newDevice);
    framebufferKnown = false;
}

void Input::RefreshFramebufferSize() const {
    if (!device) return;
    int width = 1600, height = 900;
    device->GetFramebufferSize(width, height);
    framebufferWidth = width;
    framebufferHeight = height;
    framebufferKnown = true;
}

void Input::Init() {
    if (!window) return;
    glfwSetWindowUserPointer(window, this);
    glfwSetKeyCallback(window, KeyCallback);
    glfwSetMouseButtonCallback(window, MouseButtonCallback);
    glfwSetScrollCallback(window, ScrollCallback);
}

void Input::AddListenerEvent(IListener* component, int key, int event) {
    Listeners* map = nullptr;
    switch (event) {
        case KeyPressed: map = &pressedListeners; break;
        case KeyReleased: map = &releasedListeners; break;
        case KeyHeld: map = &heldListeners; break;
        default: return;
    }
    ListenerList<IListener>& list = (*map)[key];
    if (list.Contains(component)) {
        std::string ownerName = component->ListenerOwnerName();
        GetEngine().trace << "Duplicate listener ignored in Input::AddListenerEvent. Why?\t Component's Parents Name: "
                          << ownerName << ", Key(GLFW_KEY): " << key << ", Event: " << EventName(event);
        GetEngine().trace.flush();
        return;
    }
    list.Add(component);
}

void Input::RemoveListener(IListener* component) {
    for (Listeners* map : {&pressedListeners, &releasedListeners, &heldListeners}) {
        for (auto& [key, list] : *map) list.RemoveFirst(component);
    }
}

void Input::OnKeyAction(int key, int action) {
    Listeners* map = nullptr;
    int event = 0;
    if (action == GLFW_PRESS) {
        map = &pressedListeners;
        event = KeyPressed;
    } else if (action == GLFW_RELEASE) {
        map = &releasedListeners;
        event = KeyReleased;
    } else {
        return;  // key repeat
    }
    auto it = map->find(key);
    if (it == map->end()) return;
    it->second.ForEach([&](IListener* component) {
        if (!hearsKeys || hearsKeys(*component)) component->OnKey(key, event);
    });
}

void Input::OnMouseButton(int button, int action, int mods) {
    mouseButton = button;
    mouseAction = action;
    mouseMods = mods;
}

void Input::OnScroll(double offsetY) { scrollY = offsetY; }

void Input::OnWindowKey(int key, int action) {
    if (!OverlayWants(false)) OnKeyAction(key, action);
}

void Input::OnWindowMouseButton(int button, int action, int mods) {
    if (!OverlayWants(true)) OnMouseButton(button, action, mods);
}

void Input::OnWindowScroll(double offsetY) {
    if (!OverlayWants(true)) OnScroll(offsetY);
}

void Input::Update(float) {
    // std::map nodes stay put when a listener subscribes a new key mid-walk.
    for (auto& [key, list] : heldListeners) {
        if (device && device->IsKeyDown(key)) {
            const int heldKey = key;
            list.ForEach([&](IListener* component) {
                if (!hearsKeys || hearsKeys(*component)) component->OnKey(heldKey, KeyHeld);
            });
        }
    }
    if (device) device->GetCursor(cursorX, cursorY);
    RefreshFramebufferSize();
}

void Input::Draw() { previousMouseAction = mouseAction; }

WorldPoint Input::CursorToWorld(double x, double y, int width, int height, float scale, float cameraX,
                                float cameraY) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    WorldPoint world;
    world.x = (static_cast<float>(x) - w * 0.5f) * scale / (w / 1600.0f) + cameraX;
    world.y = -((static_cast<float>(y) - h * 0.5f) * scale / (h / 900.0f)) + cameraY;
    return world;
}

WorldPoint Input::CursorToWorld(double x, double y) const {
    if (!framebufferKnown) RefreshFramebufferSize();
    const int width = framebufferWidth, height = framebufferHeight;
    float scale = camera ? camera->CameraScale() : 1.0f;
    float cx = camera ? camera->CameraX() : 0.0f;
    float cy = camera ? camera->CameraY() : 0.0f;
    return CursorToWorld(x, y, width, height, scale, cx, cy);
}
