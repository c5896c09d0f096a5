#pragma once
#include <atomic>
#include <functional>
#include <ostream>
#include <string_view>
#include <vector>

#include "engine/ISystem.h"

// The process-wide engine: the ordered list of systems and the running flag.
class Engine {
public:
    // Cleared by anyone who wants the game to end; the frame in progress still completes.
    // Atomic so that the SIGINT/SIGTERM handler may clear it.
    std::atomic<bool> running{true};
    std::ostream& trace;
    std::vector<ISystem*> systems;

    // The simulation runs in ticks of one length whatever the display does, so a run plays the
    // same on every machine. 1/60 s: the skater, the levels and their par times were tuned at
    // 60 Hz and the movement rules take whole steps (friction, the jump release, the snap), so
    // this tick keeps their feel exactly (1/120 s moved the top speed from 1220 to 1235); it is
    // exactly 800 samples of the 48 kHz mix, and 120, 144 and 240 Hz displays draw between ticks.
    static constexpr float TickSeconds = 1.0f / 60.0f;
    // A stall longer than this much game time is dropped rather than caught up, so a slow
    // machine never spirals into ever longer frames.
    static constexpr int MaxTicksPerFrame = 4;
    // Ticks and display frames run so far.
    long long ticks = 0;
    long long frames = 0;
    // How far the display is into the next tick, 0 to 1: drawing places moving things between
    // their last two tick states by it.
    float tickFraction = 0.0f;
    // Called after every tick (the engine driver renders the tick's audio there).
    std::function<void()> afterTick;

    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void AddSystem(ISystem* system);
    // By display name, for the trace log and start-up; code asks by type with Get.
    ISystem* FindSystem(std::string_view name) const;
    // The first system that is a T (a class or an interface it implements), or null: checked,
    // so it can never hand back a system of another class.
    template <typename T>
    T* Get() const {
        for (ISystem* system : systems) {
            if (T* found = dynamic_cast<T*>(system)) return found;
        }
        return nullptr;
    }

    // Writes the initialisation lines and calls every system's Init in order; the tick count
    // and the time owed start again.
    void InitSystems();
    void ResetTicks();
    // One display frame of `dt` real seconds: every BeginFrame, as many whole ticks as the time
    // owed allows (each an Update of every system), every Draw.
    void RunFrame(float dt);
    // One tick: every system's Update with TickSeconds.
    void RunTick();
    // Runs frames on the steady clock until running is cleared.
    void Run();
    // The termination banner, then every system deleted from last to first.
    void Shutdown();
    // Tells every system to drop its callbacks for a listener that is going away.
    void ForgetListener(IListener* listener);

private:
    double owed = 0.0;        // real time not yet simulated
    bool dropping = false;    // the last frame dropped time (one trace line per stall)
};

Engine& GetEngine();
