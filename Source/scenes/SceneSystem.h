#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ISystem.h"
#include "engine/JsonRead.h"
#include "engine/Vector.h"
#include "scenes/LevelList.h"
#include "scenes/ReplayRecorder.h"

class GameObject;
class GameObjectManager;
class Scene;

// Minutes, seconds, milliseconds.
struct ParTime {
    float minutes = 0.0f;
    float seconds = 0.0f;
    float milliseconds = 0.0f;
};
using ParTimes = std::array<ParTime, 3>;

// Loads, stacks, runs, pauses and unloads scenes by name. Subsystems above this one add their
// part of loading, starting and pausing through the step lists below, so that this layer does
// not depend on them.
class SceneSystem : public ISystem {
public:
    using LoadStep = std::function<void(SceneSystem&, Scene&, const JsonValue& document)>;
    using SceneStep = std::function<void(SceneSystem&, Scene&)>;
    using ParTimesReceiver = std::function<void(GameObject&, const ParTimes&)>;

    std::vector<Scene*> scenes;
    // Counts scenes loaded and destroyed by every scene system of the process, so what is read
    // once per scene change can tell; a later scene system (a second start in one process)
    // goes on counting rather than repeat a count a reading was kept for.
    static inline int sceneChanges = 0;
    std::map<std::string, ParTimes> parTimeCache;
    Vec2 levelSize;
    float savedCameraScale = 1.0f;
    // Filled by gameplay; the scene system itself knows scenes, not levels.
    LevelList levels;

    // Run in order after a scene's objects exist (graphics settings, then the tile map).
    std::vector<LoadStep> loadSteps;
    // Run when a scene starts, after its components' Init.
    std::vector<SceneStep> startSteps;
    // Run for the scene being paused, and for every scene on resume.
    std::vector<SceneStep> pauseSteps;
    std::vector<SceneStep> resumeSteps;
    // Run for every started scene, paused or not, after every scene's update of a tick.
    std::vector<SceneStep> tickEndSteps;
    // Hands an object entry's "ParTimes" to the object's level statistics.
    ParTimesReceiver giveParTimes;

    explicit SceneSystem(GameObjectManager* objects = nullptr);
    ~SceneSystem() override;
    std::string_view GetName() const override { return "Scene Manager"; }
    void Init() override;
    void Update(float dt) override;
    void Draw() override;

    void LoadScene(const std::string& name);
    void UnloadScene(const std::string& name);
    void ReloadScene(const std::string& name);
    void PauseScene(const std::string& name);
    void ResumeScenes();
    bool IsSceneActive(const std::string& name) const;
    // False for a component of a paused scene (unless it asks to hear keys while paused).
    bool HearsKeys(const IListener& listener) const;
    GameObject* SpawnObject(const std::string& sceneName, const std::string& objectName);
    // The first scene with that name, marked for unloading or not; null when none.
    Scene* FindScene(const std::string& name) const;
    // The first scene not marked for unloading: the current scene.
    Scene* CurrentScene() const;

    // Destroys a scene at once; only for start-up code that runs outside any update.
    void DiscardScene(const std::string& name);

    ParTimes GetParTimes(const std::string& sceneName);
    ParTime GetFirstParTime(const std::string& sceneName);

    // Creates an object of archetype `name` in `scene` and appends it (not initialised).
    GameObject* CreateObjectIn(Scene& scene, const std::string& name);

    // The input of the level being played, written as a replay when it is finished.
    ReplayRecorder replays;
    // A kept run is being watched: nothing is recorded and no ghost races.
    bool watching = false;
    // Plays `replay` (one that read as Ok) in its level with its ticks as the input; any key or
    // button, or the run's end, goes back to `returnScene`. False when it cannot start.
    bool StartWatching(Replay replay, const std::string& returnScene);
    // Back to the player's input and the scene the watching began from.
    void StopWatching();

private:
    void StartScene(Scene& scene);
    void PurgeDestroyed(Scene& scene);
    void DestroyScene(Scene* scene);
    GameObjectManager* objectManager;
    std::string watchReturn;
    Replay watchPending;  // started at the end of the tick, so its level starts on the next
    std::vector<GameObject*> purgeWalk;     // scratch of PurgeDestroyed
    std::vector<GameObject*> purgeRemoved;
};
