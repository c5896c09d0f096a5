// Checks the committed soundtrack and sound effects (made by tools/build-audio): the level
// loops' stems line up to the sample on a whole number of bars, sum to the full mix and loop
// without a step; every effect the game plays by name fragment resolves; nothing clips.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
// Fixed when the tests are built, so the committed assets are found whatever folder the tests run
// from.
const fs::path kRoot = TARNWICK_SOURCE_DIR;
// About 0.7071 a side; the squares of the two sides add to 1, which keeps the power the same as
// for a sound panned to one side.
constexpr double kCentre = (std::numbers::sqrt2 / 2);  // the mixer's level for a mono sound at the centre

// A failure is recorded but does not stop the caller, which still receives the document. Copying
// through rdbuf leaves the state of the stream alone, so good() afterwards still tells whether the
// file opened.
rapidjson::Document ReadJson(const std::string& rel) {
    std::ifstream in(kRoot / rel);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    EXPECT_TRUE(in.good() && doc.IsObject()) << rel;
    return doc;
}

struct Decoded {
    int channels = 0;
    int rate = 0;
    std::vector<float> data;  // interleaved
    int cues = 0;
    // A file that failed to decode has no channels and counts as zero frames, which avoids a
    // division by zero.
    sf_count_t Frames() const { return channels > 0 ? static_cast<sf_count_t>(data.size()) / channels : 0; }
    // Samples of one frame lie side by side: frame 2, channel 1 of a stereo file is element 5.
    // There is no bounds check, so the frame must be below Frames() and the channel below
    // channels.
    float At(sf_count_t frame, int channel) const { return data[static_cast<size_t>(frame * channels + channel)]; }
    // As the mixer plays it, on the left (0) or right (1).
    double Heard(sf_count_t frame, int side) const {
        // A mono file sounds equally on both sides at the centre level, while a stereo file passes
        // through unscaled. Stems of either kind can then be added up as they would be in the
        // game.
        return channels == 1 ? At(frame, 0) * kCentre : At(frame, side);
    }
};

// Takes a path relative to the source root and decodes the whole file to floats. If it cannot be
// opened, the failure is recorded and an empty result comes back.
Decoded Decode(const std::string& rel) {
    Decoded out;
    SF_INFO info{};
    SNDFILE* file = sf_open((kRoot / rel).string().c_str(), SFM_READ, &info);
    EXPECT_NE(file, nullptr) << rel;
    if (file == nullptr) return out;
    out.channels = info.channels;
    out.rate = info.samplerate;
    out.data.resize(static_cast<size_t>(info.frames * info.channels));
    // The buffer is first sized from the header's frame count, then cut to the frames really read,
    // so a file shorter than its header claims does not gain a tail of zeros.
    out.data.resize(static_cast<size_t>(sf_readf_float(file, out.data.data(), info.frames) * info.channels));
    uint32_t cues = 0;
    // The command succeeds only when the file carries cue information; otherwise the count stays
    // 0.
    if (sf_command(file, SFC_GET_CUE_COUNT, &cues, sizeof(cues)) == SF_TRUE) out.cues = static_cast<int>(cues);
    sf_close(file);
    return out;
}

// Taken over the stored samples of all channels, without the centre scaling that Heard applies. An
// empty file gives 0.
double Peak(const Decoded& d) {
    double peak = 0.0;
    for (float v : d.data) peak = std::max(peak, static_cast<double>(std::fabs(v)));
    return peak;
}

// Keeps the array's order and drops entries that are not strings. A missing key or one that is not
// an array gives an empty list rather than a failure, so callers that need entries have to check
// for them.
std::vector<std::string> Strings(const rapidjson::Value& object, const char* key) {
    std::vector<std::string> out;
    if (object.IsObject() && object.HasMember(key) && object[key].IsArray()) {
        for (const auto& v : object[key].GetArray()) {
            if (v.IsString()) out.emplace_back(v.GetString());
        }
    }
    return out;
}

struct Layer {
    std::string name;
    Decoded audio;
    // Progress at which the layer enters, with 0 for one that plays from the start. It is -1 until
    // a value has been read.
    int trigger = -1;
    bool velocity = false;
};

struct Track {
    std::string name;
    double tempo = 0.0;
    std::vector<Layer> layers;
    // The full mix as its own file. The layers are compared with it; it is not computed from them.
    Decoded mix;
    std::vector<Decoded> stingers;  // the answers to deliveries, not part of the loop
    std::vector<Decoded> fills;     // the bars into later layers' entries, not part of the loop
};

// Sorts each music source of a level into stingers, fills or looping layers, and checks the rules
// for its kind on the way. The stinger flag is tested before the fill flag, and whatever has
// neither is taken as a layer.
Track LoadTrack(const std::string& name) {
    Track track;
    track.name = name;
    const auto doc = ReadJson("Assets/JSONs/Audio/Tracks/" + name + "/LevelSound.json");
    const auto& level = doc["LevelSound"];
    track.tempo = level["Tempo"].GetDouble();
    for (const std::string& path : Strings(level, "Music Sources")) {
        const auto source = ReadJson(path);
        if (source.HasMember("Stinger") && source["Stinger"].IsTrue()) {
            for (const std::string& sound : Strings(source, "Sounds")) track.stingers.push_back(Decode(sound));
            EXPECT_FALSE(source.HasMember("TDO")) << path << ": a stinger answers deliveries, not cues";
            continue;
        }
        // Fills and layers both need a volume above zero, but only layers may carry their own
        // "TDO" entry.
        if (source.HasMember("Fill") && source["Fill"].IsTrue()) {
            for (const std::string& sound : Strings(source, "Sounds")) track.fills.push_back(Decode(sound));
            EXPECT_FALSE(source.HasMember("TDO")) << path << ": the level sound queues a fill with an entry";
            EXPECT_GT(source["Volume"].GetDouble(), 0.0) << path;
            continue;
        }
        Layer layer;
        const auto sounds = Strings(source, "Sounds");
        EXPECT_EQ(sounds.size(), 1u) << path;
        // The line above only records a failure, so an empty list has to be skipped here before
        // its first element is used. With more than one sound the first is still loaded.
        if (sounds.empty()) continue;
        layer.name = sounds[0];
        layer.audio = Decode(sounds[0]);
        // The first number of the first "TDO" row is the progress at which the layer enters.
        layer.trigger = source["TDO"][0][0].GetInt();
        EXPECT_EQ(source["Loop Count"].GetInt(), -1) << path;
        EXPECT_GT(source["Volume"].GetDouble(), 0.0) << path << ": a source without a volume is silent";
        layer.velocity = source.HasMember("Velocity Driven") && source["Velocity Driven"].IsTrue();
        track.layers.push_back(std::move(layer));
    }
    track.mix = Decode("Assets/Audio/Music/" + name + "/Mix.ogg");
    return track;
}

// RMS of (mix - sum of the layers but `skip`) relative to the mix's RMS, in dB.
double SumErrorDb(const Track& t, int skip = -1) {
    // Squared error and squared level are summed over both sides and compared as energy, so -12 dB
    // means the error holds about 6% of the mix's energy. The mix must be stereo and every layer
    // at least as long as it, because all of them are read at the mix's frame numbers.
    double error = 0.0, level = 0.0;
    for (sf_count_t i = 0; i < t.mix.Frames(); ++i) {
        for (int side = 0; side < 2; ++side) {
            double sum = 0.0;
            for (int l = 0; l < static_cast<int>(t.layers.size()); ++l) {
                // The default of -1 equals no index, so nothing is left out.
                if (l != skip) sum += t.layers[static_cast<size_t>(l)].audio.Heard(i, side);
            }
            const double m = t.mix.At(i, side);
            error += (sum - m) * (sum - m);
            level += m * m;
        }
    }
    return 10.0 * std::log10(error / level);
}

class SoundtrackTracks : public ::testing::TestWithParam<const char*> {};

TEST_P(SoundtrackTracks, StemsLineUpOnWholeBarsAndSumToTheMix) {
    const Track t = LoadTrack(GetParam());
    ASSERT_GE(t.layers.size(), 4u);
    ASSERT_EQ(t.mix.channels, 2);
    ASSERT_EQ(t.mix.rate, 48000);
    // Four beats to the bar: at a tempo of 120 this is 4 x 0.5 s x 48000 = 96000 frames.
    const double bar = 4.0 * 60.0 / t.tempo * 48000.0;
    const double bars = static_cast<double>(t.mix.Frames()) / bar;
    // The tolerance of 1 / bar is one frame expressed in bars.
    EXPECT_NEAR(bars, std::round(bars), 1.0 / bar) << "a whole number of bars to the sample";
    EXPECT_GE(std::round(bars), 4.0);
    for (const Layer& l : t.layers) {
        EXPECT_EQ(l.audio.rate, 48000) << l.name;
        EXPECT_EQ(l.audio.Frames(), t.mix.Frames()) << l.name;
    }
    // The checks above mostly record failures and carry on. The sums below index each stem by the
    // mix's frames, so a stem of another length has to stop the test here.
    ASSERT_TRUE(::testing::Test::HasFailure() == false);
    // The codec's error at our stem quality sits near -15 dB; every layer must count.
    const double all = SumErrorDb(t);
    EXPECT_LT(all, -12.0);
    for (size_t l = 0; l < t.layers.size(); ++l) {
        // Leaving out a layer that is in the mix must raise the error by more than 1.5 dB, about
        // 1.4 times the energy. For a stem that is silent or absent from the mix the error would
        // stay the same or fall.
        EXPECT_GT(SumErrorDb(t, static_cast<int>(l)), all + 1.5) << t.layers[l].name << " is not in the mix";
    }
}

TEST_P(SoundtrackTracks, LoopsJoinWithoutAStepAndNothingClips) {
    const Track t = LoadTrack(GetParam());
    // The pointers refer into the loaded track, which outlives the list, so no decoded audio is
    // copied.
    std::vector<const Decoded*> files = {&t.mix};
    for (const Layer& l : t.layers) files.push_back(&l.audio);
    for (const Decoded* d : files) {
        ASSERT_GT(d->Frames(), 2);
        EXPECT_LE(Peak(*d), 1.0);
        // A step at the seam counts against the music's own steps either side of it: full-band
        // drums move that much from one sample to the next anyway.
        for (int c = 0; c < d->channels; ++c) {
            // The largest change between neighbouring samples in the first 48 and last 48 frames
            // of this channel. The seam itself is not among them.
            double around = 0.0;
            for (sf_count_t i = 1; i < 48; ++i) {
                around = std::max(around, static_cast<double>(std::fabs(d->At(i, c) - d->At(i - 1, c))));
                const sf_count_t end = d->Frames() - 1 - i;
                around = std::max(around, static_cast<double>(std::fabs(d->At(end + 1, c) - d->At(end, c))));
            }
            // The jump from the last sample back to the first may reach 1.5 times the steps around
            // it, but never has to be below 0.05. With neighbours moving by 0.02 the limit is
            // 0.05; with 0.2 it is 0.3.
            EXPECT_LT(std::fabs(d->At(0, c) - d->At(d->Frames() - 1, c)), std::max(0.05, 1.5 * around))
                << "seam, channel " << c;
        }
    }
}

TEST_P(SoundtrackTracks, LayersEnterWithDeliveriesAndEachDeliveryHasItsAnswer) {
    const Track t = LoadTrack(GetParam());
    // A multiset keeps equal triggers apart, so count(0) is the number of layers that start at
    // once and the rest of its size is those that wait.
    std::multiset<int> triggers;
    int followers = 0;
    for (const Layer& l : t.layers) {
        triggers.insert(l.trigger);
        followers += l.velocity ? 1 : 0;
    }
    EXPECT_GE(triggers.count(0), 2u) << "the first layers play from the start";
    // The menu is held only to its starting layers and the lack of stingers, and leaves before the
    // checks that depend on deliveries.
    if (std::string(GetParam()) == "Scene_MainMenu") {
        EXPECT_TRUE(t.stingers.empty()) << "no deliveries in the menu";
        return;
    }
    EXPECT_GE(followers, 1) << "a layer follows the skater's speed";
    EXPECT_GE(triggers.size() - triggers.count(0), 2u) << "layers wait for deliveries";
    for (int trigger : triggers) EXPECT_EQ(trigger % 10, 0) << "a trigger is a number of deliveries (progress +10 each)";
    // The answer is short and sits well under the loop's peaks, so it never pushes the mix over.
    ASSERT_EQ(t.stingers.size(), 1u);
    const Decoded& answer = t.stingers.front();
    EXPECT_EQ(answer.rate, 48000);
    // At a tempo of 120 three beats are 72000 frames; the extra one allows for rounding.
    EXPECT_LE(static_cast<double>(answer.Frames()), 3.0 * 60.0 / t.tempo * 48000.0 + 1.0) << "three beats at most";
    EXPECT_GT(Peak(answer), 0.2);
    EXPECT_LT(Peak(answer), 0.4) << "well under the loop's peaks";
}

// Root mean square over the stored samples of all channels together, 0 for an empty file. Peak
// sees a single loud sample, while this follows the loudness of the whole file.
double SoundtrackRms(const Decoded& d) {
    double sum = 0.0;
    for (float v : d.data) sum += static_cast<double>(v) * v;
    return d.data.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(d.data.size()));
}

TEST_P(SoundtrackTracks, LaterLayersAreLedInByOneBarOfFillUnderTheStinger) {
    const Track t = LoadTrack(GetParam());
    // One layer with a trigger above zero is enough to require a fill. A track whose layers all
    // start at once must have none.
    const bool laterLayers = std::any_of(t.layers.begin(), t.layers.end(), [](const Layer& l) { return l.trigger > 0; });
    if (!laterLayers) {
        EXPECT_TRUE(t.fills.empty()) << "nothing enters later, so nothing to lead into";
        return;
    }
    ASSERT_EQ(t.fills.size(), 1u);
    ASSERT_EQ(t.stingers.size(), 1u);
    const Decoded& fill = t.fills.front();
    // At a tempo of 120 a beat is 24000 frames, so the fill must last between 96000 and 120001
    // frames.
    const double beat = 60.0 / t.tempo * 48000.0;
    EXPECT_EQ(fill.rate, 48000);
    EXPECT_EQ(fill.channels, 2);
    // The bar itself and a little ring past the entry's downbeat, no more.
    EXPECT_GE(static_cast<double>(fill.Frames()), 4.0 * beat);
    EXPECT_LE(static_cast<double>(fill.Frames()), 5.0 * beat + 1.0);
    // Heard all through the bar: its last beat, the run into the downbeat, is not silent.
    double lastBeat = 0.0;
    // Frames from the third beat mark to the fourth are the bar's last beat, 72000 to 96000 at a
    // tempo of 120. Only the left side is looked at.
    for (auto i = static_cast<sf_count_t>(3.0 * beat); i < static_cast<sf_count_t>(4.0 * beat); ++i)
        lastBeat = std::max(lastBeat, std::fabs(fill.Heard(i, 0)));
    EXPECT_GT(lastBeat, 0.05);
    const Decoded& answer = t.stingers.front();
    // The fill has to be below the stinger both in its highest sample and in its overall level, as
    // either alone could still mask the answer.
    EXPECT_LT(Peak(fill), Peak(answer)) << "a delivery's answer in the same bar stays on top";
    EXPECT_LT(SoundtrackRms(fill), SoundtrackRms(answer));
}

// Energy of the mix between two frequencies against all of it, in dB: a DFT of Hann windows
// of 1024 frames, every eighth window.
double BandDb(const Decoded& d, double low, double high) {
    // At 48000 Hz a window of 1024 gives bins 46.875 Hz apart, so 16500 to 18000 Hz covers bins
    // 352 to 384. The bin formula assumes that rate.
    constexpr int kWindow = 1024;
    double band = 0.0, all = 0.0;
    std::vector<double> x(kWindow);
    for (sf_count_t start = 0; start + kWindow <= d.Frames(); start += 8 * kWindow) {
        for (int i = 0; i < kWindow; ++i) {
            const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / kWindow);
            // Both sides are added before the transform, so content that is opposite in left and
            // right cancels out of both totals.
            x[static_cast<size_t>(i)] = w * (d.Heard(start + i, 0) + d.Heard(start + i, 1));
            // By Parseval's theorem the squared bins of a transform add up to the window length
            // times the squared samples. Half of that is the share of the positive frequencies,
            // which is what the band is summed over, so the total needs no full transform.
            all += x[static_cast<size_t>(i)] * x[static_cast<size_t>(i)] * kWindow / 2.0;
        }
        for (int k = static_cast<int>(low * kWindow / 48000.0); k <= static_cast<int>(high * kWindow / 48000.0); ++k) {
            // Each bin is computed directly from the window, which is affordable because only the
            // band's few bins are needed.
            double re = 0.0, im = 0.0;
            for (int i = 0; i < kWindow; ++i) {
                re += x[static_cast<size_t>(i)] * std::cos(2.0 * std::numbers::pi * k * i / kWindow);
                im -= x[static_cast<size_t>(i)] * std::sin(2.0 * std::numbers::pi * k * i / kWindow);
            }
            band += re * re + im * im;
        }
    }
    // The floors keep silence from causing a division by zero or the logarithm of zero.
    return 10.0 * std::log10(std::max(band, 1e-30) / std::max(all, 1e-30));
}

// Side (L - R) against mid (L + R), in dB, as heard.
double SideOverMidDb(const Decoded& d) {
    // A mix with equal sides has no side energy and goes to minus infinity, while -17 dB means the
    // side holds about 2% of the mid's energy.
    double side = 0.0, mid = 0.0;
    for (sf_count_t i = 0; i < d.Frames(); ++i) {
        const double l = d.Heard(i, 0), r = d.Heard(i, 1);
        side += (l - r) * (l - r);
        mid += (l + r) * (l + r);
    }
    return 10.0 * std::log10(side / mid);
}

TEST_P(SoundtrackTracks, LoopsHaveTwoHalvesAFullTopAndWidth) {
    const Track t = LoadTrack(GetParam());
    const double bar = 4.0 * 60.0 / t.tempo * 48000.0;
    // Rounding absorbs a loop length that is a fraction of a frame away from whole bars.
    const long long bars = std::llround(static_cast<double>(t.mix.Frames()) / bar);
    EXPECT_GE(bars, 16) << "a loop long enough not to be heard going round";
    // The second half is not the first again.
    const sf_count_t half = t.mix.Frames() / 2;
    double difference = 0.0, level = 0.0;
    for (sf_count_t i = 0; i < half; ++i) {
        for (int c = 0; c < 2; ++c) {
            // Compares each frame with the one half a loop later, so a first half that is simply
            // repeated gives a difference of zero.
            const double a = t.mix.Heard(i, c), b = t.mix.Heard(i + half, c);
            difference += (a - b) * (a - b);
            level += a * a;
        }
    }
    // The difference must hold at least a quarter of the first half's energy. Two unrelated halves
    // of equal level would give about +3 dB, an exact repeat minus infinity.
    EXPECT_GT(10.0 * std::log10(difference / level), -6.0) << "an A and a B half";
    // Nothing is cut below 18 kHz: the band just under it still carries the cymbals' air.
    EXPECT_GT(BandDb(t.mix, 16500.0, 18000.0), -75.0) << "the codec's low-pass is above 18 kHz";
    EXPECT_GT(SideOverMidDb(t.mix), -17.0) << "instruments placed across the field";
}

// Each name is a folder under both the tracks' JSON and the music, and every TEST_P above runs
// once for it. A new track is not checked until its name is added here.
INSTANTIATE_TEST_SUITE_P(Tracks, SoundtrackTracks,
                         ::testing::Values("Scene_Tutorial", "Scene_LevelOne", "Scene_LevelTwo", "Scene_LevelThree",
                                           "Scene_RaveRoom", "Scene_MainMenu"));

// The audio file a sound entry plays: a descriptor's "Filepath", or the path itself.
std::string AudioPath(const std::string& entry) {
    // The suffix test is case-sensitive and needs at least one character before the extension. A
    // descriptor without a "Filepath" gives an empty string.
    if (entry.size() > 5 && entry.compare(entry.size() - 5, 5, ".json") == 0) {
        const auto doc = ReadJson(entry);
        return doc.HasMember("Filepath") ? doc["Filepath"].GetString() : "";
    }
    return entry;
}

TEST(SoundEffectFiles, EveryFragmentResolvesToItsOwnCleanSound) {
    struct Case {
        const char* source;
        const char* fragment;
        const char* file;  // the audio file the lookup must land on
        // The count must match exactly, so a sound of one piece may carry no cue points at all.
        int variants;      // cue points (sub-sounds); 0 = one piece
        bool loop;
    };
    const Case cases[] = {
        {"Player", "skate", "Player_skate.wav", 4, false},
        {"Player", "rail", "Player_rail.wav", 3, false},
        {"Player", "jump", "Player_jump.wav", 3, false},
        {"Player", "fall", "Player_fall.wav", 0, true},
        {"Player", "land", "Player_land.wav", 3, false},
        {"Player", "stop", "Player_stop.wav", 3, false},
        {"Player", "wallSlide", "Player_wallSlide.wav", 0, true},
        {"Player", "wallBoost", "Player_wallBoost.wav", 2, false},
        {"Package", "throw", "Package_throw.wav", 3, false},
        {"Package", "deliver", "Package_deliver.wav", 2, false},
        {"Package", "despawn", "Package_despawn.wav", 3, false},
        {"Package", "land", "Package_land.wav", 3, false},
        {"DeliveryPoint", "deliver", "DeliveryPoint_deliver.wav", 3, false},
        {"Turnstile", "denied", "Turnstile_denied.wav", 2, false},
        {"Turnstile", "unlock", "Turnstile_unlock.wav", 2, false},
        {"Turnstile", "openIdle", "Turnstile_openIdle.wav", 0, true},
        {"Turnstile", "boost", "Turnstile_boost.wav", 2, false},
        {"LevelGoal", "win", "LevelGoal_win.wav", 0, false},
        {"LevelGoal", "twinkle", "LevelGoal_twinkle.wav", 4, false},
        {"Button", "hover", "Button_hover.wav", 3, false},
        {"Button", "click", "Button_click.wav", 3, false},
        {"StarIcon", "deliver", "StarIcon_deliver.wav", 0, false},
        {"StarIcon", "cheer", "StarIcon_cheer.wav", 0, false},
        {"Splash", "jingle", "Splash_jingle.wav", 0, false},
    };
    for (const Case& c : cases) {
        // Names the source and fragment in every failure below, including those raised inside the
        // helpers.
        SCOPED_TRACE(std::string(c.source) + " / " + c.fragment);
        const auto file = ReadJson(std::string("Assets/JSONs/Audio/Sources/") + c.source + ".json");
        // The skater's file holds its sounds under "AudioSource", beside its movement tuning.
        const rapidjson::Value& doc = file.HasMember("AudioSource") ? file["AudioSource"] : file;
        ASSERT_TRUE(doc.IsObject());
        EXPECT_GT(doc["Volume"].GetDouble(), 0.0);
        std::string found;
        // Order matters: the first entry whose path holds the fragment wins. The match is
        // case-sensitive and covers the whole path, folders included, so a new entry placed
        // earlier can take over a fragment meant for another sound.
        for (const std::string& entry : Strings(doc, "Sounds")) {
            const std::string path = AudioPath(entry);
            if (path.find(c.fragment) != std::string::npos) {
                found = path;
                break;
            }
        }
        // When nothing matched the file name is empty, and the test stops here instead of trying
        // to decode the root folder.
        ASSERT_EQ(fs::path(found).filename().string(), c.file) << "the first sound whose path holds the fragment";
        const Decoded d = Decode(found);
        ASSERT_EQ(d.rate, 48000);
        // 480 frames are 10 ms, so a file that is empty or nearly so is rejected before its ends
        // are read.
        ASSERT_GT(d.Frames(), 480);
        EXPECT_EQ(d.cues, c.variants);
        EXPECT_LT(Peak(d), 0.9);
        const double first = std::fabs(d.At(0, 0));
        const double last = std::fabs(d.At(d.Frames() - 1, 0));
        // A loop only has to join its own start, so its ends may lie at any level as long as they
        // are close. A one-shot starts from and returns to silence, so each end must be near zero
        // by itself.
        if (c.loop) {
            EXPECT_LT(std::fabs(d.At(0, 0) - d.At(d.Frames() - 1, 0)), 0.02) << "loop seam";
        } else {
            EXPECT_LT(first, 0.01) << "starts without a click";
            EXPECT_LT(last, 0.01) << "ends without a click";
        }
    }
    const auto idle = ReadJson("Assets/JSONs/Audio/SFX/Turnstile_openIdle.json");
    EXPECT_EQ(idle["Tempo"].GetDouble(), 120.0);
    // One bar at 120 is four beats of half a second, and 2 s x 48000 = 96000 frames. The length is
    // exact, with no tolerance.
    EXPECT_EQ(Decode(AudioPath("Assets/JSONs/Audio/SFX/Turnstile_openIdle.json")).Frames(), 96000) << "one bar at 120";
}

TEST(SoundtrackFiles, JukeboxAndManifestsNameTracksThatExist) {
    const auto jukebox = ReadJson("Assets/JSONs/Audio/Sources/Jukebox.json");
    std::set<std::string> names;
    for (const std::string& path : Strings(jukebox, "Sounds")) {
        // Only the file name is kept, so the titles wanted below are found whatever folder the
        // jukebox lists them in.
        names.insert(fs::path(path).filename().string());
        SF_INFO info{};
        // Opening the file fills in rate, channels and length from the file's own information, so
        // these long pieces are checked without decoding them into memory.
        SNDFILE* file = sf_open((kRoot / path).string().c_str(), SFM_READ, &info);
        ASSERT_NE(file, nullptr) << path;
        sf_close(file);
        EXPECT_EQ(info.samplerate, 48000) << path;
        EXPECT_EQ(info.channels, 2) << path;
        // Between two minutes and two minutes forty: 5760000 to 7680000 frames.
        EXPECT_GE(info.frames, 120 * 48000) << path << ": a full arrangement";
        EXPECT_LE(info.frames, 160 * 48000) << path;
    }
    for (const char* wanted : {"Cheapskate.ogg", "Fly_High.ogg", "Cheapskate_(Tamberloo_Remix).ogg"}) {
        EXPECT_EQ(names.count(wanted), 1u) << wanted;
    }
    for (const char* manifest : {"Assets/JSONs/Audio/LevelMusicManifest.json", "Assets/JSONs/Audio/MenuMusicManifest.json",
                                 "Assets/JSONs/Audio/ResultsMusicManifest.json"}) {
        // A manifest without the key also comes back as an empty list, so the next check covers a
        // missing key as well as an empty one.
        const auto tracks = Strings(ReadJson(manifest), "MusicManifest");
        EXPECT_FALSE(tracks.empty()) << manifest;
        for (const std::string& name : tracks) {
            // This is the same path LoadTrack builds from a track name. Only its presence is
            // checked here; the contents are left to the track tests.
            EXPECT_TRUE(fs::exists(kRoot / "Assets/JSONs/Audio/Tracks" / name / "LevelSound.json")) << name;
        }
    }
}

}  // namespace
