#pragma once
#include <fstream>
#include <string>
#include <vector>

class Input;
class SceneSystem;
class ScriptedInputDevice;

// The driver's long run: every scene file of the game in turn, each for a fixed number of
// frames, the input script starting again in each. A round is one pass over all of them; at the
// end of each round one JSON line goes to the cycle log (when one is given):
//   {"round": 1, "frame": 3600, "rssKiB": 123456, "liveRecords": 42, "traceBytes": 2048,
//    "templates": 180, "textures": 64, "skeletons": 9}
// traceBytes is the trace log's size then, so a reader can tell which lines each round wrote;
// the last three count what the long-lived caches hold (archetype templates, texture names,
// loaded skeletons), so a round that adds to one of them names the cache that grows.
class SceneCycle {
public:
    // The scene names of every "Scene_*.json" under `folder`, in name order.
    static std::vector<std::string> SceneFiles(const std::string& folder);

    SceneCycle(std::vector<std::string> scenes, int framesPerScene, const std::string& logFile);
    bool LogOpen() const { return logFile.empty() || log.is_open(); }
    bool Empty() const { return scenes.empty(); }

    // Call before frame `frame` (counting from 1) runs: loads the first scene before frame 1 and
    // switches to the next scene when the current one has had its frames.
    void BeforeFrame(int frame, SceneSystem& sceneSystem, Input* input, ScriptedInputDevice& device);
    // Call after frame `frame` ran: the frame that ends a round writes its log line.
    void AfterFrame(int frame);

    int Rounds() const { return rounds; }

    // Resident memory of this process in KiB, 0 when it cannot be read.
    static long ResidentKiB();

private:
    void EndRound(int frame);
    std::vector<std::string> scenes;
    int framesPerScene;
    size_t current = 0;
    int rounds = 0;
    std::string logFile;
    std::ofstream log;
};
