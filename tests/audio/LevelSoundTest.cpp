// Level sound and music sources: cues from progress, entries on the beat, the speed-driven
// filters and fader, the pause filter, and bad files.
#include <gtest/gtest.h>

#include "audio/MusicTestWorld.h"
#include "engine/Events.h"
#include "mixer/Mixer.h"
#include "music/BehaviorMusicPlayer.h"
#include "music/MusicSceneSteps.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

namespace {

using musictest::MusicTest;

double Rms(const std::vector<float>& x) {
    double sum = 0.0;
    for (float v : x) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(x.size()));
}

TEST_F(MusicTest, ProgressJumpingFrom0To20QueuesTriggers10And20OnePerPhraseInSourceThenCueOrder) {
    // A cue reads as trigger, phrase length, beat offset. The triggers are out of order on
    // purpose: the expected entries follow the order in the file, so 20 comes before 10.
    WriteWholeFile("Assets/a.json", R"({"TDO": [[20, 4, 1], [30, 4, 0], [10, 4, 2], [0, 4, 3]]})");
    WriteWholeFile("Assets/b.json", R"({"TDO": [[10, 2, 0]]})");
    WriteWholeFile("Assets/answer.json", R"({"Stinger": true, "TDO": [[10, 16, 0]]})");
    LevelSound* level = Level(R"({"Tempo": 120, "Music Sources": ["Assets/a.json", "Assets/b.json", "Assets/answer.json"]})");
    auto* stats = Add(Object("Object_LevelStats"), new musictest::FakeStats());
    level->Init();
    Frame(level);  // trigger 0 is queued in the first update; the stinger waits for a delivery
    ASSERT_EQ(maestro->queue.size(), 1u);
    EXPECT_EQ(maestro->queue[0].beatOffset, 3);
    // Stands for the Maestro firing the cue. An empty queue is what lets the next layer in.
    maestro->queue.clear();
    // One jump passes triggers 10 and 20 together, while 30 stays out of reach.
    stats->progress = 20;
    Frame(level);
    // The stinger answers at once, on the next beat; the layers enter one after another, each
    // queued once the one before has left the queue (fired on its beat).
    ASSERT_EQ(maestro->queue.size(), 2u);
    EXPECT_EQ(maestro->queue[0].source, level->musicSources[2].get());
    // The file gives the stinger a phrase of 16, but it is queued with a phrase of 1, so any beat
    // will do.
    EXPECT_EQ(maestro->queue[0].phraseLength, 1);
    // Takes out the stinger so that the loop below sees just the layers.
    maestro->queue.erase(maestro->queue.begin());
    const struct {
        int source, offset, phrase;
    } expected[] = {{0, 1, 4}, {0, 2, 4}, {1, 0, 2}};
    // Row 0 is trigger 20 of the first file, row 1 its trigger 10 and row 2 trigger 10 of the
    // second file. Each round checks the waiting cue, shows that a further frame adds none, then
    // clears the queue and runs the frame that brings in the next.
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(maestro->queue.size(), 1u);
        EXPECT_EQ(maestro->queue[0].source, level->musicSources[static_cast<size_t>(expected[i].source)].get());
        EXPECT_EQ(maestro->queue[0].beatOffset, expected[i].offset);
        EXPECT_EQ(maestro->queue[0].phraseLength, expected[i].phrase);
        Frame(level);  // still waiting for its beat: nothing more is queued
        EXPECT_EQ(maestro->queue.size(), 1u);
        maestro->queue.clear();
        Frame(level);
    }
    EXPECT_TRUE(maestro->queue.empty()) << "nothing more without a rise";
    stats->progress = 30;
    Frame(level);
    // The stinger answers this rise too, although the one cue in its file names 10.
    ASSERT_EQ(maestro->queue.size(), 2u) << "the stinger and the layer of trigger 30";
    // A level sound that goes takes its queued cues with it.
    auto* object = level->owner;
    // The object's list is emptied first, so it holds no pointer to the level sound once the erase
    // destroys it. After the erase, level must not be used.
    object->components.clear();
    owned.erase(std::find_if(owned.begin(), owned.end(), [level](auto& c) { return c.get() == level; }));
    EXPECT_TRUE(maestro->queue.empty());
}

TEST_F(MusicTest, TheDoorFadesTheMusicOutOverASecond) {
    const struct {
        float volume;
        float seconds;
        float expected;
    } rows[] = {
        {1.0f, 0.5f, 0.5f}, {1.0f, 1.05f, 0.0f}, {0.6f, 0.5f, 0.3f}, {0.6f, 2.0f, 0.0f}, {0.0f, 0.5f, 0.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.volume << " for " << row.seconds << " s");
        // A new level sound for each row, so that one row's finished fade does not carry over into
        // the next.
        LevelSound* level = Level(R"({"Tempo": 120})");
        level->Init();
        level->group.SetVolume(row.volume);
        Frame(level);
        level->OnEvent(std::make_shared<event_base>(EventPackageDelivered));
        EXPECT_FLOAT_EQ(level->group.GetVolume(), row.volume) << "only the door fades it";
        level->OnEvent(std::make_shared<event_exitDoorReached>());
        // The small margin keeps rounding in the summed float from adding a frame: 0.5 s is meant
        // to be 30 frames. The tolerance below, 0.02, is a little more than the 1/60 that one
        // frame takes off a full volume.
        for (float t = 0.0f; t < row.seconds - 1e-4f; t += 1.0f / 60.0f) Frame(level);
        EXPECT_NEAR(level->group.GetVolume(), row.expected, 0.02f);
    }
}

TEST_F(MusicTest, AStingerPlaysItsSoundAgainOnEveryCue) {
    audiotest::WriteTone("Assets/hit.wav", 0.1);
    WriteWholeFile("Assets/hit.json", R"({"Stinger": true, "Sounds": ["Assets/hit.wav"]})");
    WriteWholeFile("Assets/none.json", R"({"Stinger": true, "Sounds": []})");
    LevelSound* level = Level(R"({"Music Sources": ["Assets/hit.json", "Assets/none.json"]})");
    level->Init();
    MusicSource& stinger = *level->musicSources[0];
    ASSERT_TRUE(stinger.stinger);
    for (int i = 0; i < 3; ++i) {
        Render(4800);
        stinger.OnBeat(0, 0.01f);
        // With a single sound the entry stays at 0 however many cues come.
        EXPECT_EQ(stinger.currentEntry, 0);
        EXPECT_TRUE(stinger.ownGroup.IsPlaying()) << "played again, cue " << i;
    }
    level->musicSources[1]->OnBeat(0, 0.0f);
    // With no sounds to choose from, a cue leaves the entry at -1, which means that none has been
    // started.
    EXPECT_EQ(level->musicSources[1]->currentEntry, -1);
    // The copy constructor has to carry the flag over, or the copy would be treated as a layer.
    auto copy = std::make_unique<MusicSource>(stinger);
    EXPECT_TRUE(copy->stinger);
}

TEST_F(MusicTest, AMusicSourceMovesThroughItsEntriesOnTheBeatAndStaysOnTheLast) {
    audiotest::WriteTone("Assets/one.wav", 0.2);
    audiotest::WriteTone("Assets/two.wav", 0.2);
    audiotest::WriteTone("Assets/three.wav", 0.2);
    WriteWholeFile("Assets/three.json", R"({"Sounds": ["Assets/one.wav", "Assets/two.wav", "Assets/three.wav"]})");
    WriteWholeFile("Assets/none.json", R"({"Sounds": []})");
    LevelSound* level = Level(R"({"Music Sources": ["Assets/three.json", "Assets/none.json"]})");
    level->Init();
    MusicSource& source = *level->musicSources[0];
    // Each beat moves one entry on, from -1 before the first, and the last two beats find the
    // source already at its end.
    for (int expected : {0, 1, 2, 2, 2}) {
        source.OnBeat(0, 0.0f);
        EXPECT_EQ(source.currentEntry, expected);
    }
    MusicSource& empty = *level->musicSources[1];
    empty.OnBeat(0, 0.0f);
    EXPECT_EQ(empty.currentEntry, -1);
}

TEST_F(MusicTest, TheDelayedEntryStartsAtTheScheduledSample) {
    audiotest::WriteTone("Assets/tone.wav", 0.5, 0.05);
    WriteWholeFile("Assets/one.json", R"({"Volume": 1, "Sounds": ["Assets/tone.wav"]})");
    LevelSound* level = Level(R"({"Music Sources": ["Assets/one.json"]})");
    level->Init();
    // Moves the clock off zero, so a start time that forgot to add the current clock would show up
    // as 12000 instead of 13000.
    Render(1000);  // the clock is at 1000 samples
    level->musicSources[0]->OnBeat(0, 0.25f);  // 12000 samples on
    EXPECT_EQ(level->musicSources[0]->lastStartClock, 13000u);
    // This buffer begins at clock 1000, so the start at 13000 falls on index 12000.
    audiotest::Stereo out = Render(24000);
    int first = -1;
    for (int i = 0; i < out.Frames() && first < 0; ++i)
        if (std::fabs(out.left[static_cast<size_t>(i)]) > 1e-6) first = i;
    // The sine's first sample is exactly 0, so the first one loud enough to count comes one frame
    // after the start. The tolerance of 1 covers that.
    EXPECT_NEAR(first, 12000, 1);
}

TEST_F(MusicTest, SpeedDrivesTheFaderAndTheFilters) {
    auto* player = Add(Object("Object_Player"), new musictest::FakePlayer());
    WriteWholeFile("Assets/fader.json", R"({"Velocity Driven": true, "Velocity DSP": "Fader"})");
    WriteWholeFile("Assets/lp.json", R"({"Velocity Driven": true, "Velocity DSP": "LP", "Velocity DSP Amount": 1})");
    WriteWholeFile("Assets/hp.json", R"({"Velocity Driven": true, "Velocity DSP": "HP", "Velocity DSP Amount": 1})");
    LevelSound* level = Level(R"({"Music Sources": ["Assets/fader.json", "Assets/lp.json", "Assets/hp.json"]})");
    level->Init();
    // The low-pass follows speed / 1200 of 20000 Hz, so 300 gives 5000. The high-pass falls by 25
    // Hz for each unit of speed: 20000 - 25 * 300 is 12500, and at 960 the sum would be -4000, so
    // the floor of 20 Hz holds. For the fader, 300 is a linear 0.25 and 960 is 0.8, where it stops
    // rising.
    const struct {
        float speed;
        float faderDb;
        float lowPassHz;
        float highPassHz;
    } rows[] = {
        {0.0f, -80.0f, 20.0f, 20000.0f},          // the low-pass cannot go below 20 Hz
        {300.0f, GainFromLinear(0.25f), 5000.0f, 12500.0f},
        {600.0f, 3.9794f, 10000.0f, 5000.0f},
        {960.0f, GainFromLinear(0.8f), 16000.0f, 20.0f},  // the other layers' level
        {1200.0f, GainFromLinear(0.8f), 20000.0f, 20.0f},  // no louder than them; the high-pass stops at 20 Hz
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.speed);
        player->speed = row.speed;
        // The new speed reaches the fader and the filters through the level's frame, so this must
        // come before the readings.
        Frame(level);
        EXPECT_NEAR(level->musicSources[0]->FaderGain(), row.faderDb, 1e-3);
        float lp = 0.0f, hp = 0.0f;
        ASSERT_NE(level->musicSources[1]->velocityEq, nullptr);
        level->musicSources[1]->velocityEq->getParameterFloat(tarn::mix::multiband_eq::A_FREQUENCY, &lp);
        level->musicSources[2]->velocityEq->getParameterFloat(tarn::mix::multiband_eq::A_FREQUENCY, &hp);
        EXPECT_NEAR(lp, row.lowPassHz, 0.5f);
        EXPECT_NEAR(hp, row.highPassHz, 0.5f);
    }
    EXPECT_EQ(level->musicSources[0]->velocityEq, nullptr);  // the fader mode needs no filter
    EXPECT_FLOAT_EQ(MusicSource::VelocityFaderGain(1800.0f), GainFromLinear(0.8f)) << "a boost stays at the others' level";
}

TEST_F(MusicTest, PausingTheSceneThinsTheMusicAndTheMusicPlayerOpensItAgain) {
    // A low tone, because the pause filter takes away what lies below its frequency: 100 Hz is
    // well above the resting 20 Hz and three octaves below the paused 800 Hz. Its 4 s outlast the
    // 52800 frames rendered here.
    audiotest::WriteTone("Assets/low.wav", 4.0, 0.02, 100.0);
    // Play on load makes the source sound without a beat to start it.
    WriteWholeFile("Assets/low.json", R"({"Volume": 1, "Play on Load": true, "Sounds": ["Assets/low.wav"]})");
    LevelSound* level = Level(R"({"Music Sources": ["Assets/low.json"]})");
    auto* player = Add(level->owner, new BehaviorMusicPlayer());
    level->Init();
    EXPECT_FLOAT_EQ(level->FilterFrequency(), 20.0f);
    Frame(level);
    Render(4800);
    const double open = Rms(Render(9600).left);
    ASSERT_GT(open, 1e-3);

    SceneSystem scenes;
    // The music's part in pausing is a step registered with the scene system, so this has to come
    // before PauseScene.
    RegisterMusicSceneSteps(scenes);
    Scene scene;
    scene.name = "Scene_Level";
    // The step reaches the level sound through the objects of the scene being paused.
    scene.objects = sceneObjects;
    scenes.scenes.push_back(&scene);
    scenes.PauseScene("Scene_Level");
    // The scene is a local declared after the scene system and is destroyed before it, so the
    // pointer is taken out while it is still valid.
    scenes.scenes.clear();
    EXPECT_FLOAT_EQ(level->FilterFrequency(), 800.0f);
    // The pause leaves this flag for the music player, whose next update opens the filter again
    // and clears it.
    EXPECT_TRUE(player->eqResetPending);
    Render(9600);  // the filter settles
    const double paused = Rms(Render(9600).left);
    // A drop of 20 dB means that at most a tenth of the amplitude is left.
    EXPECT_LE(20.0 * std::log10(paused / open), -20.0);

    player->Update(1.0f / 60.0f);
    EXPECT_FALSE(player->eqResetPending);
    EXPECT_FLOAT_EQ(level->FilterFrequency(), 20.0f);
    Render(9600);
    const double resumed = Rms(Render(9600).left);
    // Within 1 dB, or about 12 percent, of the level before the pause.
    EXPECT_NEAR(20.0 * std::log10(resumed / open), 0.0, 1.0);
    std::cout << "pause drop " << 20.0 * std::log10(paused / open) << " dB\n";
}

TEST_F(MusicTest, BadFilesWriteTheirLineAndLeaveDefaults) {
    WriteWholeFile("Assets/array.json", R"([1, 2])");
    // In a file the keys sit inside a "LevelSound" object, while the inline rows give them bare.
    WriteWholeFile("Assets/wrong.json", R"({"LevelSound": {"Tempo": "fast", "Music Sources": 3, "Phrase Length": 1.5}})");
    // Two rows share this file, one for each bad cue. Both messages can be found because a cue
    // that is refused does not end the reading of those after it.
    WriteWholeFile("Assets/cues.json", R"({"TDO": [[1, 2.5, 0], [5, 0, 0]]})");
    WriteWholeFile("Assets/noaudio.json", R"({"Sounds": ["Assets/missing.wav"]})");
    const struct {
        const char* name;
        const char* file;     // a level sound file, or empty for inline keys
        const char* keys;
        const char* expected;
    } rows[] = {
        {"missing file", "Assets/nothere.json", "", "Failed to read LevelSound Assets/nothere.json. Failed to open file."},
        {"not an object", "Assets/array.json", "", "Failed to read LevelSound Assets/array.json"},
        {"wrong types", "Assets/wrong.json", "", "\"Tempo\" is not a number"},
        {"music source not json", "", R"({"Music Sources": ["Assets/song.ogg"]})", "Failed to read MusicSource Assets/song.ogg. Expected filetype .json."},
        {"cue not integers", "", R"({"Music Sources": ["Assets/cues.json"]})", "not three integers"},
        {"cue phrase 0", "", R"({"Music Sources": ["Assets/cues.json"]})", "phrase length of 0"},
        {"missing audio", "", R"({"Music Sources": ["Assets/noaudio.json"]})", "Failed to create Sound Assets/missing.wav"},
        {"path outside", "../outside.json", "", "leaves the game folder"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The capture spans making the level, reading the file, Init and one frame, so a row need
        // not say at which of these its line is written.
        TraceCapture trace;
        // A row gives either inline keys or a file. Without keys the level starts from an empty
        // object, and the file is then read over it before Init.
        LevelSound* level = Level(*row.keys ? row.keys : "{}");
        if (*row.file) level->ReadFile(row.file);
        level->Init();
        Frame(level);
        EXPECT_NE(trace.Text().find(row.expected), std::string::npos) << trace.Text();
        // No row sets a usable tempo, so it stays at 0, even where the file holds the word "fast".
        EXPECT_EQ(level->tempo, 0.0f);
    }
    // The zero-phrase cue is queued and never fires; the game goes on.
    maestro->queue.clear();
}

}  // namespace
