#include "SimRun.h"

#include <fstream>
#include <iostream>
#include <memory>

#include "GameStartup.h"
#include "ScriptedInputDevice.h"
#include "StateDump.h"
#include "engine/Engine.h"
#include "engine/FrameCapture.h"
#include "engine/Input.h"
#include "scenes/SceneSystem.h"

int RunSimulation(const SimOptions& opts, InputScript script) {
    const SimOptions* options = &opts;
    StartUp();
    Engine& engine = GetEngine();
    Input* input = engine.Find<Input>("Input System");
    auto device = std::make_unique<ScriptedInputDevice>(std::move(script));
    ScriptedInputDevice* scripted = device.get();
    if (input) input->SetDevice(std::move(device));

    if (!options->scene.empty()) {
        if (SceneSystem* scenes = engine.Find<SceneSystem>("Scene Manager")) {
            scenes->DiscardScene("Scene_Boot");
            scenes->LoadScene(options->scene);
        }
    }

    int status = 0;
    int frame = 0;
    while (frame < options->frames && engine.running) {
        ++frame;
        if (input) scripted->BeginFrame(*input);
        for (const SimOptions::Screenshot& shot : options->screenshots) {
            if (shot.frame == frame) FrameCapture::Request(shot.file);
        }
        engine.RunFrame(options->dt);
        // Without a system that presents frames, the back buffer is read here.
        if (FrameCapture::HasPending() && !FrameCapture::CapturePending()) status = 1;
    }

    if (!options->dumpFile.empty()) {
        std::ofstream out(options->dumpFile, std::ios::trunc);
        out << DumpEngineState(frame);
        if (!out.good()) {
            std::cerr << "tarnwick-sim: cannot write dump file \"" << options->dumpFile << "\"\n";
            status = 1;
        }
    }
    ShutDown();
    return status;
}
