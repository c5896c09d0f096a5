#include "engine/Window.h"

#include <GLFW/glfw3.h>
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include <chrono>
#include <iostream>
#include <thread>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/IAudioFocus.h"
#include "os/OsPaths.h"

namespace {

struct VideoModeSize {
    int width = 0;
    int height = 0;
    int refreshRate = GLFW_DONT_CARE;
};

VideoModeSize PrimaryModeSize() {
    VideoModeSize size;
    if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
        if (const GLFWvidmode* mode = glfwGetVideoMode(monitor)) {
            size.width = mode->width;
            size.height = mode->height;
            size.refreshRate = mode->refreshRate;
        }
    }
    return size;
}

// GLFW's own reason goes to the same stream as our start-up messages.
void ReportGlfwError(int code, const char* description) {
    std::cerr << "GLFW error " << code << ": " << (description ? description : "") << std::endl;
}

// A display server that is busy accepting other clients can refuse a connection for a moment.
bool InitialiseGlfw() {
    for (int attempt = 1; attempt <= 4; ++attempt) {
        if (glfwInit()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100 * attempt));
    }
    return false;
}

// Leak-checked builds only: the libraries that came with the GL context (the graphics driver)
// stay mapped until exit, so that a leak report inside them names them and can be told from
// ours, instead of pointing into an unloaded module.
void KeepGraphicsDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

}  // namespace

Window::Window() {
    glfwSetErrorCallback(ReportGlfwError);
    if (!InitialiseGlfw()) std::cerr << "ERROR: Failed to initialize the GLFW library. [Graphics]" << std::endl;
    tarn::os::KeepControllerLibrariesLoaded();

    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    glfwWindowHint(GLFW_SAMPLES, 0);
    handle = glfwCreateWindow(width, height, "Tarnwick", nullptr, nullptr);
    if (!handle) {
        std::cerr << "Failed to create a window. [Window]" << std::endl;
        return;
    }
    CentreWindowed();
    glfwMakeContextCurrent(handle);
    KeepGraphicsDriverLoaded();
    SetVSync(true);
    glfwSetWindowAspectRatio(handle, 16, 9);
    glfwSetInputMode(handle, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
}

Window::~Window() {
    if (handle) glfwDestroyWindow(handle);
    glfwTerminate();
}

void Window::Init() {
    Engine& engine = GetEngine();
    // The graphics system takes its window pointer itself at its own Init.
    audio = engine.Get<IAudioFocus>();
    clock = engine.Get<Clock>();
}

bool Window::HasFocus() const {
    return assumeFocused || (handle && glfwGetWindowAttrib(handle, GLFW_FOCUSED));
}

void Window::AssumeFocused(bool on) {
    assumeFocused = on;
    if (!handle) return;
    // A minimised window's framebuffer has no size: the run would draw and aim at nothing.
    glfwSetWindowAttrib(handle, GLFW_AUTO_ICONIFY, on ? GLFW_FALSE : GLFW_TRUE);
    if (on && glfwGetWindowAttrib(handle, GLFW_ICONIFIED)) glfwRestoreWindow(handle);
}

void Window::BeginFrame(float) {
    if (!handle) return;
    bool away = !assumeFocused &&
                (!glfwGetWindowAttrib(handle, GLFW_FOCUSED) || glfwGetWindowAttrib(handle, GLFW_ICONIFIED));
    if (away) {
        if (audio) audio->PauseAll();
        if (clock) clock->paused = true;
    } else {
        if (audio) audio->ResumeAll();
        if (clock) clock->paused = false;
    }
    if (glfwWindowShouldClose(handle)) {
        GetEngine().running = false;
    } else {
        glfwPollEvents();
    }
}

void Window::SetVSync(bool on) {
    vsync = on;
    pacer.SetVSync(on);
    pacer.SetRefreshRate(PrimaryModeSize().refreshRate);
    if (handle) glfwSwapInterval(on && !neverWait ? 1 : 0);
}

void Window::FramePresented() {
    if (!neverWait) pacer.FramePresented();
}

void Window::ShowSystemCursor(bool show) {
    if (handle) glfwSetInputMode(handle, GLFW_CURSOR, show ? GLFW_CURSOR_NORMAL : GLFW_CURSOR_HIDDEN);
}

bool Window::IsFullscreen() const { return handle && glfwGetWindowMonitor(handle) != nullptr; }

void Window::CentreWindowed() {
    VideoModeSize mode = PrimaryModeSize();
    glfwSetWindowMonitor(handle, nullptr, mode.width / 2 - windowedWidth / 2, mode.height / 2 - windowedHeight / 2,
                         windowedWidth, windowedHeight, GLFW_DONT_CARE);
}

void Window::ToggleFullscreen() {
    if (!handle) return;
    if (IsFullscreen()) {
        CentreWindowed();
    } else {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        if (!monitor) return;
        VideoModeSize mode = PrimaryModeSize();
        glfwSetWindowMonitor(handle, monitor, 0, 0, mode.width, mode.height, mode.refreshRate);
    }
    // A new display mode may come with a new rate, and some drivers forget the interval.
    SetVSync(vsync);
    PresentCleared();
}

void Window::PresentCleared() {
    // Drivers give the window's buffers their new size only at a swap; without this the next
    // frame would be drawn into buffers of the old size.
    int width = 0, height = 0;
    glfwGetFramebufferSize(handle, &width, &height);
    if (clearFrame) clearFrame(width, height);
    glfwSwapBuffers(handle);
}
