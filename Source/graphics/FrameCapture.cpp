/*
 * Queues screenshot paths, then reads the back buffer once and writes the same pixels to the
 * queued paths. Capturing needs a current GL context and must come before the buffer swap, which
 * leaves the back buffer's contents undefined.
 */
#include "graphics/FrameCapture.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <iostream>

namespace {

std::vector<std::string>& Pending() {
    static std::vector<std::string> pending;
    return pending;
}

}  // namespace

void FrameCapture::Request(const std::string& pngPath) { Pending().push_back(pngPath); }

bool FrameCapture::HasPending() { return !Pending().empty(); }

bool FrameCapture::WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba) {
    // Four bytes a pixel, so a 2 by 3 image needs at least 24; a longer buffer passes and its tail
    // is ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return false;
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

bool FrameCapture::CapturePending() {
    if (Pending().empty()) return true;
    GLFWwindow* window = glfwGetCurrentContext();
    int width = 0, height = 0;
    if (window) glfwGetFramebufferSize(window, &width, &height);
    bool ok = width > 0 && height > 0;
    std::vector<unsigned char> pixels;
    if (ok) {
        pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // OpenGL's rows start at the bottom; PNG's at the top.
        const size_t row = static_cast<size_t>(width) * 4;
        // Row y trades places with row height - 1 - y: with height 5, rows 0 and 4 swap, then 1
        // and 3, and row 2 stays.
        for (int y = 0; y < height / 2; ++y) {
            std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                             pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                             pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
        }
    }
    for (const std::string& path : Pending()) {
        if (!ok || !WritePng(path, width, height, pixels)) {
            std::cerr << "Could not write screenshot " << path << "\n";
            ok = false;
        }
    }
    // Emptied after a failure too, so a path that could not be written is not tried again next
    // frame.
    Pending().clear();
    return ok;
}
