// Mixing allocates nothing: the whole mixing graph renders without a single call to operator
// new. The test program replaces the global allocation functions to count them.
#include <cstdlib>
#include <new>

#include "MixerTestSupport.h"

// The replacements pair malloc with free themselves; GCC cannot see that through the inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
std::atomic<long> gFrees{0};
}  // namespace

void* operator new(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (gCounting.load(std::memory_order_relaxed)) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept {
    if (p != nullptr && gCounting.load(std::memory_order_relaxed)) {
        gFrees.fetch_add(1, std::memory_order_relaxed);
    }
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace mixtest {
namespace {

class AllocationTest : public MixerTest {};

TEST_F(AllocationTest, RenderingTheWholeGraphAllocatesNothing) {
    const mix::DspType types[] = {mix::DSP_TYPE_ECHO,       mix::DSP_TYPE_FADER, mix::DSP_TYPE_PITCHSHIFT,
                                  mix::DSP_TYPE_COMPRESSOR, mix::DSP_TYPE_SFXREVERB, mix::DSP_TYPE_PAN,
                                  mix::DSP_TYPE_FFT,        mix::DSP_TYPE_MULTIBAND_EQ};
    mix::ChannelGroup* group = Group();
    for (mix::DspType type : types) {
        Effect(type, group);
    }
    mix::Sound* sample = Load(Tone("tone.wav", {.channels = 2}));
    mix::Sound* stream = Load(Tone("stream.wav", {.frequency = 300.0, .seconds = 3.0}), true);
    mix::Channel* pitched = Play(sample, group);
    pitched->setPitch(1.37f);
    Play(stream, group);
    Render(4096);  // the first blocks fill the stream's ring
    std::vector<float> out(2 * 800);
    gAllocations = 0;
    gCounting = true;
    for (int frame = 0; frame < 120; ++frame) {
        system->render(out.data(), 800);
    }
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
}

TEST_F(AllocationTest, ObjectsMadeAndReleasedOverAndOverLeaveNothingBehindOnceUpdated) {
    // What a scene's audio sources do each time the scene loads and unloads: a sound played in
    // a group of its own under the master with a fader and a pan unit, all released.
    const std::string path = Tone("scene.wav");
    auto cycle = [&] {
        mix::Sound* sound = Load(path);
        mix::ChannelGroup* group = Group();
        mix::Dsp* fader = Effect(mix::DSP_TYPE_FADER, group);
        mix::Dsp* pan = Effect(mix::DSP_TYPE_PAN, group);
        Play(sound, group);
        Render(256);
        ASSERT_EQ(group->removeDSP(fader), mix::OK);
        ASSERT_EQ(fader->release(), mix::OK);
        ASSERT_EQ(pan->release(), mix::OK);
        ASSERT_EQ(group->release(), mix::OK);
        ASSERT_EQ(sound->release(), mix::OK);
        Render(256);
        ASSERT_EQ(system->update(), mix::OK);
    };
    for (int i = 0; i < 20; ++i) cycle();  // the kept decoding and every list's room are made
    constexpr int kCycles = 100;
    gAllocations = 0;
    gFrees = 0;
    gCounting = true;
    for (int i = 0; i < kCycles; ++i) cycle();
    gCounting = false;
    EXPECT_GT(gAllocations.load(), kCycles) << "the cycles made objects";
    EXPECT_LT(gAllocations.load() - gFrees.load(), kCycles) << "less than one allocation kept per cycle";
}

TEST_F(AllocationTest, StreamsStartedAgainAndShortSoundsPlayedOftenTakeNothingOnceEachHasPlayed) {
    // What a level does all through: its music starts streams one after another (a stereo one
    // at the output rate, a mono one resampled) and the skater's sounds play hundreds of times.
    mix::Sound* layer = Load(Tone("layer.wav", {.frequency = 300.0, .channels = 2}), true);
    mix::Sound* stinger = Load(Tone("stinger.wav", {.rate = 44100}), true);
    mix::Sound* click = Load(Tone("click.wav", {.seconds = 0.02}));
    std::vector<float> out(2 * 1024);
    auto round = [&] {
        mix::Channel* channel = nullptr;
        system->playSound(layer, nullptr, false, &channel);
        system->render(out.data(), 1024);
        system->playSound(stinger, nullptr, false, &channel);
        for (int i = 0; i < 10; ++i) {
            system->playSound(click, nullptr, false, &channel);
            system->render(out.data(), 1024);
        }
        system->update();
    };
    for (int i = 0; i < 4; ++i) round();  // each stream's ring and every list's room are made
    bool playing = false;
    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 60; ++i) round();  // 600 plays of the short sound, 120 stream starts
    gCounting = false;
    mix::Channel* last = Play(stinger);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->isPlaying(&playing), mix::OK);
    EXPECT_TRUE(playing);
    EXPECT_EQ(gAllocations.load(), 0);
}

}  // namespace
}  // namespace mixtest
