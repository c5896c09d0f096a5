/*
 * Brings the game up, lets it be stopped from outside and takes it down again. StartUp makes the
 * save folder, registers the systems in a fixed order, initialises them once all exist and then
 * applies the settings; ShutDown undoes this from the other end and also serves a start that
 * failed halfway. Stop requests only clear the engine's running flag, through a pointer that
 * InstallStopSignals must set first, so the frame loop ends and the normal shutdown follows.
 * UseGameFolder belongs before all of this, because the game's files are looked up from the
 * working folder.
 */
#include "GameStartup.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "audio/AudioSystem.h"
#include "audio/Maestro.h"
#include "audio/TempoTools.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/SaveFolder.h"
#include "engine/Trace.h"
#include "engine/Window.h"
#include "audio/AudioSceneSteps.h"
#include "gameplay/GameplaySceneSteps.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsSceneSteps.h"
#include "graphics/StripSceneSteps.h"
#include "graphics/TileObjects.h"
#include "music/MusicSceneSteps.h"
#include "objects/GameObjectManager.h"
#include "os/OsPaths.h"
#include "particles/ParticleSystem.h"
#include "physics/RaycastSceneSteps.h"
#include "physics/TileMapSceneSteps.h"
#include "scenes/JsonDocuments.h"
#include "scenes/SavedData.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"
#include "scenes/SteamworksSystem.h"
#include "ui/CursorSceneSteps.h"
#include "ui/UiSceneSteps.h"

namespace {

// File-wide because a signal handler is given nothing but the signal's number. Null until
// InstallStopSignals points it at the engine's flag.
std::atomic<bool>* runningFlag = nullptr;

// A handler may interrupt any code, so it does no more than store to an atomic. Saving and
// deleting are left to the ordinary code after the frame loop.
extern "C" void StopOnSignal(int) {
    if (runningFlag) runningFlag->store(false);
}

// The same request without the signal number, in the form OnConsoleStop takes.
void StopFromConsole() {
    if (runningFlag) runningFlag->store(false);
}

// Both folders must be there, so a folder that merely has an Assets directory does not count. The
// error_code forms turn an unreadable or missing path into false instead of an exception.
bool HoldsGameFiles(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder / "Assets" / "JSONs", error) &&
           std::filesystem::is_directory(folder / "Source" / "Shaders", error);
}

}  // namespace

bool RegisterGameSystems() {
    Engine& engine = GetEngine();
    // The preloaded art decodes on worker threads while the window, the audio device and the
    // first scene start.
    std::unique_ptr<ImagePreloader> preloading = Graphics::StartPreloading();
    // Each constructor may look up the systems registered before it.
    auto* window = new Window();
    // Added before the handle is checked, so the engine already holds the window when this returns
    // false, and ShutDown disposes of it.
    engine.AddSystem(window);
    if (!window->handle) {
        const char* message =
            "Tarnwick cannot start: no window could be opened. Is a display available (DISPLAY or WAYLAND_DISPLAY)?";
        std::cerr << message << std::endl;
        TraceError("Window", "Create", message);
        return false;
    }
    engine.AddSystem(new EventSystem());
    engine.AddSystem(new Input());
    engine.AddSystem(new Clock());
    engine.AddSystem(new AudioSystem());
    engine.AddSystem(new TempoTools());
    engine.AddSystem(new Maestro());
    engine.AddSystem(new ParticleSystem());
    engine.AddSystem(new GameObjectManager(LoadDocument));
    engine.AddSystem(new SceneSystem());
    engine.AddSystem(new SteamworksSystem());
    // Takes over the preloader started at the top; the local pointer is empty from here on.
    engine.AddSystem(new Graphics(std::move(preloading)));
    if (SceneSystem* scenes = engine.Get<SceneSystem>()) {
        // This puts its step at the front of the start steps, not at the end, so moving the call
        // down the list would still place it ahead of the steps registered before it.
        RegisterAudioSceneSteps(*scenes);
        RegisterGraphicsSceneSteps(*scenes);
        RegisterTileMapSceneSteps(*scenes, GraphicsTileArt());
        RegisterStripSceneSteps(*scenes);
        RegisterRaycastSceneSteps(*scenes);
        RegisterMusicSceneSteps(*scenes);
        RegisterGameplaySceneSteps(*scenes);
        RegisterCursorSceneSteps(*scenes);
        RegisterUiSceneSteps(*scenes);
    }
    return true;
}

bool StartUp() {
    MakeSaveFolder();
    if (!RegisterGameSystems()) return false;
    // Separate from registration so that a system's Init can find systems registered after it,
    // which its constructor cannot.
    GetEngine().InitSystems();
    // A first run (no saved "Fullscreen") starts fullscreen.
    if (!LoadSettings()) {
        Window* window = GetEngine().Get<Window>();
        // The call flips the mode, so without the test a window that is already fullscreen would
        // be switched back.
        if (window && !window->IsFullscreen()) window->ToggleFullscreen();
    }
    return true;
}

void ShutDown() {
    GetEngine().Shutdown();
    // The systems saved what they keep while deleting; the folder is free for the next copy.
    ReleaseSaveFolder();
}

void InstallStopSignals() {
    // Set before the handlers are installed, so a signal arriving straight afterwards finds the
    // flag.
    runningFlag = &GetEngine().running;
    std::signal(SIGINT, StopOnSignal);
    std::signal(SIGTERM, StopOnSignal);
    tarn::os::OnConsoleStop(StopFromConsole);
    tarn::os::UseBinaryStandardStreams();
}

void UseGameFolder() {
    std::error_code error;
    // The working folder wins even when the executable's folder holds the files as well. If
    // neither does, the working folder stays as it is.
    if (HoldsGameFiles(std::filesystem::current_path(error))) return;
    const std::filesystem::path beside = tarn::os::PathFromUtf8(tarn::os::ExecutablePath()).parent_path();
    if (!beside.empty() && HoldsGameFiles(beside)) std::filesystem::current_path(beside, error);
}

bool RunUntilSceneShown(const std::string& scene, double seconds) {
    using SteadyClock = std::chrono::steady_clock;
    Engine& engine = GetEngine();
    SceneSystem* scenes = engine.Get<SceneSystem>();
    const auto start = SteadyClock::now();
    auto previous = start;
    int framesShown = 0;
    while (engine.running && framesShown < 10) {
        const auto now = SteadyClock::now();
        // Tested before each frame, so the limit can be overrun by the length of one frame.
        if (std::chrono::duration<double>(now - start).count() > seconds) return false;
        engine.RunFrame(std::chrono::duration<float>(now - previous).count());
        previous = now;
        bool shown = false;
        for (const Scene* s : scenes ? scenes->scenes : std::vector<Scene*>{})
            shown = shown || (s->name == scene && s->initialised);
        // The ten frames must be consecutive: a scene seen for nine frames and then gone starts
        // again from 0.
        framesShown = shown ? framesShown + 1 : 0;
    }
    // The loop also ends when the engine is stopped. That counts as success only if the tenth
    // frame had already been reached.
    return framesShown >= 10;
}
