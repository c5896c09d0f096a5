/*
 * Looks up engine systems for the menu widgets and changes scenes on their behalf. Nothing is
 * cached: each call asks the engine again and falls back to a neutral value when the system is
 * missing. The camera is reached through the input system, so it is lost along with it.
 */
#include "ui/UiServices.h"

#include <filesystem>

#include "engine/Engine.h"
#include "engine/ICameraView.h"
#include "engine/Input.h"
#include "engine/Trace.h"
#include "scenes/JsonDocuments.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

Input* FindInput() { return GetEngine().Get<Input>(); }

SceneSystem* FindScenes() { return GetEngine().Get<SceneSystem>(); }

namespace {
const ICameraView* Camera() {
    const Input* input = FindInput();
    return input ? input->camera : nullptr;
}
}  // namespace

float CameraScaleNow() { return Camera() ? Camera()->CameraScale() : 1.0f; }
float CameraXNow() { return Camera() ? Camera()->CameraX() : 0.0f; }
float CameraYNow() { return Camera() ? Camera()->CameraY() : 0.0f; }

WorldPoint CursorWorld() {
    const Input* input = FindInput();
    return input ? input->CursorToWorld(input->cursorX, input->cursorY) : WorldPoint{};
}

std::string TopSceneName() {
    const SceneSystem* scenes = FindScenes();
    // The back of the list counts even while it is marked for unloading, unlike in BaseSceneName.
    return scenes && !scenes->scenes.empty() ? scenes->scenes.back()->name : std::string();
}

std::string BaseSceneName() {
    const SceneSystem* scenes = FindScenes();
    const Scene* scene = scenes ? scenes->CurrentScene() : nullptr;
    return scene ? scene->name : std::string();
}

bool SceneFileExists(const std::string& name) {
    // A refused name never gets as far as a path or the disk.
    if (!IsSafeDocumentName(name)) return false;
    std::error_code error;
    // With the error code passed, a failed lookup reads as false instead of throwing.
    return std::filesystem::is_regular_file(ResolvePath(name), error);
}

bool CheckSceneFile(const std::string& name, const char* className, const char* operation) {
    if (SceneFileExists(name)) return true;
    TraceError(className, operation, "No scene file for \"" + name + "\"");
    return false;
}

bool GoToScene(const std::string& name, const char* className) {
    SceneSystem* scenes = FindScenes();
    // Both checks come before the unload, so a refused change leaves the current scene running.
    if (!scenes || !CheckSceneFile(name, className, "GoToScene")) return false;
    scenes->UnloadScene(BaseSceneName());
    scenes->LoadScene(name);
    return true;
}

std::string CutTo31(const std::string& text, const char* className, const char* what) {
    // Counted in bytes: 31 pass unchanged, 32 lose the last one.
    if (text.size() <= 31) return text;
    TraceError(className, "Read", std::string(what) + " \"" + text + "\" is longer than 31 characters; cut");
    return text.substr(0, 31);
}
