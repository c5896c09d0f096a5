/*
 * Checks a real GLFW window: going fullscreen and back, a close request that ends the engine loop,
 * and how a driver run treats focus. The fixture adds the Window, whose handle must exist before
 * Init is called. Tests that look at the clock add it before Init, which is where the window finds
 * it.
 */
#include "engine/Window.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "support/EngineFixture.h"

namespace {

struct WindowTest : EngineFixture {
    Window* window = nullptr;
    void SetUp() override {
        window = AddSystem<Window>();
        // A fatal failure in SetUp makes googletest skip the test body, so no test goes on to use
        // a null handle.
        ASSERT_NE(window->handle, nullptr) << "needs a display";
    }
    // In screen coordinates, the unit video modes use too; framebuffer pixels can differ on a
    // scaled display.
    std::pair<int, int> Size() const {
        int w = 0, h = 0;
        glfwGetWindowSize(window->handle, &w, &h);
        return {w, h};
    }
};

TEST_F(WindowTest, TogglingFullscreenTwiceReturnsToTheCentredWindow) {
    const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
    ASSERT_NE(mode, nullptr);
    EXPECT_FALSE(window->IsFullscreen());
    EXPECT_EQ(Size(), std::make_pair(1600, 900));

    window->ToggleFullscreen();
    EXPECT_TRUE(window->IsFullscreen());
    EXPECT_EQ(Size(), std::make_pair(mode->width, mode->height));

    window->ToggleFullscreen();
    EXPECT_FALSE(window->IsFullscreen());
    EXPECT_EQ(Size(), std::make_pair(1600, 900));
    int x = 0, y = 0;
    glfwGetWindowPos(window->handle, &x, &y);
    // Half of 1600 by 900 is taken from the screen's middle: on a 1920 by 1080 monitor the window
    // sits at 160, 90.
    EXPECT_EQ(x, mode->width / 2 - 800);
    EXPECT_EQ(y, mode->height / 2 - 450);
}

TEST_F(WindowTest, AskingTheWindowToCloseEndsTheLoopWithoutPollingThatFrame) {
    auto* clock = AddSystem<Clock>();
    window->Init();
    EXPECT_EQ(window->clock, clock);
    glfwSetWindowShouldClose(window->handle, GLFW_TRUE);
    window->BeginFrame(0.016f);
    EXPECT_FALSE(GetEngine().running);
}

TEST_F(WindowTest, ADriverRunCountsAsFocusedSoTheClockRuns) {
    auto* clock = AddSystem<Clock>();
    window->Init();
    window->AssumeFocused(true);
    // Paused by hand first, so the check passes only if BeginFrame clears the flag, whatever focus
    // the desktop gave the window.
    clock->paused = true;
    window->BeginFrame(0.016f);
    EXPECT_FALSE(clock->paused);
}

// Another window taking the focus must not minimise a driver run's fullscreen window (GLFW's
// default for fullscreen windows), which would leave it without a framebuffer.
TEST_F(WindowTest, ADriverRunsWindowIsNotMinimisedWhenItLosesTheFocus) {
    window->Init();
    EXPECT_EQ(glfwGetWindowAttrib(window->handle, GLFW_AUTO_ICONIFY), GLFW_TRUE) << "a player's window is";
    window->AssumeFocused(true);
    EXPECT_EQ(glfwGetWindowAttrib(window->handle, GLFW_AUTO_ICONIFY), GLFW_FALSE);
    window->AssumeFocused(false);
    EXPECT_EQ(glfwGetWindowAttrib(window->handle, GLFW_AUTO_ICONIFY), GLFW_TRUE);
}

}  // namespace
