#include "GameStartup.h"

#include <csignal>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/SaveFolder.h"
#include "engine/Window.h"

namespace {

std::atomic<bool>* runningFlag = nullptr;

extern "C" void StopOnSignal(int) {
    if (runningFlag) runningFlag->store(false);
}

}  // namespace

void RegisterGameSystems() {
    Engine& engine = GetEngine();
    // Each constructor may look up the systems registered before it.
    engine.AddSystem(new Window());
    engine.AddSystem(new EventSystem());
    engine.AddSystem(new Input());
    engine.AddSystem(new Clock());
}

void StartUp() {
    MakeSaveFolder();
    RegisterGameSystems();
    GetEngine().InitSystems();
}

void ShutDown() { GetEngine().Shutdown(); }

void InstallStopSignals() {
    runningFlag = &GetEngine().running;
    std::signal(SIGINT, StopOnSignal);
    std::signal(SIGTERM, StopOnSignal);
}
