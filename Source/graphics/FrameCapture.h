#pragma once
#include <string>
#include <vector>

// Screenshots of the back buffer, taken just before the frame is presented. The engine
// driver asks for them; whoever presents the frame calls CapturePending first.
class FrameCapture {
public:
    static void Request(const std::string& pngPath);
    static bool HasPending();
    // Reads the current framebuffer and writes every requested PNG; false if one failed.
    static bool CapturePending();
    // Writes RGBA rows (top row first) as a PNG.
    static bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);
};
