#pragma once
// The few engine lookups every menu widget makes, and the scene changes they share.
#include <string>

class ICameraView;
class Input;
class Scene;
class SceneSystem;
struct WorldPoint;

Input* FindInput();
SceneSystem* FindScenes();

// The camera as the input system sees it; scale 1 at the origin when there is none.
float CameraScaleNow();
float CameraXNow();
float CameraYNow();

// The cursor in world coordinates; the origin without an input system.
WorldPoint CursorWorld();

// The last scene of the list (the most recently loaded), and the first one not marked for
// unloading; the empty name when there is none.
std::string TopSceneName();
std::string BaseSceneName();

// Whether the scene file of `name` exists. Loading a missing scene would create an empty file
// and leave the player on a blank screen, so scene changes check first.
bool SceneFileExists(const std::string& name);
// The same check with a trace line for `className`/`operation` when the file is missing.
bool CheckSceneFile(const std::string& name, const char* className, const char* operation);

// Unloads the current scene (the first not marked for unloading) and loads `name`; nothing
// but a trace line when `name` has no scene file.
bool GoToScene(const std::string& name, const char* className);

// Cuts `text` to at most 31 characters (the widgets' 32-character buffers), with a trace line.
std::string CutTo31(const std::string& text, const char* className, const char* what);
