#include "SimRun.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "GameStartup.h"
#include "WindowReplayInputDevice.h"
#include "SceneCycle.h"
#include "ScriptedInputDevice.h"
#include "StateDump.h"
#include "WavWriter.h"
#include "audio/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/RandomSource.h"
#include "engine/SaveFolder.h"
#include "engine/Window.h"
#include "graphics/FrameCapture.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/Physics.h"
#include "scenes/JsonDocuments.h"
#include "scenes/Replay.h"
#include "scenes/SavedData.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"
#include "ui/UiServices.h"
#if defined(TARNWICK_INSPECTOR)
#include "engine/IDebugOverlay.h"
#include "inspector/InspectorWindow.h"
#endif

namespace {

// Saves with values that change every time, so an interrupted save can be told from a whole one.
void RepeatSaves(int count) {
    std::cout << "saving" << std::endl;
    for (int i = 0; i < count; ++i) {
        Options().motion = i % 2 == 0;
        Options().flashing = i % 3 == 0;
        SaveSettings();
        SaveRecord(10.0f + 0.25f * static_cast<float>(i), 30.0f + static_cast<float>(i), "Scene_Tutorial");
    }
}

// "frame x y vx vy" of the first object of that name in any scene.
// A float as it is written to the track: its value, or the eight hexadecimal digits of its bits.
std::string TrackNumber(float value, bool bits) {
    if (!bits) {
        std::ostringstream text;
        text << value;
        return text.str();
    }
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(std::bit_cast<uint32_t>(value)));
    return digits;
}

void TrackLine(std::ostream& out, int frame, const std::string& name, bool bits) {
    out << frame;
    SceneSystem* scenes = GetEngine().Get<SceneSystem>();
    GameObject* object = nullptr;
    for (size_t i = 0; scenes && !object && i < scenes->scenes.size(); ++i) object = scenes->scenes[i]->FindObject(name);
    const Transform* transform = object ? object->Get<Transform>() : nullptr;
    if (!transform) {
        out << " -\n";
        return;
    }
    out << ' ' << TrackNumber(transform->translation.x, bits) << ' ' << TrackNumber(transform->translation.y, bits);
    const Physics* physics = object->Get<Physics>();
    out << ' ' << TrackNumber(physics ? physics->velocity.x : 0.0f, bits) << ' '
        << TrackNumber(physics ? physics->velocity.y : 0.0f, bits);
    out << '\n';
}

// Appends up to `count` rendered audio frames from the front of `pending` to the file.
bool WriteDue(WavWriter& out, std::vector<float>& pending, long long count, long long& written) {
    const long long have = static_cast<long long>(pending.size() / 2);
    const long long frames = std::min(std::max(count, 0LL), have);
    if (frames == 0) return true;
    const bool ok = out.Append(pending.data(), static_cast<int>(frames));
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(frames * 2));
    written += frames;
    return ok;
}

}  // namespace

int RunSimulation(const SimOptions& opts, InputScript script) {
    const SimOptions* options = &opts;
    std::unique_ptr<WavWriter> audioOut;
    if (!options->audioOutFile.empty()) {
        audioOut = std::make_unique<WavWriter>(options->audioOutFile);
        if (!audioOut->IsOpen()) {
            std::cerr << "tarnwick-sim: cannot write audio file \"" << options->audioOutFile << "\"\n";
            return 1;
        }
    }
    // The mix is rendered here after each tick, on the game's clock, so a run is the same to the
    // sample, and a screenshot shows the spectra and meters as they are at that moment of play
    // rather than as far as a device has played in however little time the run took.
    const bool mixOnGameClock = audioOut || !options->screenshots.empty();
    AudioSystem::SetManualOutput(mixOnGameClock);
    std::ofstream track;
    if (!options->trackFile.empty()) {
        track.open(options->trackFile, std::ios::out | std::ios::trunc | std::ios::binary);
        if (!track.is_open()) {
            std::cerr << "tarnwick-sim: cannot write track file \"" << options->trackFile << "\"\n";
            return 1;
        }
    }
    if (options->seed) {
        for (int purpose = 0; purpose < static_cast<int>(RandomSource::Purpose::Count); ++purpose)
            RandomSource::For(static_cast<RandomSource::Purpose>(purpose)).Seed(*options->seed + static_cast<unsigned>(purpose));
    }
    // Nobody is there to click away a message box about another copy.
    TellInMessageBox(false);
    if (!StartUp()) {
        ShutDown();
        return 1;
    }
    Engine& engine = GetEngine();
    // The run goes on (its dump and screenshots help to see why), but it did not work.
    Graphics* graphics = engine.Get<Graphics>();
    const bool noProgram = !graphics || !graphics->programBuilt;
    if (noProgram) std::cerr << "tarnwick-sim: no shader program could be built" << std::endl;
    // Other windows on the same display may take the focus; a scripted run does not care.
    if (Window* window = engine.Get<Window>()) {
        window->AssumeFocused(true);
        // A scripted run plays its frames as fast as it can; the ticks are the same anyway.
        window->neverWait = true;
        window->SetVSync(window->VSync());
    }
    if (graphics) graphics->headless = options->headless;
    // The option itself stays as saved (the options screen shows and saves it); only the
    // camera of this run keeps to the plain one unless asked.
    if (graphics) graphics->cameraLeadAllowed = options->cameraLead;
    Input* input = engine.Get<Input>();
    auto device = std::make_unique<ScriptedInputDevice>(std::move(script));
    ScriptedInputDevice* scripted = device.get();
    scripted->looping = options->inputLoop;
    SimOptions replayOptions;
    if (!options->replayFile.empty()) {
        Replay replay;
        if (replay.Read(options->replayFile) != Replay::Status::Ok) {
            std::cerr << "tarnwick-sim: cannot play the replay \"" << options->replayFile << "\" (see the trace log)\n";
            ShutDown();
            return 1;
        }
        // The replay plays in its own level, from its first tick to its last and one more
        // second, unless told how many frames to run.
        replayOptions = *options;
        replayOptions.scene = replay.level;
        if (!options->framesGiven) {
            const double seconds = static_cast<double>(replay.ticks.size() + 60) * static_cast<double>(Engine::TickSeconds);
            replayOptions.frames = static_cast<int>(std::ceil(seconds / static_cast<double>(options->dt)));
        }
        options = &replayOptions;
        // With the camera the run was played with: the cursor's aim depends on it.
        if (graphics) graphics->HoldLead(replay.viewLeads);
        if (input) input->SetDevice(std::make_unique<WindowReplayInputDevice>(std::move(replay)));
    } else if (input) {
        input->SetDevice(std::move(device));
    }

    // Loading a scene that has no file would write an empty one into the game's folder.
    if (!options->scene.empty() && !SceneFileExists(options->scene)) {
        std::cerr << "tarnwick-sim: no scene file for \"" << options->scene << "\"\n";
        ShutDown();
        return 1;
    }
    for (const SimOptions::Load& load : options->loads) {
        if (!SceneFileExists(load.scene)) {
            std::cerr << "tarnwick-sim: no scene file for \"" << load.scene << "\"\n";
            ShutDown();
            return 1;
        }
    }
    if (!options->scene.empty()) {
        if (SceneSystem* scenes = engine.Get<SceneSystem>()) {
            scenes->DiscardScene("Scene_Boot");
            scenes->LoadScene(options->scene);
        }
    }

#if defined(TARNWICK_INSPECTOR)
    std::unique_ptr<InspectorWindow> inspector;
    if (options->inspector != SimOptions::Inspector::None) {
        Window* window = engine.Get<Window>();
        inspector = std::make_unique<InspectorWindow>(window ? window->handle : nullptr);
        inspector->open = options->inspector == SimOptions::Inspector::Open;
        if (!options->inspectObject.empty()) inspector->Select(options->inspectObject);
        IDebugOverlay::Install(inspector.get());
    }
#endif
    if (options->saveRepeat > 0) RepeatSaves(options->saveRepeat);

    AudioSystem* audio = engine.Get<AudioSystem>();
    // The mix is rendered tick by tick, so a sound starts on the same sample whatever the display
    // step; the file still gets the display's time, as before: round(dt x 48000) frames a frame
    // for a fixed step, the summed steps to the nearest sample for a sequence.
    std::vector<float> mix;
    std::vector<float> pending;  // rendered, not yet due
    const int tickFrames = static_cast<int>(std::lround(static_cast<double>(Engine::TickSeconds) * 48000.0));
    if (mixOnGameClock) {
        engine.afterTick = [&] {
            mix.assign(static_cast<size_t>(tickFrames) * 2, 0.0f);
            // Without a working mixer the file still gets its frames, silent.
            if (audio) audio->Render(mix.data(), tickFrames);
            if (audioOut) pending.insert(pending.end(), mix.begin(), mix.end());
        };
    }
    double elapsed = 0.0;     // the steps so far
    long long due = 0;        // audio frames the file should hold so far
    long long written = 0;    // audio frames written so far

    int status = noProgram ? 1 : 0;
    std::unique_ptr<SceneCycle> cycle;
    SceneSystem* sceneSystem = engine.Get<SceneSystem>();
    if (options->cycleSeconds > 0.0f && sceneSystem) {
        const int perScene = static_cast<int>(std::lround(static_cast<double>(options->cycleSeconds) / options->dt));
        cycle = std::make_unique<SceneCycle>(SceneCycle::SceneFiles("Assets/JSONs/Scenes"), perScene,
                                             options->cycleLogFile);
        if (!cycle->LogOpen()) {
            std::cerr << "tarnwick-sim: cannot write cycle log \"" << options->cycleLogFile << "\"\n";
            status = 1;
        }
        if (cycle->Empty()) std::cerr << "tarnwick-sim: no scene files to cycle\n";
    }
    int frame = 0;
    while (frame < options->frames && engine.running) {
        ++frame;
        if (cycle) cycle->BeforeFrame(frame, *sceneSystem, input, *scripted);
        scripted->BeginFrame();
        for (const SimOptions::Load& load : options->loads) {
            SceneSystem* scenes = engine.Get<SceneSystem>();
            if (load.frame == frame && scenes) scenes->LoadScene(load.scene);
        }
        for (const SimOptions::Screenshot& shot : options->screenshots) {
            if (shot.frame == frame) FrameCapture::Request(shot.file);
        }
        const float dt = FrameStep(*options, frame);
        engine.RunFrame(dt);
        if (cycle) cycle->AfterFrame(frame);
        // Without a system that presents frames, the back buffer is read here.
        if (FrameCapture::HasPending() && !FrameCapture::CapturePending()) status = 1;
        if (track.is_open()) TrackLine(track, frame, options->trackObject, options->trackBits);
        if (audioOut) {
            elapsed += static_cast<double>(dt);
            due = options->dtSequence.empty() ? due + std::lround(static_cast<double>(dt) * 48000.0)
                                              : std::llround(elapsed * 48000.0);
            if (!WriteDue(*audioOut, pending, due - written, written)) status = 1;
        }
    }
    if (audioOut) {
        // The simulation trails the display by less than a tick; the rest of the due time is
        // mixed without a tick, so the file has the display's length.
        const long long missing = due - written - static_cast<long long>(pending.size() / 2);
        if (missing > 0) {
            mix.assign(static_cast<size_t>(missing) * 2, 0.0f);
            if (audio) audio->Render(mix.data(), static_cast<int>(missing));
            pending.insert(pending.end(), mix.begin(), mix.end());
        }
        if (!WriteDue(*audioOut, pending, due - written, written)) status = 1;
    }
    engine.afterTick = nullptr;
    audioOut.reset();

    if (!options->recordFile.empty() || !options->replayFile.empty()) {
        const Replay* done = sceneSystem ? &sceneSystem->replays.LastFinished() : nullptr;
        if (!done || done->ticks.empty()) {
            std::cerr << "tarnwick-sim: no level was finished\n";
            status = 1;
        } else {
            if (!options->replayFile.empty())
                std::cout << "finish " << done->level << " " << done->finishTime << " s, tick " << done->ticks.size()
                          << std::endl;
            if (!options->recordFile.empty() && !WriteFileWhole(options->recordFile, done->Encode())) {
                std::cerr << "tarnwick-sim: cannot write replay \"" << options->recordFile << "\"\n";
                status = 1;
            }
        }
    }

    if (!options->dumpFile.empty()) {
        std::ofstream out(options->dumpFile, std::ios::out | std::ios::trunc | std::ios::binary);
        out << DumpEngineState(frame);
        if (!out.good()) {
            std::cerr << "tarnwick-sim: cannot write dump file \"" << options->dumpFile << "\"\n";
            status = 1;
        }
    }
#if defined(TARNWICK_INSPECTOR)
    // ImGui lets go of its GL objects while the window's context still exists.
    IDebugOverlay::Install(nullptr);
    inspector.reset();
#endif
    ShutDown();
    return status;
}
