// The overlay hook: drawn after the draw queue, before the frame is captured, nothing without one.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <unistd.h>

#include <filesystem>

#include "GraphicsFixture.h"
#include "engine/IDebugOverlay.h"

namespace {

// Paints the bottom-left 40 x 40 pixels yellow, over whatever the queue drew there.
class CornerOverlay : public IDebugOverlay {
public:
    int calls = 0;
    void DrawOverlay() override {
        ++calls;
        GLfloat clear[4] = {};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 40, 40);
        glClearColor(1.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);  // as a well-behaved overlay leaves it
    }
};

using DebugOverlayTest = GraphicsFixture;

TEST_F(DebugOverlayTest, AnOverlayDrawsOverTheQueueIntoTheCapturedFrame) {
    struct Case {
        const char* name;
        bool installed;
        Rgb corner;
        int calls;
    };
    const Case cases[] = {
        {"installed: over the quad", true, {255, 255, 0}, 1},
        {"none: the quad", false, {0, 255, 0}, 0},
    };
    for (const Case& c : cases) {
        CornerOverlay overlay;
        if (c.installed) IDebugOverlay::Install(&overlay);
        graphics->SetBackgroundColor(0.0f, 0.0f, 1.0f);
        graphics->Update(0.0f);
        // A quad over the whole window, so the corner holds the queue's colour unless covered.
        Quad(0.0f, 0.0f, 0.0f, 4000.0f, {0.0f, 1.0f, 0.0f, 1.0f});
        const std::string shot =
            (std::filesystem::temp_directory_path() / ("tarnwick_overlay_" + std::to_string(::getpid()) + ".png")).string();
        FrameCapture::Request(shot);
        graphics->Draw();
        IDebugOverlay::Install(nullptr);
        int w = 0, h = 0, channels = 0;
        unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 4);
        ASSERT_NE(pixels, nullptr) << c.name;
        const auto at = [&](int x, int y) {  // y from the top row of the image
            const unsigned char* p = pixels + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            return Rgb{p[0], p[1], p[2]};
        };
        EXPECT_TRUE(Near(at(5, h - 5), c.corner)) << c.name;
        EXPECT_TRUE(Near(at(w / 2, h / 2), Rgb{0, 255, 0})) << c.name;
        EXPECT_EQ(overlay.calls, c.calls) << c.name;
        stbi_image_free(pixels);
        std::filesystem::remove(shot);
    }
}

}  // namespace
