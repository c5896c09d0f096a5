#pragma once
#include <chrono>

// Holds the display rate near a target when the driver does not wait for the display itself:
// with vsync asked for, frames that keep coming much faster than the monitor refreshes mean the
// swap interval was refused (a driver setting can do that), and the pacer then sleeps out the
// rest of each frame.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // The monitor's refresh rate, or 0 when unknown (240 Hz is then the target).
    void SetRefreshRate(int hertz);
    // Whether the player wants frames held to the display.
    void SetVSync(bool on);
    // After a frame was presented: notes its length and, when pacing, waits out the frame.
    void FramePresented();

    bool Limiting() const { return limiting; }
    double TargetSeconds() const { return target; }

    // The decision alone, for a frame that took `seconds` (tests drive it with made-up times).
    // Returns how long to wait before the next frame.
    double Observe(double seconds);

private:
    double target = 1.0 / 240.0;
    bool vsync = true;
    bool limiting = false;
    int fastFrames = 0;  // frames in a row well under the refresh period
    Clock::time_point last{};
    bool started = false;
};
