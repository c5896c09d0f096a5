/*
 * Drives Sound from creation through playback and judges it by three things: the codes it returns,
 * the trace text it writes, and the frames that come out of a render. A test writes its files,
 * makes a Sound through the fixture, plays it by one of three entry points, then compares messages
 * or measures the output. SoundPlayFromSettings validates before it plays, while PlayInternal and
 * PlayVaried go straight to the mixer, so the choice of entry point decides what a test proves.
 * Sounds still playing would add to the next measurement, so tests that listen first render or
 * stop the earlier play to silence.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "audio/Sound.h"
#include "audio/SoundGroup.h"
#include "mixer/Mixer.h"
#include "support/TestSupport.h"

namespace {

using audiotest::AudioTest;
using audiotest::Peak;
namespace mix = tarn::mix;

struct SoundTest : AudioTest {
    std::vector<std::unique_ptr<Sound>> sounds;
    // The sounds are destroyed first, while the base fixture is still up, so no Sound outlives
    // what the base takes down.
    void TearDown() override {
        sounds.clear();
        AudioTest::TearDown();
    }
    // SoundCreate must return 0 and append an entry even when the file is bad, which is why the
    // failure tests can use this helper too. The reference stays valid as more sounds are added:
    // the vector moves its pointers when it grows, not the Sound objects.
    Sound& Create(const std::string& path, bool stream = false) {
        EXPECT_EQ(Sound::SoundCreate(sounds, path, stream), 0);
        return *sounds.back();
    }
};

TEST_F(SoundTest, BadAudioFilesLeaveAnEntryWithoutAudioAndTheirMessage) {
    WriteWholeFile("Assets/noise.wav", "this is not audio at all, only words");
    WriteWholeFile("Assets/unknown.xyz", "???");
    audiotest::WriteTone("Assets/cut.wav", 1.0);
    std::filesystem::resize_file("Assets/cut.wav", 200);  // the header promises far more data
    const struct {
        const char* path;
        // A truncated file may be rejected with either of two codes. The other files have exactly
        // one accepted code.
        std::vector<int> results;
    } cases[] = {
        {"Assets/missing.wav", {18}},
        {"Assets/noise.wav", {19}},
        {"Assets/unknown.xyz", {19}},
        {"Assets/cut.wav", {13, 16}},
    };
    for (const auto& c : cases) {
        for (bool stream : {false, true}) {
            // A fresh capture starts before each creation, so the exact comparison below sees this
            // attempt's line and nothing from earlier ones.
            TraceCapture trace;
            Sound& sound = Create(c.path, stream);
            EXPECT_EQ(sound.fmodSound, nullptr) << c.path;
            const int result = sound.lastResult;
            EXPECT_NE(std::find(c.results.begin(), c.results.end(), result), c.results.end())
                << c.path << " gave " << result;
            // The expected text is built from the code the sound really reported, so the stored
            // result and the traced message have to agree even where two codes are allowed.
            EXPECT_EQ(trace.Text(), std::string("Sound | ERROR | SoundCreate | Failed to create Sound ") + c.path +
                                        ".FMOD ERROR : " + AudioErrorString(result) + "\n");
        }
    }
    EXPECT_EQ(sounds.size(), 8u);  // every one stays, so positions never shift
    TraceCapture trace;
    SoundPlaySettings settings;
    // The first entry is the missing file. Default settings raise no warning, so the one line
    // expected comes from PlayInternal finding no audio handle.
    EXPECT_EQ(sounds[0]->SoundPlayFromSettings(&settings), mix::ERR_INVALID_HANDLE);
    EXPECT_EQ(
        trace.Text(),
        "Sound | ERROR | PlayInternal | Failed to access SubSounds. FMOD ERROR: An invalid object handle was used.\n");
}

// A sound file that is a link to a device or outside the game folder never reaches the mixer.
// Links to devices and named pipes are POSIX files: Windows has no /dev, no mkfifo, and links
// there need a privilege. The Windows build leaves this test out; the Linux suite runs it.
#ifndef _WIN32
TEST_F(SoundTest, SoundFilesThatAreLinksOutOrDevicesAreRefusedWithALine) {
    namespace fs = std::filesystem;
    fs::create_directories("Assets");
    // Both devices supply bytes without end, so a loader that read either link to the end of the
    // file would never return.
    fs::create_symlink("/dev/zero", "Assets/zero.wav");
    fs::create_symlink("/dev/urandom", "Assets/noise.ogg");
    for (const char* path : {"Assets/zero.wav", "Assets/noise.ogg"}) {
        for (bool stream : {false, true}) {
            TraceCapture trace;
            Sound& sound = Create(path, stream);
            EXPECT_EQ(sound.fmodSound, nullptr) << path;
            const std::string text = trace.Text();
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test. What follows "/dev/" in the line is left open.
            EXPECT_EQ(text.rfind(std::string("Sound | ERROR | SoundCreate | Refused \"") + path +
                                     "\": it leads outside the game folder, to \"/dev/",
                                 0),
                      0u)
                << text;
        }
    }
}

#endif

TEST_F(SoundTest, DescriptorsNameTheirAudioFile) {
    Tone("Assets/tone.wav");
    WriteWholeFile("Assets/good.json", R"({"Tempo": 120.5, "Key": 7, "Stream": true, "Filepath": "Assets/tone.wav"})");
    WriteWholeFile("Assets/empty.json", R"({"Tempo": 90, "Key": 1, "Stream": false, "Filepath": ""})");
    WriteWholeFile("Assets/lost.json", R"({"Tempo": 90, "Key": 1, "Stream": false, "Filepath": "Assets/gone.wav"})");
    // The text is 14 bytes long and stops after a comma, so the parser is looking for a member
    // name at offset 14, the very end. That is the byte the expected message gives.
    WriteWholeFile("Assets/broken.json", R"({"Tempo": 90, )");
    WriteWholeFile("Assets/TONE.JSON", R"({"Filepath": "Assets/tone.wav"})");
    // This file exists and holds real audio, so the refusals that name it can only come from its
    // location, not from a failed open.
    Tone("outside.wav");
    WriteWholeFile("outside.json", R"({"Filepath": "outside.wav"})");
    WriteWholeFile("Assets/escape.json", R"({"Tempo": 90, "Key": 1, "Filepath": "Assets/../outside.wav"})");
    WriteWholeFile("Assets/absolute.json", R"({"Tempo": 90, "Key": 1, "Filepath": "/etc/passwd"})");
    const struct {
        const char* path;
        bool hasAudio;
        // The path the sound ends up with. It is the descriptor's "Filepath" once the descriptor
        // has been read, and the path passed in when reading failed or never took place.
        const char* finalPath;
        // Tempo, key and stream come from the descriptor even when its audio is then missing or
        // refused: escape.json still yields 90 and 1. A descriptor that could not be read leaves
        // them at zero and false.
        float tempo;
        int key;
        bool stream;
        std::string message;
    } cases[] = {
        {"Assets/good.json", true, "Assets/tone.wav", 120.5f, 7, true, ""},
        {"Assets/empty.json", false, "", 90.0f, 1, false, ""},
        {"Assets/lost.json", false, "Assets/gone.wav", 90.0f, 1, false,
         "Sound | ERROR | SoundCreate | Failed to create Sound Assets/lost.json.FMOD ERROR : File not found.\n"},
        {"Assets/nowhere.json", false, "Assets/nowhere.json", 0.0f, 0, false,
         "Sound | ERROR | Read | Failed to read Sound Assets/nowhere.json. Failed to open file.\n"},
        {"Assets/broken.json", false, "Assets/broken.json", 0.0f, 0, false,
         // The reader names where and why first; the sound then says what it failed to read.
         "JsonDocuments | ERROR | ReadJsonFile | \"Assets/broken.json\" cannot be read at byte 14: Missing a name for "
         "object member.\n"
         "Sound | ERROR | Read | Failed to read Sound Assets/broken.json. Failed to parse file.\n"},
        // The check is case-sensitive: this one is opened as audio.
        {"Assets/TONE.JSON", false, "Assets/TONE.JSON", 0.0f, 0, false,
         "Sound | ERROR | SoundCreate | Failed to create Sound Assets/TONE.JSON.FMOD ERROR : Unsupported file or audio format.\n"},
        // Too short to be a descriptor.
        {"Assets/json", false, "Assets/json", 0.0f, 0, false,
         "Sound | ERROR | SoundCreate | Failed to create Sound Assets/json.FMOD ERROR : File not found.\n"},
        // Paths from documents stay inside the game folder, the descriptor's own and its "Filepath".
        {"outside.json", false, "outside.json", 0.0f, 0, false,
         "AudioDataFile | ERROR | Read | Refused a path outside the game folder: \"outside.json\"\n"},
        {"Assets/escape.json", false, "Assets/../outside.wav", 90.0f, 1, false,
         "Sound | ERROR | SoundCreate | Refused a path outside the game folder: \"Assets/../outside.wav\"\n"},
        {"Assets/absolute.json", false, "/etc/passwd", 90.0f, 1, false,
         "Sound | ERROR | SoundCreate | Refused a path outside the game folder: \"/etc/passwd\"\n"},
        {"/etc/passwd", false, "/etc/passwd", 0.0f, 0, false,
         "Sound | ERROR | SoundCreate | Refused a path outside the game folder: \"/etc/passwd\"\n"},
    };
    for (const auto& c : cases) {
        TraceCapture trace;
        Sound& sound = Create(c.path);
        EXPECT_EQ(sound.fmodSound != nullptr, c.hasAudio) << c.path;
        EXPECT_EQ(sound.path, c.finalPath) << c.path;
        EXPECT_FLOAT_EQ(sound.tempo, c.tempo) << c.path;
        EXPECT_EQ(sound.key, c.key) << c.path;
        EXPECT_EQ(sound.stream, c.stream) << c.path;
        EXPECT_EQ(trace.Text(), c.message) << c.path;
    }
}

// Calls Read directly on a Sound built without SoundCreate. The test writes no such file, so the
// expected message shows that the extension is checked before anything is opened.
TEST_F(SoundTest, ReadRefusesAPathThatIsNotADescriptor) {
    Sound sound("Assets/tone.wav", false);
    TraceCapture trace;
    sound.Read("Assets/tone.wav");
    EXPECT_EQ(trace.Text(), "Sound | ERROR | Read | Failed to read Sound Assets/tone.wav. Expected filetype .json.\n");
    EXPECT_EQ(sound.fmodSound, nullptr);
}

// Volume is checked first, then frequency, then pan. A volume or frequency at or below zero ends
// the call, whereas a volume above 1 or a pan out of range is clamped and the play goes on. So 0,
// 0, 5 reports only the volume, and 1.5, 0, 5 reports the clamp and then the frequency, but never
// the pan.
TEST_F(SoundTest, PlayChecksTheSettingsInOrder) {
    Sound& sound = Create(Tone("Assets/tone.wav", 0.1));
    const std::string w = "Sound | WARNING | SoundPlayFromSettings | ";
    const struct {
        float volume, frequency, pan;
        int result;
        std::string messages;
    } cases[] = {
        {0.0f, 0.0f, 5.0f, -4, w + "Sound playback skipped. SOUND ERROR: Volume <= 0. Not audible.\n"},
        {-1.0f, 1.0f, 0.0f, -4, w + "Sound playback skipped. SOUND ERROR: Volume <= 0. Not audible.\n"},
        {1.5f, 0.0f, 5.0f, -6,
         w + "Volume clamped to 1. SOUND ERROR: Volume > 1. Clipping.\n" + w +
             "Sound not played. SOUND ERROR: Frequency multiplier <= 0.\n"},
        {1.0f, -2.0f, 0.0f, -6, w + "Sound not played. SOUND ERROR: Frequency multiplier <= 0.\n"},
        {1.0f, 1.0f, 2.0f, 0, w + "Pan clamped to 1. SOUND ERROR: Pan out of range (< -1 or > 1).\n"},
        {1.0f, 1.0f, -3.0f, 0, w + "Pan clamped to -1. SOUND ERROR: Pan out of range (< -1 or > 1).\n"},
        {1.0f, 1.0f, 0.0f, 0, ""},
    };
    for (const auto& c : cases) {
        SoundPlaySettings settings;
        settings.volume = c.volume;
        settings.frequency = c.frequency;
        settings.pan = c.pan;
        TraceCapture trace;
        EXPECT_EQ(sound.SoundPlayFromSettings(&settings), c.result) << c.volume << " " << c.frequency << " " << c.pan;
        EXPECT_EQ(trace.Text(), c.messages) << c.volume << " " << c.frequency << " " << c.pan;
    }
    TraceCapture trace;
    // A null pointer gets its own code and an ERROR line, unlike the warnings given for bad
    // values.
    EXPECT_EQ(sound.SoundPlayFromSettings(nullptr), -8);
    EXPECT_EQ(
        trace.Text(),
        "Sound | ERROR | SoundPlayFromSettings | Failed to play Sound. SOUND ERROR: NULL SoundPlaySettings pointer.\n");
}

TEST_F(SoundTest, SettingsShapeWhatIsHeard) {
    Sound& sound = Create(Tone("Assets/tone.wav", 0.2, 0.05));
    struct Heard {
        double left, right;
    };
    // Plays once and returns the peak of each side. The tone lasts 0.2 s, or 9600 frames; 4800 are
    // measured and 9600 more are rendered, so it is over before the next play.
    auto play = [&](float volume, float pan, int group) {
        SoundPlaySettings settings;
        settings.volume = volume;
        settings.pan = pan;
        settings.group = group;
        // PlayInternal skips the clamping in SoundPlayFromSettings, so a volume of 1.5 or a pan of
        // 2 arrives as given. The limits measured here are therefore applied further down.
        EXPECT_EQ(sound.PlayInternal(sound.fmodSound, settings), 0);
        audiotest::Stereo out = Render(4800);
        Render(9600);  // let it end
        return Heard{Peak(out.left), Peak(out.right)};
    };
    const Heard full = play(1.0f, 0.0f, SOUND_GROUP_SFX);
    // Later results are divided by this play, so a silent reference has to stop the test.
    ASSERT_GT(full.left, 0.01);
    const struct {
        float volume, pan;
        // The groups differ between cases while the ratios are still taken against an SFX play, so
        // the table also expects the UI and music groups to be as loud as the SFX group.
        int group;
        double left, right;  // relative to the full, centred play
    } cases[] = {
        {1.5f, 0.0f, SOUND_GROUP_UI, 1.0, 1.0},  // clamped to 1
        {0.5f, 0.0f, SOUND_GROUP_MUSIC, 0.5, 0.5},
        // A mono sound pans with constant power: all of it on one side.
        {1.0f, 2.0f, SOUND_GROUP_SFX, 0.0, 1.4142},   // hard right
        {1.0f, -3.0f, SOUND_GROUP_SFX, 1.4142, 0.0},  // hard left
    };
    for (const auto& c : cases) {
        const Heard heard = play(c.volume, c.pan, c.group);
        EXPECT_NEAR(heard.left / full.left, c.left, 0.02) << c.volume << " " << c.pan;
        EXPECT_NEAR(heard.right / full.right, c.right, 0.02) << c.volume << " " << c.pan;
    }
}

// The same kinds of values that draw warnings or refusals from SoundPlayFromSettings must return 0
// here and trace nothing, even a negative frequency.
TEST_F(SoundTest, PlayInternalAndTheVariedPlaySkipTheChecks) {
    Sound& sound = Create(Tone("Assets/tone.wav", 0.1));
    const struct {
        float volume, frequency, pan;
    } cases[] = {{1.5f, 1.0f, 0.0f}, {1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 3.0f}, {2.0f, 0.5f, -2.0f}};
    for (const auto& c : cases) {
        SoundPlaySettings settings;
        settings.volume = c.volume;
        settings.frequency = c.frequency;
        settings.pan = c.pan;
        TraceCapture trace;
        EXPECT_EQ(sound.PlayInternal(sound.fmodSound, settings), 0);
        EXPECT_EQ(sound.PlayVaried(settings, 0.0f), 0);
        EXPECT_EQ(trace.Text(), "") << c.volume << " " << c.frequency << " " << c.pan;
        // Two plays were started in this case. They are stopped and a short block rendered, so
        // they do not pile up under the next case.
        audio->StopAll();
        Render(512);
    }
}

TEST_F(SoundTest, LoopCountRepeatsTheSound) {
    Sound& sound = Create(Tone("Assets/tone.wav", 0.1));
    const struct {
        int loops;
        // The count is of repeats after the first pass: 0.1 s is 4800 frames, so two loops end
        // near 3 x 4800 = 14400.
        int lastFrame;  // about: (loops + 1) x 4800
    } cases[] = {{0, 4800}, {1, 9600}, {2, 14400}};
    for (const auto& c : cases) {
        SoundPlaySettings settings;
        settings.loopCount = c.loops;
        ASSERT_EQ(sound.SoundPlayFromSettings(&settings), 0);
        // 24000 frames reach well past the longest case, so the true end is seen and the next case
        // starts from silence.
        audiotest::Stereo out = Render(24000);
        EXPECT_NEAR(audiotest::LastAudible(out), c.lastFrame, 300) << "loops " << c.loops;
    }
}

// No seed is set, since an amount of 0 must make whatever is drawn irrelevant.
TEST_F(SoundTest, VariedPlayWithNoVariationSoundsLikeThePlainOne) {
    Sound& sound = Create(Tone("Assets/tone.wav", 0.1));
    SoundPlaySettings settings;
    ASSERT_EQ(sound.SoundPlayFromSettings(&settings), 0);
    const double plain = PeakOf(4800);
    // Silence between the two plays keeps the second peak from being the sum of both.
    Render(4800);
    ASSERT_EQ(sound.PlayVaried(settings, 0.0f), 0);
    EXPECT_NEAR(PeakOf(4800), plain, 1e-4);
    // Without this, two silent plays would count as equal.
    ASSERT_GT(plain, 0.01);
}

}  // namespace

namespace {

TEST_F(SoundTest, SeededVariationRepeatsAndStaysWithinItsPitchBounds) {
    Sound& sound = Create(Tone("Assets/tone.wav", 0.2));
    // PlayVaried draws from this shared source, so seeding it through the reference decides the
    // pitch of the next play.
    RandomSource& variation = RandomSource::For(RandomSource::Purpose::SoundVariation);
    // The tone's length in frames when played at `amount` of variation right after `seed`.
    auto lengthAfter = [&](unsigned seed, float amount) {
        // Seeding comes directly before the play so that nothing else draws in between; the same
        // seed then has to give the same length.
        variation.Seed(seed);
        SoundPlaySettings settings;
        EXPECT_EQ(sound.PlayVaried(settings, amount), 0);
        // The last audible frame is an index, hence the + 1 on return. At the widest amount, 0.5,
        // the slowest play takes 9600 / 0.5 = 19200 frames and still ends inside the 24000
        // rendered.
        const int last = audiotest::LastAudible(Render(24000));
        audio->StopAll();
        Render(512);
        return last + 1;
    };
    const struct {
        unsigned seed;
        float amount;
    } cases[] = {{1u, 0.2f}, {2u, 0.2f}, {3u, 0.5f}, {77u, 0.5f}, {4096u, 0.1f}};
    std::vector<int> lengths;
    for (const auto& c : cases) {
        const int first = lengthAfter(c.seed, c.amount);
        EXPECT_EQ(lengthAfter(c.seed, c.amount), first) << "seed " << c.seed;
        // 0.2 s at a pitch between 1 - amount and 1 + amount; a few frames of tail either way.
        EXPECT_GE(first, 9600.0 / (1.0 + c.amount) - 100) << "seed " << c.seed;
        EXPECT_LE(first, 9600.0 / (1.0 - c.amount) + 100) << "seed " << c.seed;
        lengths.push_back(first);
    }
    // After sorting, the ends are the shortest and longest play. They differ as soon as any two
    // lengths do, which a pitch that ignored the draw would fail.
    std::sort(lengths.begin(), lengths.end());
    EXPECT_NE(lengths.front(), lengths.back()) << "the seeds gave different pitches";
}

}  // namespace
