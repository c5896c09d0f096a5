#pragma once
// Registers real engine systems for a test and takes them away afterwards, so the process-wide
// engine is empty again for the next test.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Engine.h"

// Lends the process-wide engine a system the test built itself (on its stack), so the code that
// finds systems by type (`GetEngine().Get<SceneSystem>()`) finds it; taken back when this goes.
class LentSystem {
public:
    explicit LentSystem(ISystem& system) : system(system) { GetEngine().systems.push_back(&system); }
    ~LentSystem() { std::erase(GetEngine().systems, &system); }
    LentSystem(const LentSystem&) = delete;
    LentSystem& operator=(const LentSystem&) = delete;

private:
    ISystem& system;
};

class EngineFixture : public ::testing::Test {
protected:
    template <typename T, typename... Args>
    T* AddSystem(Args&&... args) {
        T* system = new T(std::forward<Args>(args)...);
        GetEngine().systems.push_back(system);
        return system;
    }
    // A system the test owns itself, found by type like the others until the test ends.
    void Lend(ISystem& system) {
        GetEngine().systems.push_back(&system);
        lent.push_back(&system);
    }
    void TearDown() override {
        Engine& engine = GetEngine();
        for (ISystem* system : lent) std::erase(engine.systems, system);
        lent.clear();
        while (!engine.systems.empty()) {
            ISystem* system = engine.systems.back();
            engine.systems.pop_back();
            delete system;
        }
        engine.running = true;
        engine.ResetTicks();
        engine.afterTick = nullptr;
    }

private:
    std::vector<ISystem*> lent;
};
