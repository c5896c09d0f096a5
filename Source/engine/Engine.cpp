/*
 * Keeps the systems in the order they were added and drives them through start-up, frames and
 * shutdown. Each frame adds its real time to `owed`, runs the whole ticks that covers up to a cap,
 * and leaves the remainder as a fraction for drawing. Systems must be allocated with new, because
 * Shutdown deletes them. InitSystems reaches only the systems already added when it runs.
 */
#include "engine/Engine.h"

#include <chrono>
#include <iostream>
#include <string>

#include "engine/Trace.h"

Engine::Engine() : trace(TraceLog()) {}

Engine& GetEngine() {
    static Engine engine;
    return engine;
}

void Engine::AddSystem(ISystem* system) {
    systems.push_back(system);
    trace << "Added System: " << system->GetName() << ", to the engine list.\n";
    trace.flush();
}

ISystem* Engine::FindSystem(std::string_view name) const {
    for (ISystem* system : systems) {
        if (system->GetName() == name) return system;
    }
    return nullptr;
}

void Engine::ResetTicks() {
    ticks = 0;
    frames = 0;
    owed = 0.0;
    tickFraction = 0.0f;
    dropping = false;
}

void Engine::InitSystems() {
    ResetTicks();
    trace << "Initializing the Engine.\n";
    for (ISystem* system : systems) {
        trace << "Initializing System: " << system->GetName() << ".\n";
        trace.flush();
        system->Init();
    }
}

void Engine::RunFrame(float dt) {
    ++frames;
    // Index loops: a system may not add systems, but the list is read fresh each step anyway.
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->BeginFrame(dt);
    // A zero or negative dt adds no time, but the frame still calls BeginFrame and Draw.
    if (dt > 0.0f) owed += static_cast<double>(dt);
    const double tick = static_cast<double>(TickSeconds);
    // The cast rounds down: 0.04 s owed gives 2 ticks and leaves about 0.0067 s, a fraction of
    // 0.4.
    long long due = static_cast<long long>(owed / tick);
    if (due > MaxTicksPerFrame) {
        if (!dropping) {
            TraceWarning("Engine", "RunFrame",
                         "The game fell " + std::to_string(owed) + " s behind; dropping all but " +
                             std::to_string(MaxTicksPerFrame) + " ticks of it");
        }
        dropping = true;
        // Exactly the capped ticks stay owed, so the loop below brings the debt back to about
        // zero.
        owed = tick * MaxTicksPerFrame;
        due = MaxTicksPerFrame;
    } else {
        dropping = false;
    }
    for (long long i = 0; i < due; ++i) {
        RunTick();
        owed -= tick;
    }
    // Repeated subtraction can end a hair below zero, which would make the fraction negative.
    if (owed < 0.0) owed = 0.0;
    tickFraction = static_cast<float>(owed / tick);
    if (tickFraction > 1.0f) tickFraction = 1.0f;
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->Draw();
}

void Engine::RunTick() {
    // Counted before the updates, so systems see the number of the tick they are in, starting at
    // 1.
    ++ticks;
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->Update(TickSeconds);
    // Calling an empty std::function would throw.
    if (afterTick) afterTick();
}

void Engine::Run() {
    using SteadyClock = std::chrono::steady_clock;
    auto previous = SteadyClock::now();
    while (running) {
        auto now = SteadyClock::now();
        long long nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now - previous).count();
        float dt = static_cast<float>(nanoseconds) / 1000000000.0f;
        RunFrame(dt);
        // Takes the time read before the frame, so the time RunFrame itself used counts towards
        // the next dt.
        previous = now;
    }
}

void Engine::Shutdown() {
    std::cout << "\n\n~~~~~~~~~~~~~~~~~~~~~ PROGRAM TERMINATED ~~~~~~~~~~~~~~~~~~~~~\n";
    std::cout.flush();
    trace << "Shutting down the engine.\n";
    while (!systems.empty()) {
        ISystem* system = systems.back();
        trace << "Deleting System: " << system->GetName() << ".\n";
        trace.flush();
        // Out of the list first, so nothing finds a system that is being deleted.
        systems.pop_back();
        delete system;
    }
    trace.flush();
}

void Engine::ForgetListener(IListener* listener) {
    for (ISystem* system : systems) system->ForgetListener(listener);
}
