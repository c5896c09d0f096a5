// Every game archetype that plays sounds names an audio source file that exists, and each sound
// its components look up by name fragment is found in that file and has its audio beside it.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gameplay/BehaviorTurnstile.h"

namespace {

namespace fs = std::filesystem;
const fs::path kArchetypeSoundsRoot = TARNWICK_SOURCE_DIR;

rapidjson::Document ReadArchetypeSoundJson(const fs::path& rel) {
    std::ifstream in(kArchetypeSoundsRoot / rel);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    return doc;
}

TEST(ArchetypeSounds, EveryArchetypeNamesAnAudioFileWhoseFragmentsResolve) {
    struct Case {
        const char* archetype;
        const char* member;  // "AudioSource", or "PlayerSound" whose file holds its own source
        std::vector<std::string> fragments;
    };
    const Case cases[] = {
        {"Assets/JSONs/LevelObjects/Object_Player.json", "PlayerSound", {"skate", "rail", "jump", "fall", "land", "stop"}},
        {"Assets/JSONs/Package.json", "AudioSource", {"throw", "deliver", "despawn", "land"}},
        {"Assets/JSONs/DeliveryPoint.json", "AudioSource", {"deliver"}},
        {"Assets/JSONs/Turnstile.json", "AudioSource", {"denied", "unlock", "openIdle", "boost"}},
        {"Assets/JSONs/LevelObjects/Object_3.json", "AudioSource", {"denied", "unlock", "openIdle", "boost"}},
        {"Assets/JSONs/EndGoal.json", "AudioSource", {"win", "twinkle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archetype);
        const rapidjson::Document archetype = ReadArchetypeSoundJson(c.archetype);
        ASSERT_TRUE(archetype.IsObject());
        ASSERT_TRUE(archetype.HasMember(c.member) && archetype[c.member].IsString()) << "names its sound file";
        const std::string file = archetype[c.member].GetString();
        ASSERT_TRUE(fs::is_regular_file(kArchetypeSoundsRoot / file)) << file;
        const rapidjson::Document data = ReadArchetypeSoundJson(file);
        ASSERT_TRUE(data.IsObject()) << file;
        if (std::string(c.member) == "PlayerSound") {
            ASSERT_TRUE(data.HasMember("PlayerSound") && data["PlayerSound"].IsObject()) << "the movement tuning";
        }
        // The source's keys sit under "AudioSource" when the file has that member.
        const rapidjson::Value& source = data.HasMember("AudioSource") ? data["AudioSource"] : data;
        ASSERT_TRUE(source.IsObject() && source.HasMember("Sounds") && source["Sounds"].IsArray()) << file;
        std::vector<std::string> sounds;
        for (const auto& entry : source["Sounds"].GetArray()) {
            ASSERT_TRUE(entry.IsString());
            sounds.push_back(entry.GetString());
        }
        std::set<size_t> used;
        for (const std::string& fragment : c.fragments) {
            SCOPED_TRACE(fragment);
            // The lookup's rule: the first sound whose path holds the fragment.
            size_t index = 0;
            while (index < sounds.size() && sounds[index].find(fragment) == std::string::npos) ++index;
            ASSERT_LT(index, sounds.size()) << "no sound for the fragment; the first would play instead";
            EXPECT_TRUE(used.insert(index).second) << "two fragments land on one sound";
            const rapidjson::Document descriptor = ReadArchetypeSoundJson(sounds[index]);
            ASSERT_TRUE(descriptor.IsObject() && descriptor.HasMember("Filepath")) << sounds[index];
            const std::string audio = descriptor["Filepath"].GetString();
            EXPECT_NE(audio.find(fragment), std::string::npos) << audio;
            EXPECT_TRUE(fs::is_regular_file(kArchetypeSoundsRoot / audio)) << audio;
        }
    }
}

TEST(ArchetypeSounds, TheOpenTurnstileHumFollowsTheTempo) {
    struct Case {
        float tempo;
        float frequency;
    };
    // One bar at 120 beats per minute: a level at 100 plays it slower, at 150 faster; without a
    // tempo (or a broken one) it plays at its own speed rather than stopping.
    const Case cases[] = {{120.0f, 1.0f}, {100.0f, 100.0f / 120.0f}, {150.0f, 1.25f}, {0.0f, 1.0f}, {-60.0f, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(BehaviorTurnstile::OpenIdleFrequency(c.tempo), c.frequency) << c.tempo;
    }
}

}  // namespace
