/*
 * Steps through a list of scenes, giving each the same number of frames, and writes one line of
 * measurements after each full pass. The switch and the round end are both worked out from the
 * frame number, while the current index moves one step per switch, so frames must be passed
 * without gaps, counting from 1. BeforeFrame goes before the engine runs the frame and AfterFrame
 * once it has run, where EndRound reads the counts and the trace log's size.
 */
#include "SceneCycle.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "ScriptedInputDevice.h"
#include "engine/Engine.h"
#include "engine/Trace.h"
#include "graphics/Graphics.h"
#include "graphics/SpineData.h"
#include "objects/GameObjectManager.h"
#include "os/OsPaths.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

std::vector<std::string> SceneCycle::SceneFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // The directory order is unspecified, hence the sort below; a folder that cannot be opened
    // gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path& path = entry.path();
        const std::string stem = path.stem().string();
        if (path.extension() == ".json" && stem.rfind("Scene_", 0) == 0) names.push_back(stem);
    }
    std::sort(names.begin(), names.end());
    return names;
}

SceneCycle::SceneCycle(std::vector<std::string> scenes, int framesPerScene, const std::string& logFile)
    : scenes(std::move(scenes)), framesPerScene(std::max(framesPerScene, 1)), logFile(logFile) {
    if (!logFile.empty()) log.open(logFile, std::ios::trunc);
}

void SceneCycle::BeforeFrame(int frame, SceneSystem& sceneSystem, Input* input, ScriptedInputDevice& device) {
    // With 60 frames per scene this passes at frames 1, 61, 121 and so on.
    if (scenes.empty() || (frame - 1) % framesPerScene != 0) return;
    // Frame 1 plays index 0, so the index moves only from the second switch on and wraps after the
    // last scene.
    if (frame > 1) current = (current + 1) % scenes.size();
    // Everything loaded goes at the end of this frame's update, as a menu button would do it.
    for (Scene* scene : sceneSystem.scenes) scene->unloadRequested = true;
    sceneSystem.LoadScene(scenes[current]);
    // Restart also releases what the script held, so no key stays down into the new scene.
    if (input) device.Restart();
}

void SceneCycle::AfterFrame(int frame) {
    const int roundFrames = framesPerScene * static_cast<int>(scenes.size());
    // An empty list makes roundFrames 0, which must not reach the modulo. Three scenes of 60
    // frames end a round at 180, 360 and so on.
    if (roundFrames > 0 && frame % roundFrames == 0) EndRound(frame);
}

void SceneCycle::EndRound(int frame) {
    ++rounds;
    // Rounds are counted even without a log, since Rounds() reports them.
    if (!log.is_open()) return;
    // Buffered trace lines have to be in the file before its size is read.
    TraceLog().flush();
    std::error_code error;
    const auto traceBytes = std::filesystem::file_size("Logs/Trace/Trace.log", error);
    const GameObjectManager* objects = GetEngine().Get<GameObjectManager>();
    const Graphics* graphics = GetEngine().Get<Graphics>();
    // The size call returns the largest value of its type on failure, so an error is written as 0.
    log << "{\"round\": " << rounds << ", \"frame\": " << frame << ", \"rssKiB\": " << ResidentKiB()
        << ", \"liveRecords\": " << (objects ? objects->allObjects.size() : 0)
        << ", \"traceBytes\": " << (error ? 0 : traceBytes)
        << ", \"templates\": " << (objects ? objects->templates.size() : 0)
        << ", \"textures\": " << (graphics ? graphics->TextureCount() : 0)
        << ", \"skeletons\": " << SpineData::Cache().size() << "}\n";
    // Flushed per round, so finished rounds are in the file even if a long run is cut short.
    log.flush();
}

long SceneCycle::ResidentKiB() { return tarn::os::ResidentMemoryKiB(); }
