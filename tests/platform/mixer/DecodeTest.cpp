// Files: formats, rate conversion, streams, lengths and what bad files return.
#include <fstream>
#include <numbers>

#include "MixerTestSupport.h"

namespace mixtest {
namespace {

// Fixture for the file tests, with one helper that damages files and one that reports only the
// result code of making a sound.
class DecodeTest : public MixerTest {
protected:
    // Writes the first `share` of the bytes of `from` to `to`; a fractional byte count is rounded
    // down. Both streams close on return, so the cut file is complete on disk before a test opens
    // it.
    void Truncate(const std::string& from, const std::string& to, double share) {
        std::ifstream in(from, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream out(to, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size() * share));
    }
    // Gives back only the result code, for tests that expect failure. A sound made on success is
    // not released here.
    mix::Result Create(const std::string& path, bool stream) {
        mix::Sound* sound = nullptr;
        return stream ? system->createStream(path.c_str(), mix::MODE_DEFAULT, &sound)
                      : system->createSound(path.c_str(), mix::MODE_CREATECOMPRESSEDSAMPLE, &sound);
    }
};

// One row of the codec table: the name serves as file extension and in messages, the format is
// libsndfile's container and codec flags.
struct Format {
    const char* name;
    int format;
    double tolerance;  // amplitude, for lossy codecs
};

// WAV and FLAC keep the 16-bit samples exactly, so their tolerance is tight; Vorbis, Opus and MP3
// change the waveform and get a wider one.
const Format kFormats[] = {
    {"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.002},
    {"flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 0.002},
    {"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.03},
    {"opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 0.05},
    {"mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 0.05},
};

TEST_F(DecodeTest, EveryFormatPlaysAsSampleAndAsStream) {
    for (const Format& f : kFormats) {
        const std::string path = folder.File(std::string("tone.") + f.name);
        // Which codecs can be written depends on how libsndfile was built, so a format it cannot
        // write is skipped and does not fail the test.
        if (!WriteTone(path, {.frequency = 880.0, .seconds = 1.0, .amplitude = 0.5, .channels = 2, .format = f.format})) {
            std::printf("  (this libsndfile cannot write %s; skipped)\n", f.name);
            continue;
        }
        for (bool stream : {false, true}) {
            mix::Sound* sound = Load(path, stream);
            ASSERT_NE(sound, nullptr) << f.name;
            unsigned length = 0;
            ASSERT_EQ(sound->getLength(&length, mix::TIMEUNIT_MS), mix::OK);
            // A length may be reported as unknown. Where one is given, 60 ms of slack leaves room
            // for padding added by lossy codecs.
            if (length != mix::LENGTH_UNKNOWN) {
                EXPECT_NEAR(length, 1000u, 60u) << f.name;
            }
            Play(sound);
            Audio audio = Render(kRate / 2);
            // Measured from 0.2 s to 0.4 s, clear of the start. The file is stereo, so the left
            // side keeps the full 0.5; a centred mono file would come out at about 0.354.
            EXPECT_NEAR(ToneAmplitude(audio.left, 9600, 19200, 880.0), 0.5, f.tolerance) << f.name << (stream ? " stream" : "");
            EXPECT_NEAR(ZeroCrossingFrequency(audio.left, 9600, 19200), 880.0, 2.0) << f.name;
            sound->release();
            // Runs the mixer on after the release, so that this tone is gone before the next one
            // is measured.
            Render(512);
        }
    }
}

TEST_F(DecodeTest, OtherRatesAreConvertedToTheOutputRate) {
    for (int rate : {44100, 22050, 32000, 96000}) {
        for (bool stream : {false, true}) {
            const std::string path = folder.File("rate" + std::to_string(rate) + ".wav");
            WriteTone(path, {.frequency = 1000.0, .seconds = 0.5, .amplitude = 0.5, .channels = 1, .rate = rate});
            mix::Sound* sound = Load(path, stream);
            unsigned pcm = 0;
            sound->getLength(&pcm, mix::TIMEUNIT_PCM);
            // The PCM length counts the file's own frames, not output frames: 22050 for half a
            // second at 44100 Hz.
            EXPECT_EQ(pcm, static_cast<unsigned>(rate / 2));
            // Started paused so that the pan is in force from the first frame. Hard left, a mono
            // file reaches the left side at its full 0.5.
            mix::Channel* channel = Play(sound, nullptr, true);
            channel->setPan(-1.0f);
            channel->setPaused(false);
            Audio audio = Render(kRate);
            EXPECT_NEAR(ZeroCrossingFrequency(audio.left, 4800, 19200), 1000.0, 0.5) << rate;
            EXPECT_NEAR(ToneAmplitude(audio.left, 4800, 19200, 1000.0), 0.5, 0.005) << rate;
            // Half a second is 24000 output frames whatever the source rate; 64 frames of slack
            // cover the resampler's edge.
            EXPECT_NEAR(LastAbove(audio.left, 0.05), kRate / 2, 64) << "half a second at any rate: " << rate;
            sound->release();
        }
    }
}

TEST_F(DecodeTest, RaisedPitchDoesNotAlias) {
    // 15 kHz played twice as fast would fold back to 18 kHz without band-limiting.
    mix::Sound* sound = Load(Tone("high.wav", {.frequency = 15000.0, .seconds = 2.0, .amplitude = 0.5}));
    // At pitch 2 the tone would lie at 30 kHz, above half the 48 kHz output rate, and 48 - 30
    // gives the 18 kHz measured below.
    mix::Channel* channel = Play(sound, nullptr, true);
    channel->setPan(-1.0f);
    channel->setPitch(2.0f);
    channel->setPaused(false);
    Audio audio = Render(kRate / 2);
    // -50 dB relative to 0.5 is an amplitude of about 0.0016.
    EXPECT_LT(Db(ToneAmplitude(audio.left, 4800, 19200, 18000.0) / 0.5), -50.0);
    // And a tone well inside the band keeps its level when pitched.
    mix::Sound* low = Load(Tone("low.wav", {.frequency = 2000.0, .seconds = 2.0, .amplitude = 0.5}));
    // Pitches on both sides of 1 are tried. Even at 2.0 the two-second tone lasts one second,
    // longer than the half second rendered.
    for (float pitch : {0.5f, 0.97f, 1.5f, 2.0f}) {
        channel = Play(low, nullptr, true);
        channel->setPan(-1.0f);
        channel->setPitch(pitch);
        channel->setPaused(false);
        Audio pitched = Render(kRate / 2);
        EXPECT_NEAR(ZeroCrossingFrequency(pitched.left, 4800, 19200), 2000.0 * pitch, 2.0) << pitch;
        EXPECT_NEAR(ToneAmplitude(pitched.left, 4800, 19200, 2000.0 * pitch), 0.5, 0.01) << pitch;
        // Each play must be over before the next begins, or two pitches of the same tone would mix
        // in the measurement.
        channel->stop();
        Render(512);
    }
}

TEST_F(DecodeTest, BadFilesReturnTheirCodes) {
    // The intact files come first because the cut ones are made from their bytes.
    WriteTone(folder.File("good.wav"), {.channels = 2, .format = SF_FORMAT_WAV | SF_FORMAT_PCM_16});
    WriteTone(folder.File("good.flac"), {.channels = 2, .format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16});
    WriteTone(folder.File("good.ogg"), {.channels = 2, .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS});
    Truncate(folder.File("good.wav"), folder.File("cut.wav"), 0.5);
    Truncate(folder.File("good.flac"), folder.File("cut.flac"), 0.5);
    Truncate(folder.File("good.ogg"), folder.File("cut.ogg"), 0.5);
    // Keeps just the 44-byte WAV header: one second of 16-bit stereo at 48 kHz is 48000 * 2 * 2 =
    // 192000 bytes of data after it.
    Truncate(folder.File("good.wav"), folder.File("header-only.wav"), 44.0 / 192044.0);
    std::ofstream(folder.File("garbage.wav")) << "this is not a sound file, only some words";
    // Opening the stream is enough to create a file of zero bytes.
    std::ofstream(folder.File("empty.ogg")).flush();
    // A directory with a sound file's name: the path exists but cannot be read as a file.
    std::filesystem::create_directories(folder.File("folder.wav"));

    struct Case {
        std::string file;
        bool stream;
        mix::Result expected;
    };
    // The codes tell apart a path that does not exist, contents that are no known format, and a
    // known format that breaks off. A cut Ogg file gives ERR_FILE_BAD where cut WAV and FLAC give
    // ERR_FILE_EOF.
    const Case cases[] = {
        {"missing.wav", false, mix::ERR_FILE_NOTFOUND},
        {"missing.ogg", true, mix::ERR_FILE_NOTFOUND},
        {"no/such/folder/x.wav", false, mix::ERR_FILE_NOTFOUND},
        {"garbage.wav", false, mix::ERR_FORMAT},
        {"garbage.wav", true, mix::ERR_FORMAT},
        {"empty.ogg", false, mix::ERR_FORMAT},
        {"cut.wav", false, mix::ERR_FILE_EOF},
        {"cut.wav", true, mix::ERR_FILE_EOF},
        {"header-only.wav", false, mix::ERR_FILE_EOF},
        {"cut.flac", false, mix::ERR_FILE_EOF},
        {"cut.ogg", false, mix::ERR_FILE_BAD},
        {"folder.wav", false, mix::ERR_FILE_BAD},
        {"good.wav", false, mix::OK},
        {"good.flac", true, mix::OK},
    };
    for (const Case& c : cases) {
        // The second Create, in the message, runs only if the comparison fails, since gtest
        // evaluates streamed text on failure alone.
        EXPECT_EQ(Create(folder.File(c.file), c.stream), c.expected)
            << c.file << (c.stream ? " (stream)" : "") << ": " << mix::ResultText(Create(folder.File(c.file), c.stream));
    }
    mix::Sound* sound = nullptr;
    // A null path and a null result pointer are both refused as bad parameters; the second must
    // give that code whatever a lookup of "x" would find.
    EXPECT_EQ(system->createSound(nullptr, 0, &sound), mix::ERR_INVALID_PARAM);
    EXPECT_EQ(system->createSound("x", 0, nullptr), mix::ERR_INVALID_PARAM);
}

TEST_F(DecodeTest, AStreamWhoseFileCannotBeReadAnyMoreEndsSilently) {
    const std::string path = folder.File("long.flac");
    WriteTone(path, {.frequency = 500.0, .seconds = 5.0, .amplitude = 0.5, .format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16});
    mix::Sound* stream = Load(path, true);
    mix::Channel* channel = Play(stream);
    Audio start = Render(kRate / 2);
    // A centred mono tone of 0.5 reaches each side at about 0.354, so 0.3 shows that the stream
    // was sounding before the cut.
    EXPECT_GT(ToneAmplitude(start.left, 0, 12000, 500.0), 0.3);
    std::filesystem::resize_file(path, 2000);  // cut the file under the stream
    // Longer than the 4.5 s the stream had left, so the channel has ended by now whether or not it
    // noticed the cut.
    Audio rest = Render(6 * kRate);
    bool playing = true;
    channel->isPlaying(&playing);
    EXPECT_FALSE(playing);
    for (float v : rest.left) ASSERT_TRUE(std::isfinite(v));
    // Played in full, the tone would last 4.5 s into this render; silence from 4 s on shows that
    // the cut stopped it early.
    EXPECT_LT(LastAbove(rest.left, 1e-6), 4 * kRate) << "ended before the file's full length";
}

TEST_F(DecodeTest, LoopingStreamsRepeatSeamlessly) {
    const std::string path = folder.File("loop.wav");
    // 1 kHz over exactly 480 cycles: a seamless loop.
    WriteTone(path, {.frequency = 1000.0, .seconds = 0.48, .amplitude = 0.5});
    for (bool stream : {false, true}) {
        mix::Sound* sound = Load(path, stream);
        mix::Channel* channel = Play(sound, nullptr, true);
        channel->setMode(mix::MODE_LOOP_NORMAL);
        // The count is of repeats after the first pass, so 3 means four passes: 4 * 23040 = 92160
        // frames, well within the three seconds rendered.
        channel->setLoopCount(3);
        channel->setPan(-1.0f);
        channel->setPaused(false);
        Audio audio = Render(3 * kRate);
        // Dividing both sides by 100 compares them in steps of 100 frames: the last sounding
        // frame, ideally 92159, must fall between 92100 and 92199.
        EXPECT_EQ(LastAbove(audio.left, 1e-4) / 100, (4 * 23040 - 1) / 100) << (stream ? "stream" : "sample");
        // Across the first seam the tone runs on without a step.
        double jump = 0.0;
        // The first pass ends at frame 23040, so this range lies across the seam.
        for (int i = 23000; i < 23080; ++i) {
            jump = std::max(jump, std::fabs(static_cast<double>(audio.left[i] - audio.left[i - 1])));
        }
        // A 1 kHz sine of amplitude 0.5 moves by at most 0.5 * 2 * pi / 48 = 0.065 per frame, so
        // 0.07 passes the tone itself but not a click.
        EXPECT_LT(jump, 0.07);
        sound->release();
    }
}

TEST_F(DecodeTest, PlayingAStreamAgainRestartsIt) {
    const std::string path = folder.File("restart.wav");
    WriteConstant(path, 0.5f, kRate);
    mix::Sound* stream = Load(path, true);
    mix::Channel* first = Play(stream);
    Render(kRate / 2);
    // A stream has one reading position, so playing it again ends the first channel; two channels
    // never share it.
    mix::Channel* second = Play(stream);
    bool playing = true;
    first->isPlaying(&playing);
    EXPECT_FALSE(playing);
    second->isPlaying(&playing);
    EXPECT_TRUE(playing);
    Audio audio = Render(2 * kRate);
    // Counted from the second start. Had the stream gone on from its middle, sound would have
    // stopped near frame 24000.
    EXPECT_EQ(LastAbove(audio.left, 1e-6), kRate - 1) << "a full second from the restart";
}

// A stream's ring is taken over by later streams once nobody reads it: what they play must be
// theirs alone, from their start, whatever the ring and its resampler held.
TEST_F(DecodeTest, AStreamPlayingInARingAnotherStreamLeftPlaysOnlyItsOwnFile) {
    // The two files differ in pitch, level and length, so anything left over from the loud one
    // would show. At 44100 Hz both also go through the resampler.
    const std::string quietPath = Tone("quiet.wav", {.seconds = 0.5, .amplitude = 0.25, .rate = 44100});
    const std::string loudPath = Tone("loud.wav", {.frequency = 300.0, .seconds = 2.0, .amplitude = 0.75, .rate = 44100});
    mix::Sound* quiet = Load(quietPath, true);
    Play(quiet);
    // The reference: what the quiet file sounds like before the loud stream has been played.
    const Audio alone = Render(kRate);
    ASSERT_GT(Peak(alone.left, 0, kRate), 0.1) << "the quiet stream played";
    ASSERT_EQ(quiet->release(), mix::OK);
    ASSERT_EQ(system->update(), mix::OK);

    mix::Sound* loud = Load(loudPath, true);
    Play(loud);
    Render(kRate);  // the ring fills with the loud file, well past where the quiet one ends
    ASSERT_EQ(loud->release(), mix::OK);
    Render(4096);  // the stopped stream fades out and lets go of its ring
    ASSERT_EQ(system->update(), mix::OK);

    mix::Sound* again = Load(quietPath, true);
    Play(again);
    const Audio after = Render(kRate);
    // Must hold before the loop, which indexes both renders by the size of the first.
    ASSERT_EQ(after.left.size(), alone.left.size());
    // Compared for exact equality, with no tolerance, because even a little resampler history
    // would alter the first frames. The full second also covers the silence after the half-second
    // file, where old ring contents could surface.
    for (size_t i = 0; i < alone.left.size(); ++i) {
        ASSERT_EQ(after.left[i], alone.left[i]) << "frame " << i;
        ASSERT_EQ(after.right[i], alone.right[i]) << "frame " << i;
    }
}

TEST_F(DecodeTest, SurroundFilesFoldToStereo) {
    const std::string path = folder.File("six.wav");
    // The tones are in phase, so their shares add as amplitudes, to about 0.604 on the left. The
    // sum below has three terms: the low-frequency channel adds nothing.
    WriteTone(path, {.frequency = 1000.0, .amplitude = 0.25, .channels = 6});
    Play(Load(path));
    Audio audio = Render(kRate / 2);
    // Left gets front left, centre and the rear left at -3 dB each: 0.25 * (1 + 0.707 * 2).
    EXPECT_NEAR(ToneAmplitude(audio.left, 4800, 19200, 1000.0), 0.25 * (1.0 + 2.0 * (std::numbers::sqrt2 / 2)), 0.005);
}

TEST_F(DecodeTest, NoSubSounds) {
    mix::Sound* sound = Load(Tone("tone.wav"));
    // Starts at -1 so that the 0 checked below must have been written by the call.
    int count = -1;
    EXPECT_EQ(sound->getNumSubSounds(&count), mix::OK);
    EXPECT_EQ(count, 0);
    mix::Sound* sub = nullptr;
    EXPECT_EQ(sound->getSubSound(0, &sub), mix::ERR_INVALID_PARAM);
    EXPECT_EQ(sub, nullptr);
}

// Sounds made again from one file share its decoding only while the file stays as it was.
TEST_F(DecodeTest, ASoundMadeAgainFromAFileHasTheFilesCurrentContents) {
    // What happens to the file, or to the first sound, before the second sound is made from the
    // same path.
    enum class Between { Nothing, ReleaseFirst, Rewrite, Remove };
    struct Case {
        const char* what;
        Between between;
        mix::Result result;       // of making the second sound
        double frequency;         // the second sound's tone
        unsigned lengthMs;
    };
    const Case cases[] = {
        {"the same file again", Between::Nothing, mix::OK, 880.0, 1000},
        {"after the first sound was released", Between::ReleaseFirst, mix::OK, 880.0, 1000},
        {"after the file was rewritten", Between::Rewrite, mix::OK, 440.0, 1500},
        {"after the file was removed", Between::Remove, mix::ERR_FILE_NOTFOUND, 0.0, 0},
    };
    // Gives each row a path of its own, so no row can pick up a decoding kept from an earlier one.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Tone("again" + std::to_string(n++) + ".wav", {.frequency = 880.0, .seconds = 1.0});
        mix::Sound* first = Load(path);
        ASSERT_NE(first, nullptr);
        if (c.between == Between::ReleaseFirst) {
            first->release();
            Render(512);
            // Marks the first sound as gone, so the check at the end of the loop body does not
            // touch a released object.
            first = nullptr;
        } else if (c.between == Between::Rewrite) {
            // Tone takes a bare file name, so the folder is cut off to write to the same path
            // again.
            Tone(path.substr(path.rfind('/') + 1), {.frequency = 440.0, .seconds = 1.5});
        } else if (c.between == Between::Remove) {
            std::filesystem::remove(path);
        }
        mix::Sound* second = nullptr;
        // In the last row the first sound is still alive, yet making the second must fail: a kept
        // decoding does not stand in for a missing file.
        ASSERT_EQ(system->createSound(path.c_str(), mix::MODE_CREATECOMPRESSEDSAMPLE, &second), c.result);
        if (c.result != mix::OK) {
            // Only the removed-file row gets here, and there the first sound has not been
            // released.
            first->release();
            continue;
        }
        unsigned length = 0;
        ASSERT_EQ(second->getLength(&length, mix::TIMEUNIT_MS), mix::OK);
        EXPECT_NEAR(length, c.lengthMs, 2u);
        Play(second);
        Audio audio = Render(kRate / 2);
        EXPECT_NEAR(ZeroCrossingFrequency(audio.left, 4800, 19200), c.frequency, 2.0);
        // The second sound must fall silent before the first is played, so that just one tone is
        // measured.
        second->release();
        Render(512);
        if (first != nullptr) {
            // The first sound still has its own audio.
            Play(first);
            audio = Render(kRate / 2);
            // 880 Hz in the rewritten row too: the older sound keeps the audio it was made with,
            // though its file now holds 440 Hz.
            EXPECT_NEAR(ZeroCrossingFrequency(audio.left, 4800, 19200), 880.0, 2.0);
            first->release();
            Render(512);
        }
    }
}

}  // namespace
}  // namespace mixtest
