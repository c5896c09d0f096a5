/*
 * Gives replays the driver window's framebuffer size in pixels, or 1600 by 900 without a window
 * handle.
 */
#include "WindowReplayInputDevice.h"

#include <GLFW/glfw3.h>

#include "engine/Engine.h"
#include "engine/Window.h"

void WindowReplayInputDevice::GetFramebufferSize(int& width, int& height) const {
    width = 1600, height = 900;
    Window* window = GetEngine().Get<Window>();
    if (window && window->handle) glfwGetFramebufferSize(window->handle, &width, &height);
}
