#pragma once
#include <functional>

#include "engine/FramePacer.h"
#include "engine/ISystem.h"

struct GLFWwindow;
class Clock;
class IAudioFocus;

// The game's only window and its OpenGL 3.3 core context, created at construction so every
// later system has a current context. The graphics system loads the GL entry points and makes
// every drawing call.
class Window : public ISystem {
public:
    GLFWwindow* handle = nullptr;
    int width = 1600;
    int height = 900;
    int windowedWidth = 1600;
    int windowedHeight = 900;
    IAudioFocus* audio = nullptr;
    Clock* clock = nullptr;
    // Holds frames to the display where the driver ignores the swap interval.
    FramePacer pacer;
    // The engine driver's runs go as fast as they can, whatever the player's settings say.
    bool neverWait = false;
    // Clears the back buffer at a framebuffer size before a mode change presents it; the
    // graphics system gives it, as the window itself makes no drawing calls.
    std::function<void(int width, int height)> clearFrame;

    Window();
    ~Window() override;
    std::string_view GetName() const override { return "Window System"; }
    void Init() override;
    // Focus, close and the event poll, once per display frame before its ticks.
    void BeginFrame(float frameSeconds) override;

    void ToggleFullscreen();
    // Frames wait for the display (swap interval 1, the pacer where that is refused) or not.
    // The simulation's ticks are the same either way.
    void SetVSync(bool on);
    bool VSync() const { return vsync; }
    // After the graphics system presented a frame.
    void FramePresented();
    // The system's pointer over the window (the game draws its own while a cursor object runs).
    void ShowSystemCursor(bool show);
    bool IsFullscreen() const;
    // Whether the window has the input focus (always, in a driver run).
    bool HasFocus() const;
    // The engine driver's runs must not depend on which window of the display has the focus:
    // nor is a fullscreen window minimised when another window takes it, as a game's is.
    void AssumeFocused(bool on);

private:
    bool vsync = true;
    bool assumeFocused = false;
    void CentreWindowed();
    // One cleared frame at the new display size.
    void PresentCleared();
};
