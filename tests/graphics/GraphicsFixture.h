/*
 * Opens a window, starts the graphics system on it and gives tests a way to queue a plain quad and
 * read back single pixels by world position. A test queues drawing, calls PixelAt once to render
 * it, and uses ReadPixel for further points of the same frame. Near then compares colours with a
 * small tolerance.
 */
#pragma once
// A real window and graphics system for pixel tests; drawing is read back from the back buffer.
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Window.h"
#include "graphics/FrameCapture.h"
#include "graphics/Graphics.h"
#include "support/EngineFixture.h"

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

class GraphicsFixture : public EngineFixture {
protected:
    Window* window = nullptr;
    Graphics* graphics = nullptr;

    // The window comes first because OpenGL calls need its context. Without a display the
    // assertion leaves SetUp early, and GoogleTest then skips the test body.
    void SetUp() override {
        window = AddSystem<Window>();
        ASSERT_NE(window->handle, nullptr) << "no display";
        graphics = AddSystem<Graphics>();
        graphics->Init();
        graphics->Update(0.0f);
    }

    // Renders the queue and reads the pixel at world point (x, y).
    Rgb PixelAt(float x, float y) {
        graphics->RenderQueue();
        return ReadPixel(x, y);
    }
    Rgb ReadPixel(float x, float y) const {
        const float s = graphics->cameraScale;
        // Undoes the camera: with the camera at 0 and scale 2, x = 300 lands 150 pixels right of
        // the middle. glReadPixels counts rows from the bottom, so y needs no flip. The point must
        // lie inside the window.
        const int px = static_cast<int>(std::floor(graphics->WindowWidth() / 2.0f + (x - graphics->cameraPosition.x) / s));
        const int py = static_cast<int>(std::floor(graphics->WindowHeight() / 2.0f + (y - graphics->cameraPosition.y) / s));
        std::array<unsigned char, 4> pixel{};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(px, py, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return {pixel[0], pixel[1], pixel[2]};
    }
    // The size is the full width around the centre: 100 reaches 50 units each way.
    void Quad(float x, float y, float z, float size, const Vec4& color, float alpha = 1.0f, GLuint texture = 0) {
        graphics->Submit(Matrix4::Translation(x, y, z) * Matrix4::Scale(size, size, 1.0f), alpha, color, texture, {},
                         {1.0f, 1.0f}, &graphics->quadMesh);
    }
};

// Expects 0 to 1 and does not clamp; 0.5 gives 127.5, rounded to 128.
inline int Byte(float channel) { return static_cast<int>(std::lround(channel * 255.0f)); }

// Within two steps per channel, for the rounding of 8-bit channels and blending.
inline ::testing::AssertionResult Near(const Rgb& actual, const Rgb& expected) {
    if (std::abs(actual.r - expected.r) <= 2 && std::abs(actual.g - expected.g) <= 2 &&
        std::abs(actual.b - expected.b) <= 2)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << "), expected (" << expected.r << ", " << expected.g << ", " << expected.b
                                         << ")";
}

inline Rgb ColorBytes(float r, float g, float b) { return {Byte(r), Byte(g), Byte(b)}; }
