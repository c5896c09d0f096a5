#pragma once
#include <atomic>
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

    // Writes the initialisation lines and calls every system's Init in order.
    void InitSystems();
    // One frame: every Update, the viewport check, every Draw.
    void RunFrame(float dt);
    // Runs frames on the steady clock until running is cleared.
    void Run();
    // The termination banner, then every system deleted from last to first.
    void Shutdown();
    // Tells every system to drop its callbacks for a listener that is going away.
    void ForgetListener(IListener* listener);

private:
    void CheckViewport();
};

Engine& GetEngine();
