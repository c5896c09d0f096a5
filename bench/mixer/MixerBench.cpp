// How fast the mixer renders, offline on one core.
//
// 1. The game's full mixing graph: the master group with its compressor; the effects, UI
//    and music groups under it; 24 sources, each in its own group with a pan and a fader
//    (16 under effects, which carries the player's echo and reverb, 8 under UI); 8 streamed
//    music layers, each in its own group with a pan and a fader, under a level-sound group
//    with its multiband EQ, under the music group with an FFT. All 32 voices play, looping.
//    Rendered in manual mode, 800 frames per call (a 60 Hz frame), pinned to one CPU. Run
//    with the music layers as WAV streams, as Ogg Vorbis streams (decoding on the same core)
//    and as in-memory sounds (the mixer alone).
// 2. A plain mix of 32 looping voices with a volume each and no effects, through this layer
//    (manual mode, 1024 frames per call) and through SDL_mixer. SDL_mixer mixes in SDL's
//    audio callback, here on SDL's dummy driver; its time is measured inside that callback,
//    from the music hook (which SDL_mixer calls first) to the post-mix hook (called last), so
//    only its channel mixing is counted. Both mix the same 48 kHz stereo files, converted to
//    float once at load.
// Every figure is the median of three runs, since the machine may be busy with other work. A run
// whose voices are not all playing ends the benchmark non-zero.
#include <SDL.h>
#include <SDL_mixer.h>
#include <sched.h>
#include <sndfile.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <numbers>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "mixer/Mixer.h"

namespace mix = tarn::mix;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRate = 48000;

void Check(mix::Result result, const char* what) {
    if (result != mix::OK) {
        std::fprintf(stderr, "%s: %s\n", what, mix::ResultText(result));
        std::exit(1);
    }
}

// A few seconds of two tones over filtered noise, so nothing in the graph goes idle.
void WriteFixture(const std::string& path, int format, double seconds, double frequency, unsigned seed) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<float> data(static_cast<size_t>(frames) * 2);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    float low = 0.0f;
    for (int i = 0; i < frames; ++i) {
        low = 0.95f * low + 0.05f * noise(random);
        const double t = static_cast<double>(i) / kRate;
        const float v = static_cast<float>(0.2 * std::sin(2 * std::numbers::pi * frequency * t) +
                                           0.1 * std::sin(2 * std::numbers::pi * 1.5 * frequency * t)) + 0.2f * low;
        data[2 * static_cast<size_t>(i)] = v;
        data[2 * static_cast<size_t>(i) + 1] = 0.9f * v;
    }
    sf_writef_float(file, data.data(), frames);
    sf_close(file);
}

struct Fixtures {
    std::filesystem::path folder;
    std::vector<std::string> effects;  // 24 + 8 short sounds, WAV
    std::vector<std::string> musicWav;
    std::vector<std::string> musicOgg;
};

Fixtures MakeFixtures() {
    Fixtures f;
    f.folder = std::filesystem::temp_directory_path() / ("tarnwick_bench_mixer_" + std::to_string(::getpid()));
    std::filesystem::create_directories(f.folder);
    for (int i = 0; i < 32; ++i) {
        f.effects.push_back((f.folder / ("sfx" + std::to_string(i) + ".wav")).string());
        WriteFixture(f.effects.back(), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1.5 + 0.1 * i, 200.0 + 37.0 * i, 100u + i);
    }
    for (int i = 0; i < 8; ++i) {
        f.musicWav.push_back((f.folder / ("layer" + std::to_string(i) + ".wav")).string());
        f.musicOgg.push_back((f.folder / ("layer" + std::to_string(i) + ".ogg")).string());
        WriteFixture(f.musicWav.back(), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 20.0, 110.0 * (i + 1), 200u + i);
        WriteFixture(f.musicOgg.back(), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 20.0, 110.0 * (i + 1), 200u + i);
    }
    return f;
}

mix::System* ManualSystem() {
    mix::System* system = nullptr;
    Check(mix::System::create(&system), "create");
    Check(system->setOutput(mix::OutputMode::Manual), "setOutput");
    Check(system->init(128, mix::INIT_NORMAL, nullptr), "init");
    return system;
}

mix::Dsp* AddEffect(mix::System* system, mix::ChannelGroup* group, mix::DspType type) {
    mix::Dsp* dsp = nullptr;
    Check(system->createDSPByType(type, &dsp), "createDSPByType");
    Check(group->addDSP(mix::DSP_HEAD, dsp), "addDSP");
    return dsp;
}

mix::ChannelGroup* Below(mix::System* system, mix::ChannelGroup* parent) {
    mix::ChannelGroup* group = nullptr;
    Check(system->createChannelGroup("", &group), "createChannelGroup");
    Check(parent->addGroup(group, true), "addGroup");
    return group;
}

void PlayLooping(mix::System* system, mix::Sound* sound, mix::ChannelGroup* group, float volume) {
    mix::Channel* channel = nullptr;
    Check(system->playSound(sound, group, true, &channel), "playSound");
    channel->setVolume(volume);
    channel->setMode(mix::MODE_LOOP_NORMAL);
    channel->setLoopCount(-1);
    channel->setPaused(false);
}

// Seconds of wall time to render `seconds` of audio in calls of `chunk` frames.
double TimeRender(mix::System* system, double seconds, int chunk) {
    std::vector<float> out(static_cast<size_t>(chunk) * 2);
    const int calls = static_cast<int>(seconds * kRate / chunk);
    for (int i = 0; i < 20; ++i) {
        system->render(out.data(), chunk);  // warm up: fills the stream rings
    }
    const auto start = Clock::now();
    for (int i = 0; i < calls; ++i) {
        system->render(out.data(), chunk);
        if (i % 60 == 0) {
            system->update();
        }
    }
    return std::chrono::duration<double>(Clock::now() - start).count() * seconds / (static_cast<double>(calls) * chunk / kRate);
}

enum class Music { WavStreams, OggStreams, InMemory };

double FullGraph(const Fixtures& f, Music music, double seconds) {
    mix::System* system = ManualSystem();
    mix::ChannelGroup* master = nullptr;
    system->getMasterChannelGroup(&master);
    mix::Dsp* compressor = AddEffect(system, master, mix::DSP_TYPE_COMPRESSOR);
    compressor->setParameterFloat(mix::compressor::THRESHOLD, -10.0f);
    mix::ChannelGroup* top[3];
    for (auto*& group : top) {
        system->createChannelGroup("", &group);
    }
    mix::Dsp* reverb = AddEffect(system, top[0], mix::DSP_TYPE_SFXREVERB);
    reverb->setParameterFloat(mix::sfxreverb::DECAYTIME, 900.0f);
    mix::Dsp* echo = AddEffect(system, top[0], mix::DSP_TYPE_ECHO);
    echo->setParameterFloat(mix::echo::FEEDBACK, 0.0f);
    echo->setParameterFloat(mix::echo::DELAY, 120.0f);
    AddEffect(system, top[2], mix::DSP_TYPE_FFT);

    auto source = [&](mix::ChannelGroup* parent, mix::Sound* sound, float volume) {
        mix::ChannelGroup* own = Below(system, parent);
        mix::Dsp* pan = AddEffect(system, own, mix::DSP_TYPE_PAN);
        pan->setParameterInt(mix::pan::MODE, mix::pan::MODE_STEREO);
        pan->setParameterFloat(mix::pan::STEREO_POSITION, 30.0f);
        mix::Dsp* fader = AddEffect(system, own, mix::DSP_TYPE_FADER);
        fader->setParameterFloat(mix::fader::GAIN, 8.06f);
        own->setVolume(0.8f);
        PlayLooping(system, sound, own, volume);
    };
    for (int i = 0; i < 24; ++i) {
        mix::Sound* sound = nullptr;
        Check(system->createSound(f.effects[static_cast<size_t>(i)].c_str(), mix::MODE_CREATECOMPRESSEDSAMPLE, &sound), "sfx");
        source(i < 16 ? top[0] : top[1], sound, 0.1f);
    }
    mix::ChannelGroup* level = Below(system, top[2]);
    mix::Dsp* eq = AddEffect(system, level, mix::DSP_TYPE_MULTIBAND_EQ);
    eq->setParameterInt(mix::multiband_eq::A_FILTER, mix::multiband_eq::HIGHPASS_24DB);
    eq->setParameterFloat(mix::multiband_eq::A_FREQUENCY, 20.0f);
    for (int i = 0; i < 8; ++i) {
        const std::string& path = music == Music::OggStreams ? f.musicOgg[static_cast<size_t>(i)] : f.musicWav[static_cast<size_t>(i)];
        mix::Sound* sound = nullptr;
        const mix::Result made = music == Music::InMemory
                                     ? system->createSound(path.c_str(), mix::MODE_CREATECOMPRESSEDSAMPLE, &sound)
                                     : system->createStream(path.c_str(), mix::MODE_CREATESTREAM, &sound);
        Check(made, "music");
        source(level, sound, 0.1f);
    }
    const double wall = TimeRender(system, seconds, 800);
    int playing = 0;
    system->getChannelsPlaying(&playing);
    if (playing != 32) {
        std::fprintf(stderr, "expected 32 playing voices, found %d\n", playing);
        std::exit(1);
    }
    system->release();
    return seconds / wall;
}

double PlainLayer(const Fixtures& f, double seconds) {
    mix::System* system = ManualSystem();
    for (int i = 0; i < 32; ++i) {
        mix::Sound* sound = nullptr;
        Check(system->createSound(f.effects[static_cast<size_t>(i)].c_str(), mix::MODE_CREATECOMPRESSEDSAMPLE, &sound), "sound");
        PlayLooping(system, sound, nullptr, 0.5f);
    }
    const double wall = TimeRender(system, seconds, 1024);
    int playing = 0;
    system->getChannelsPlaying(&playing);
    if (playing != 32) {
        std::fprintf(stderr, "plain mix: expected 32 playing voices, found %d\n", playing);
        std::exit(1);
    }
    system->release();
    return seconds / wall;
}

// SDL_mixer's side: time spent between its first and last hook in each callback.
std::atomic<long long> gMixNanos{0};
std::atomic<long long> gMixFrames{0};
thread_local Clock::time_point gCallbackStart;

void MusicHook(void*, Uint8*, int) { gCallbackStart = Clock::now(); }

void PostMix(void*, Uint8*, int bytes) {
    gMixNanos += std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - gCallbackStart).count();
    gMixFrames += bytes / 8;
}

double PlainSdlMixer(const Fixtures& f, double seconds) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
        std::fprintf(stderr, "SDL_mixer: %s\n", SDL_GetError());
        return 0.0;
    }
    if (Mix_AllocateChannels(32) != 32) return 0.0;
    std::vector<Mix_Chunk*> chunks;
    for (int i = 0; i < 32; ++i) {
        chunks.push_back(Mix_LoadWAV(f.effects[static_cast<size_t>(i)].c_str()));
        if (chunks.back() == nullptr) {
            std::fprintf(stderr, "Mix_LoadWAV: %s\n", SDL_GetError());
            return 0.0;
        }
    }
    Mix_HookMusic(&MusicHook, nullptr);
    Mix_SetPostMix(&PostMix, nullptr);
    for (int i = 0; i < 32; ++i) {
        Mix_Volume(i, MIX_MAX_VOLUME / 2);
        Mix_PlayChannel(i, chunks[static_cast<size_t>(i)], -1);
    }
    SDL_Delay(200);  // settle
    if (Mix_Playing(-1) != 32) {
        std::fprintf(stderr, "SDL_mixer: expected 32 playing channels, found %d\n", Mix_Playing(-1));
        std::exit(1);
    }
    gMixNanos = 0;
    gMixFrames = 0;
    SDL_Delay(static_cast<Uint32>(seconds * 1000));
    Mix_HaltChannel(-1);
    Mix_HookMusic(nullptr, nullptr);
    Mix_SetPostMix(nullptr, nullptr);
    const double mixSeconds = static_cast<double>(gMixNanos.load()) * 1e-9;
    const double audioSeconds = static_cast<double>(gMixFrames.load()) / kRate;
    for (Mix_Chunk* chunk : chunks) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return mixSeconds > 0.0 ? audioSeconds / mixSeconds : 0.0;
}

template <typename Run>
double Median3(Run run) {
    double a = run(), b = run(), c = run();
    if (a > b) std::swap(a, b);
    if (b > c) std::swap(b, c);
    if (a > b) std::swap(a, b);
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof(one), &one);  // this thread, and the threads it starts, on one core

    const Fixtures fixtures = MakeFixtures();
    std::printf("Real-time factors (audio seconds rendered per second of one core), %.0f s of audio each\n", seconds);
    for (Music music : {Music::WavStreams, Music::OggStreams, Music::InMemory}) {
        const char* name = music == Music::WavStreams   ? "music as WAV streams:       "
                           : music == Music::OggStreams ? "music as Ogg Vorbis streams:"
                                                        : "music in memory:            ";
        std::printf("Full game graph, 32 voices, %s %8.1fx\n", name,
                    Median3([&] { return FullGraph(fixtures, music, seconds); }));
    }
    const double layer = Median3([&] { return PlainLayer(fixtures, seconds); });
    const double sdl = Median3([&] { return PlainSdlMixer(fixtures, std::min(seconds, 5.0)); });
    if (sdl <= 0.0) {
        std::fprintf(stderr, "SDL_mixer mixed nothing\n");
        return 1;
    }
    std::printf("Plain mix of 32 voices, this layer:                      %8.1fx\n", layer);
    std::printf("Plain mix of 32 voices, SDL_mixer:                       %8.1fx\n", sdl);
    std::printf("Plain mix, this layer / SDL_mixer:                       %8.2f\n", sdl > 0.0 ? layer / sdl : 0.0);
    std::error_code ignored;
    std::filesystem::remove_all(fixtures.folder, ignored);
    return 0;
}
