// The two secret scenes through the engine driver, in this process, on their committed scenes,
// maps, archetypes, art and music: the rave room's dancers, lights, spectrum and door, and the
// audio demos' panels, each followed frame by frame against the beat grid and the mix.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "InputScript.h"
#include "SimRun.h"
#include "audio/LevelSound.h"
#include "audio/MusicSource.h"
#include "audio/Spectrum.h"
#include "audio/TempoTools.h"
#include "engine/Engine.h"
#include "graphics/DrawList.h"
#include "graphics/Graphics.h"
#include "music/BehaviorDance.h"
#include "music/BehaviorFigureEight.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentRegistry.h"
#include "objects/ComponentType.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "achievements/AchievementBackend.h"
#include "mixer/Mixer.h"
#include "scenes/SavedData.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"
#include "scenes/SteamworksSystem.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// One decoration after a frame's updates.
struct Piece {
    std::string name;
    float x = 0, y = 0, scaleX = 0, scaleY = 0;
    float baseX = 0, baseY = 0;  // the dance's base scale
    int mode = -1;               // the dance's mode; -1 without one
    float intensity = 0;
    bool figureEight = false;
    float centreX = 0, centreY = 0, radiusX = 0, radiusY = 0;
};

// One quad of the last drawn frame: its centre, size and colour.
struct Quad {
    float x = 0, y = 0, w = 0, h = 0;
    float r = 0, g = 0, b = 0, a = 0;
};

struct SceneFrame {
    std::vector<std::string> scenes;
    bool tempoRunning = false;
    float tempo = 0;
    int beat = 0;
    double progress = 0;
    std::vector<Piece> pieces;
    std::map<std::string, float> loudestBand;  // per spectrum object
    std::map<std::string, float> groupVolume;  // the volume its panel's meter reads
    std::map<std::string, bool> onLevelMusic;  // whether it listens to the level music's group
    bool musicPlaying = false;                 // a layer of the level music has started
    std::vector<std::string> achievements;
    float playerX = 0, playerY = 0;
    int drawnBeat = 0;           // the beat count when the quads below were submitted
    std::vector<Quad> drawn;     // the frame before this one
};

std::vector<SceneFrame>& SceneFrames() {
    static std::vector<SceneFrame> frames;
    return frames;
}

// Stands in for a type neither secret scene uses; updates and draws last of all.
class SceneProbe : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorBestTimeTextColor;
    static constexpr const char* TypeName = "BehaviorBestTimeTextColor";
    SceneProbe() : Component(TypeNumber) {}
    Component* Clone() const override { return new SceneProbe(*this); }
    void Read(const JsonValue&) {}
    void Update(float dt) override {
        Component::Update(dt);
        SceneFrame f;
        if (const SceneSystem* scenes = GetEngine().Get<SceneSystem>()) {
            for (const Scene* scene : scenes->scenes) f.scenes.push_back(scene->name);
        }
        if (const TempoTools* tempo = TempoTools::Instance()) {
            f.tempoRunning = tempo->running, f.tempo = tempo->tempo, f.beat = tempo->beatCount;
            f.progress = tempo->BeatProgress();
        }
        tarn::mix::ChannelGroup* levelGroup = nullptr;
        if (owner && owner->sceneObjects) {
            for (const GameObject* object : *owner->sceneObjects) {
                const auto* t = object->Get<Transform>();
                if (object->name == "Object_Player" && t) f.playerX = t->translation.x, f.playerY = t->translation.y;
                const auto* dance = object->Get<BehaviorDance>();
                const auto* eight = object->Get<BehaviorFigureEight>();
                if (t && (dance || eight)) {
                    Piece p{object->name, t->translation.x, t->translation.y, t->scale.x, t->scale.y};
                    if (dance) {
                        p.mode = dance->mode, p.intensity = dance->intensity;
                        p.baseX = dance->baseScale.x, p.baseY = dance->baseScale.y;
                    }
                    if (eight) {
                        p.figureEight = true, p.centreX = eight->centre.x, p.centreY = eight->centre.y;
                        p.radiusX = eight->radiusX, p.radiusY = eight->radiusY;
                    }
                    f.pieces.push_back(p);
                }
                if (const auto* music = object->Get<LevelSound>()) {
                    levelGroup = music->group.channelGroup;
                    for (const auto& layer : music->musicSources) f.musicPlaying = f.musicPlaying || (layer && layer->currentEntry >= 0);
                }
            }
            for (const GameObject* object : *owner->sceneObjects) {
                if (const auto* spectrum = object->Get<Spectrum>()) {
                    f.onLevelMusic[object->name] = levelGroup && spectrum->sourceGroup == levelGroup;
                    float loudest = 0;
                    for (float v : spectrum->bandValues) loudest = std::max(loudest, v);
                    f.loudestBand[object->name] = loudest;
                    float volume = 0;
                    if (spectrum->sourceGroup) spectrum->sourceGroup->getVolume(&volume);
                    f.groupVolume[object->name] = volume;
                }
            }
        }
        if (auto* steam = GetEngine().Get<SteamworksSystem>()) {
            f.achievements = steam->Backend().Requested();
        }
        if (const Graphics* graphics = GetEngine().Get<Graphics>()) {
            const DrawList& list = graphics->LastDrawList();
            for (size_t i = 0; i + 3 < list.vertices.size(); i += 4) {
                Quad q;
                float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
                for (size_t k = i; k < i + 4; ++k) {
                    minX = std::min(minX, list.vertices[k].x), maxX = std::max(maxX, list.vertices[k].x);
                    minY = std::min(minY, list.vertices[k].y), maxY = std::max(maxY, list.vertices[k].y);
                }
                const DrawList::Vertex& v = list.vertices[i];
                q.x = (minX + maxX) / 2, q.y = (minY + maxY) / 2, q.w = maxX - minX, q.h = maxY - minY;
                q.r = v.r, q.g = v.g, q.b = v.b, q.a = v.a;
                f.drawn.push_back(q);
            }
        }
        f.drawnBeat = drawnBeat;
        // One record per display frame: a frame's later ticks overwrite its earlier ones.
        const long long frame = GetEngine().frames;
        if (frame == recordedFrame && !SceneFrames().empty()) SceneFrames().back() = f;
        else SceneFrames().push_back(f);
        recordedFrame = frame;
    }
    void Draw() override {
        if (const TempoTools* tempo = TempoTools::Instance()) drawnBeat = tempo->beatCount;
    }

private:
    int drawnBeat = 0;
    long long recordedFrame = -1;
};

class SecretScenes : public ::testing::Test {
protected:
    ScopedWorkingFolder folder;
    fs::path source = TARNWICK_SOURCE_DIR;
    std::vector<SceneFrame> frames;

    void SetUp() override {
        // Copies, not links: the game writes some documents back, which must never reach the sources.
        MirrorGameFolder(source, folder.Path() / "home", MirrorFiles::Copies, true);
        WriteDocument("Object_SceneProbe", R"({"Name": "Object_SceneProbe", "BehaviorBestTimeTextColor": {}})");
        for (const char* scene : {"Scene_RaveRoom", "Scene_AudioDemos"}) AddProbe(scene);
        ComponentRegistry::OverrideMaker(SceneProbe::TypeName, &MakeManager<DrawingComponentManager<SceneProbe>>);
    }
    void TearDown() override { ComponentRegistry::ClearOverrides(); }

    // The scene as committed, with the probe as its first object.
    void AddProbe(const std::string& name) {
        const fs::path scene = fs::path("Assets/JSONs/Scenes") / (name + ".json");
        std::string text = ReadWholeFile(scene);
        const std::string objects = "\"Objects\": [";
        const size_t at = text.find(objects);
        ASSERT_NE(at, std::string::npos);
        text.insert(at + objects.size(), R"({"Name": "Object_SceneProbe"},)");
        fs::remove(scene);
        WriteWholeFile(scene, text);
    }

    // Plays the script from `scene` with the mix rendered frame by frame, so the spectra read
    // the music that frame mixed: into a file, or, with a screenshot of the last frame instead,
    // nowhere.
    void Play(const std::string& scene, const std::string& scriptText, int frameCount,
              const std::string& screenshot = "") {
        Options() = GameOptions{};
        SceneFrames().clear();
        std::string error;
        auto script = ParseInputScript(scriptText, error);
        ASSERT_TRUE(script) << error;
        SimOptions options;
        options.scene = scene;
        options.frames = frameCount;
        options.dt = 1.0f / 30.0f;
        options.headless = true;
        if (screenshot.empty()) {
            options.audioOutFile = (folder.Path() / "mix.wav").string();
        } else {
            options.screenshots.push_back({frameCount, screenshot});
        }
        ASSERT_EQ(RunSimulation(options, *script), 0);
        frames = SceneFrames();
        ASSERT_FALSE(frames.empty());
    }
    rapidjson::Document Records() const {
        rapidjson::Document records;
        records.Parse(ReadWholeFile(folder.Path() / "home/Documents/Quorvel/Tarnwick/Stats_Records.json").c_str());
        return records;
    }
};

}  // namespace

namespace {

rapidjson::Document ReadJson(const fs::path& file) {
    rapidjson::Document document;
    document.Parse(ReadWholeFile(file).c_str());
    return document;
}

// The tempo a track's level sound file sets.
float TrackTempo(const fs::path& source, const char* track) {
    const rapidjson::Document document =
        ReadJson(source / "Assets/JSONs/Audio/Tracks" / track / "LevelSound.json");
    return document["LevelSound"]["Tempo"].GetFloat();
}

bool Requested(const SceneFrame& f, const char* id) {
    return std::count(f.achievements.begin(), f.achievements.end(), id) == 1;
}

// Over the plinth with a hop, then on to the door.
const char* const kRaveRoomRun = "5\n35 D\n3 D W\n150 D\n";

TEST_F(SecretScenes, TheMainMenusSecretKeysOpenTheSecretScenes) {
    struct Case {
        const char* key;
        const char* scene;
    };
    const Case cases[] = {{"K", "Scene_AudioDemos"}, {"R", "Scene_RaveRoom"}};
    for (const Case& c : cases) {
        Play("Scene_MainMenu", std::string("10\n1 ") + c.key + "\n20\n", 31);
        if (HasFatalFailure()) return;
        // The menu went at the end of the frame that asked for the scene, before it started.
        EXPECT_EQ(frames.front().scenes, std::vector<std::string>{c.scene}) << c.key;
        EXPECT_EQ(frames.back().scenes, std::vector<std::string>{c.scene}) << c.key;
        EXPECT_EQ(Requested(frames.front(), "ACH_SCENE_RAVE"), std::string(c.scene) == "Scene_RaveRoom") << c.key;
    }
}

TEST_F(SecretScenes, TheRaveRoomDancesToItsTrackAndItsDoorLeadsBackToTheLevelSelect) {
    Play("Scene_RaveRoom", kRaveRoomRun, 200);
    if (HasFatalFailure()) return;
    const SceneFrame& first = frames.front();
    EXPECT_TRUE(Requested(first, "ACH_SCENE_RAVE")) << "asked for once, when the room started";
    EXPECT_TRUE(first.tempoRunning);
    EXPECT_FLOAT_EQ(first.tempo, TrackTempo(source, "Scene_RaveRoom"));

    // Every dancer pulses by the beat's progress along its axes and snaps back on each beat.
    int beats = 0, dancers = 0;
    for (size_t i = 1; i < frames.size(); ++i) {
        const SceneFrame& f = frames[i];
        const bool newBeat = f.beat != frames[i - 1].beat;
        beats += newBeat ? 1 : 0;
        for (size_t j = 0; j < f.pieces.size() && j < frames[i - 1].pieces.size(); ++j) {
            const Piece& p = f.pieces[j];
            if (p.mode < 0) continue;
            dancers += i == 1 ? 1 : 0;
            const float pulse = static_cast<float>(f.progress) * p.intensity;
            const int parity = ((f.beat % 2) + 2) % 2;
            const bool pulsesX = p.mode == BehaviorDance::X || p.mode == BehaviorDance::XY ||
                                 (p.mode == BehaviorDance::Alternate && parity == 1);
            const bool pulsesY = p.mode == BehaviorDance::Y || p.mode == BehaviorDance::XY ||
                                 (p.mode == BehaviorDance::Alternate && parity == 0);
            if (p.mode != BehaviorDance::Alternate || f.beat >= 0) {
                EXPECT_NEAR(p.scaleX / p.baseX - 1, pulsesX ? pulse : 0.0f, 1e-4f) << p.name << " frame " << i;
                EXPECT_NEAR(p.scaleY / p.baseY - 1, pulsesY ? pulse : 0.0f, 1e-4f) << p.name << " frame " << i;
            }
            if (newBeat && f.beat > 0) {
                const Piece& q = frames[i - 1].pieces[j];
                const float now = std::fabs(p.scaleX - p.baseX) + std::fabs(p.scaleY - p.baseY);
                const float before = std::fabs(q.scaleX - q.baseX) + std::fabs(q.scaleY - q.baseY);
                EXPECT_LT(now, before) << p.name << " snaps back on beat " << f.beat;
            }
        }
    }
    EXPECT_GE(beats, 8) << "beats in the run";
    EXPECT_EQ(dancers, 10) << "six dancers, three lights and the star";

    // The lights circle their places in the scene file, within their reach, and cover it.
    const rapidjson::Document scene = ReadJson(source / "Assets/JSONs/Scenes/Scene_RaveRoom.json");
    int lights = 0;
    for (size_t j = 0; j < first.pieces.size(); ++j) {
        const Piece& light = first.pieces[j];
        if (!light.figureEight) continue;
        ++lights;
        bool placed = false;
        for (const auto& entry : scene["Objects"].GetArray()) {
            if (light.name != entry["Name"].GetString() || !entry.HasMember("Translation")) continue;
            placed = placed || (light.centreX == entry["Translation"][0].GetFloat() &&
                                light.centreY == entry["Translation"][1].GetFloat());
        }
        EXPECT_TRUE(placed) << light.name << " circles where the scene put it";
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const SceneFrame& f : frames) {
            if (j >= f.pieces.size()) continue;
            const Piece& p = f.pieces[j];
            ASSERT_LE(std::fabs(p.x - p.centreX), p.radiusX + 0.01f) << p.name;
            ASSERT_LE(std::fabs(p.y - p.centreY), p.radiusY + 0.01f) << p.name;
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        EXPECT_GT(maxX - minX, light.radiusX) << light.name << " swings across";
        EXPECT_GT(maxY - minY, light.radiusY) << light.name << " swings up and down";
    }
    EXPECT_EQ(lights, 3);

    // The spectrum reads the room's music: nothing before its first layer plays, then bars
    // that change with it.
    EXPECT_TRUE(first.onLevelMusic.at("RaveSpectrum"));
    int playing = 0, lit = 0;
    std::vector<float> values;
    for (const SceneFrame& f : frames) {
        const float loudest = f.loudestBand.at("RaveSpectrum");
        if (!f.musicPlaying) {
            EXPECT_EQ(loudest, 0.0f) << "bars before the music";
            continue;
        }
        ++playing;
        lit += loudest > 0 ? 1 : 0;
        if (std::find(values.begin(), values.end(), loudest) == values.end()) values.push_back(loudest);
    }
    EXPECT_GT(playing, 100);
    EXPECT_GE(lit, playing * 9 / 10) << "frames with bars while the music plays";
    EXPECT_GT(values.size(), 50u) << "the bars follow the music";

    // The door finishes the room and goes back to the level select, not to the results, and
    // the run is kept under the room's own name.
    EXPECT_EQ(frames.back().scenes, (std::vector<std::string>{"Scene_RaveRoom", "Scene_LevelSelect"}));
    for (const SceneFrame& f : frames) {
        ASSERT_EQ(std::count(f.scenes.begin(), f.scenes.end(), "Scene_Win"), 0);
        ASSERT_EQ(std::count(f.achievements.begin(), f.achievements.end(), "ACH_PERFECT_ALL"), 0)
            << "the star is out of reach from the floor";
    }
    const rapidjson::Document records = Records();
    ASSERT_TRUE(records.IsObject());
    ASSERT_TRUE(records.HasMember("Scene_RaveRoomTotal"));
    EXPECT_GT(records["Scene_RaveRoomTotal"].GetFloat(), 0.0f);
    EXPECT_FLOAT_EQ(records["Scene_RaveRoomRecord"].GetFloat(), records["Scene_RaveRoomTotal"].GetFloat());
    EXPECT_STREQ(records["LastLevel"].GetString(), "Scene_RaveRoom");
}

// A panel of the audio demos as its archetype places it.
struct Panel {
    std::string name;
    float x = 0, y = 0, w = 0, h = 0;
};

Panel ReadPanel(const fs::path& source, const char* name) {
    const rapidjson::Document document = ReadJson(source / "Assets/JSONs" / (std::string(name) + ".json"));
    const auto& s = document["Spectrum"];
    return {name, s["xPos"].GetFloat(), s["yPos"].GetFloat(), s["xSize"].GetFloat(), s["ySize"].GetFloat()};
}

bool Near(float a, float b) { return std::fabs(a - b) < 0.5f; }

// A magnitude too small to raise a bar on any of the panels.
constexpr float kNoBar = 1e-5f;

TEST_F(SecretScenes, TheAudioDemoPanelsFollowTheBeatTheVolumesAndTheMusic) {
    WriteWholeFile(folder.Path() / "home/Documents/Quorvel/Tarnwick/Stats_Config.json",
                   R"({"Name": "Stats_Config", "Fullscreen": false, "MusicVolume": 0.5})");
    // M mutes the level music halfway through.
    Play("Scene_AudioDemos", "100\n1 M\n99\n", 200);
    if (HasFatalFailure()) return;
    EXPECT_FLOAT_EQ(frames.front().tempo, TrackTempo(source, "Scene_MainMenu"));
    EXPECT_FALSE(Requested(frames.front(), "ACH_SCENE_RAVE"));

    struct Case {
        const char* panel;
        bool onLevelMusic;  // else the top music group
    };
    const Case cases[] = {{"AudioDemoPanelLevel", true}, {"AudioDemoPanelMusic", false}, {"AudioDemoPanelSegments", true}};
    for (const Case& c : cases) {
        const Panel panel = ReadPanel(source, c.panel);
        EXPECT_EQ(frames.front().onLevelMusic.at(c.panel), c.onLevelMusic) << c.panel;
        int litChecked = 0, playing = 0, bars = 0;
        std::vector<int> meters;
        std::vector<int> litSeen;
        for (size_t i = 1; i < frames.size(); ++i) {
            const SceneFrame& f = frames[i];
            // The beat lights: eight in a row at the top right, the one of the beat lit.
            int lit = -1, lights = 0, meter = 0;
            for (const Quad& q : f.drawn) {
                for (int k = 0; k < 8; ++k) {
                    if (!Near(q.x, panel.x + panel.w / 2 - 80 + 10.0f * static_cast<float>(k)) ||
                        !Near(q.y, panel.y - 10 + panel.h / 2))
                        continue;
                    ++lights;
                    if (q.b >= 0.8f) {
                        EXPECT_EQ(lit, -1) << c.panel << " one light at a time, frame " << i;
                        lit = k;
                    }
                }
                // The meter: one thin bar per tenth of the group's volume, along the bottom.
                const bool meterBar = Near(q.w, 3) && Near(q.h, 20) && Near(q.y, panel.y + 18 - panel.h / 2) &&
                                      q.x > panel.x + panel.w / 2 - 130 && q.x < panel.x + panel.w / 2 - 30;
                meter += meterBar ? 1 : 0;
            }
            EXPECT_EQ(lights, 8) << c.panel << " frame " << i;
            if (f.drawnBeat >= 1) {
                EXPECT_EQ(lit, (f.drawnBeat - 1) % 8) << c.panel << " beat " << f.drawnBeat;
                ++litChecked;
                if (std::find(litSeen.begin(), litSeen.end(), lit) == litSeen.end()) litSeen.push_back(lit);
            }
            const float volume = frames[i - 1].groupVolume.at(c.panel);
            EXPECT_EQ(meter, static_cast<int>(std::ceil(volume * 10.0f - 1e-4f))) << c.panel << " volume " << volume;
            meters.push_back(meter);
            // Bars while the music sounds, none soon after it is muted.
            if (f.musicPlaying && i <= 100) {
                ++playing;
                bars += f.loudestBand.at(c.panel) > kNoBar ? 1 : 0;
            }
            if (i > 110) {
                EXPECT_LT(f.loudestBand.at(c.panel), kNoBar) << c.panel << " muted, frame " << i;
            }
        }
        EXPECT_GT(litChecked, 100) << c.panel;
        EXPECT_EQ(litSeen.size(), 8u) << c.panel << " every light of the row in turn";
        // The saved music volume on the music group's meter; the level music's full until muted.
        EXPECT_EQ(meters[90], c.onLevelMusic ? 10 : 5) << c.panel;
        EXPECT_EQ(meters.back(), c.onLevelMusic ? 0 : 5) << c.panel << " after M";
        EXPECT_GT(playing, 50);
        EXPECT_GE(bars, playing * 9 / 10) << c.panel << " bars while the music plays";
    }
}

// A screenshot shows what a player sees at that moment of play, however fast the run went:
// the driver mixes on the game's clock whenever it takes one.
TEST_F(SecretScenes, TheAudioDemoPanelsShowBarsTwoSecondsInOnAScreenshot) {
    const fs::path shot = folder.Path() / "demos.png";
    Play("Scene_AudioDemos", "", 60, shot.string());
    if (HasFatalFailure()) return;
    EXPECT_TRUE(fs::exists(shot));
    ASSERT_TRUE(frames.back().musicPlaying);
    for (const char* panel : {"AudioDemoPanelLevel", "AudioDemoPanelMusic", "AudioDemoPanelSegments"})
        EXPECT_GT(frames.back().loudestBand.at(panel), kNoBar) << panel;
}

// The gold star high over the rave room's left ledge: up the low step, onto the ledge and a
// full jump from it; nothing lower reaches it.
TEST_F(SecretScenes, OnlyAJumpFromTheRaveRoomsLedgeReachesTheStarOfThePerfectAllAchievement) {
    struct Case {
        const char* what;
        const char* script;
        bool unlocked;
        float lowestUnlock;  // the skater's height when it first touched the star
    };
    const std::string toLedge = "5\n12 W\n6 W D\n10\n4 D\n12 D W\n5 D\n";
    const std::string jump = toLedge + "12 D W\n15 D\n", runOff = toLedge + "27 D\n";
    const Case cases[] = {
        {"a jump from the ledge", jump.c_str(), true, 1088.0f},
        {"running off the ledge", runOff.c_str(), false, 0},
        {"jumps from the floor under it", "5\n3 D\n20 D W\n20\n20 W\n20\n", false, 0},
    };
    for (const Case& c : cases) {
        Play("Scene_RaveRoom", c.script, 90);
        if (HasFatalFailure()) return;
        const auto touched = std::find_if(frames.begin(), frames.end(), [](const SceneFrame& f) {
            return std::count(f.achievements.begin(), f.achievements.end(), "ACH_PERFECT_ALL") > 0;
        });
        EXPECT_EQ(touched != frames.end(), c.unlocked) << c.what;
        if (touched != frames.end()) {
            EXPECT_GT(touched->playerY, c.lowestUnlock) << c.what << ": above the ledge when it touched the star";
            EXPECT_EQ(touched->achievements.front(), "ACH_SCENE_RAVE") << "entering the room came first";
        }
    }
}

}  // namespace
