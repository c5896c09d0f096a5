// The package's throw, landing and decay sounds, measured in the mix.
#include <gtest/gtest.h>

#include "audio/AudioSource.h"
#include "audio/AudioTestSupport.h"
#include "engine/Events.h"
#include "gameplay/BehaviorPackage.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/Physics.h"

namespace {

struct BehaviorPackageSoundTest : audiotest::AudioTest {
    GameObject object;
    std::vector<std::unique_ptr<Component>> owned;
    BehaviorPackage* package = nullptr;
    Physics* physics = nullptr;

    template <typename T>
    T* Add(T* component) {
        component->owner = &object;
        object.components.push_back(component);
        owned.emplace_back(component);
        return component;
    }

    void SetUp() override {
        AudioTest::SetUp();
        // Lengths far enough apart to tell the sounds by, even with the pitch variation.
        audiotest::WriteTone("Assets/package_throw.wav", 0.05);
        audiotest::WriteTone("Assets/package_land.wav", 0.15);
        audiotest::WriteTone("Assets/package_despawn.wav", 0.4);
        Add(new Transform());
        physics = Add(new Physics());
        auto* source = Add(new AudioSource());
        JsonDocument data = ParseJson(
            R"({"AudioSource": {"Volume": 1.0, "Sounds": ["Assets/package_despawn.wav", "Assets/package_land.wav", "Assets/package_throw.wav"]}})");
        source->Read(data);
        package = Add(new BehaviorPackage());
        for (Component* component : object.components) component->Init();
    }
    void TearDown() override {
        object.components.clear();
        owned.clear();
        AudioTest::TearDown();
    }
    // Seconds of sound that one event started.
    double SecondsHeard() {
        audiotest::Stereo out = Render(audiotest::kRate);
        return (audiotest::LastAudible(out) + 1) / static_cast<double>(audiotest::kRate);
    }
    // A sound of `seconds` played with up to `variation` of pitch change lasts between
    // seconds / (1 + variation) and seconds / (1 - variation); the fade-in and the quiet tail
    // of the tone take off a few milliseconds.
    static void ExpectLength(double heard, double seconds, double variation, const char* what) {
        EXPECT_GE(heard, seconds / (1.0 + variation) - 0.005) << what;
        EXPECT_LE(heard, seconds / (1.0 - variation) + 0.002) << what;
    }
};

TEST_F(BehaviorPackageSoundTest, ThrowLandAndDecayEachPlayTheirSoundOnce) {
    EXPECT_EQ(package->throwSound, 2);
    EXPECT_EQ(package->landSound, 1);
    EXPECT_EQ(package->despawnSound, 0);
    EXPECT_EQ(package->deliverSound, 0);  // no "deliver" sound: the first one

    package->Trigger();
    ExpectLength(SecondsHeard(), 0.05, 0.2, "throw");

    physics->velocity = {0.0f, 0.0f};
    physics->oldVelocity = {0.0f, 0.0f};
    package->Update(0.01f);  // comes to rest: lands
    ASSERT_TRUE(package->landed);
    ExpectLength(SecondsHeard(), 0.15, 0.2, "land");
    package->Update(0.01f);  // already landed: counts down, no second landing sound
    EXPECT_EQ(SecondsHeard(), 0.0);

    package->OnEvent(std::make_shared<event_packageDecayed>());
    ExpectLength(SecondsHeard(), 0.4, 0.1, "decay");
}

}  // namespace
