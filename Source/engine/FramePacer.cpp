#include "engine/FramePacer.h"

#include <thread>

namespace {
// This many frames in a row at under half the refresh period: the driver does not wait.
constexpr int kRefusedAfter = 30;
}  // namespace

void FramePacer::SetRefreshRate(int hertz) { target = 1.0 / (hertz > 0 && hertz <= 1000 ? hertz : 240); }

void FramePacer::SetVSync(bool on) {
    vsync = on;
    limiting = false;
    fastFrames = 0;
}

double FramePacer::Observe(double seconds) {
    // Without vsync the game runs free, as the player asked.
    if (!vsync) return 0.0;
    if (!limiting) {
        fastFrames = seconds < target * 0.5 ? fastFrames + 1 : 0;
        limiting = fastFrames >= kRefusedAfter;
        if (!limiting) return 0.0;
    }
    return seconds < target ? target - seconds : 0.0;
}

void FramePacer::FramePresented() {
    const Clock::time_point now = Clock::now();
    if (!started) {
        started = true;
        last = now;
        return;
    }
    const double seconds = std::chrono::duration<double>(now - last).count();
    const double wait = Observe(seconds);
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    last = Clock::now();
}
