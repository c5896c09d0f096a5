#pragma once
// Registers real engine systems for a test and takes them away afterwards, so the process-wide
// engine is empty again for the next test.
#include <gtest/gtest.h>

#include "engine/Engine.h"

class EngineFixture : public ::testing::Test {
protected:
    template <typename T, typename... Args>
    T* AddSystem(Args&&... args) {
        T* system = new T(std::forward<Args>(args)...);
        GetEngine().systems.push_back(system);
        return system;
    }
    void TearDown() override {
        Engine& engine = GetEngine();
        while (!engine.systems.empty()) {
            ISystem* system = engine.systems.back();
            engine.systems.pop_back();
            delete system;
        }
        engine.running = true;
        engine.ResetTicks();
        engine.afterTick = nullptr;
    }
};
