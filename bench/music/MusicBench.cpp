// How fast a level's music renders, offline on one core: a level sound with eight streamed
// layers (two of them behind speed-driven filters), its high-pass filter, the master
// compressor and one spectrum FFT, built from the game's own classes and mixed in manual
// mode, 800 frames per call (a 60 Hz frame). Usage: bench_music [SECONDS]. The figure is the
// median of three runs, and is printed only when all eight layers loaded and play into the mix.
#include <sched.h>
#include <unistd.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchCheck.h"
#include "audio/AudioSystem.h"
#include "audio/LevelSound.h"
#include "audio/Spectrum.h"
#include "audio/Sound.h"
#include "audio/TempoTools.h"
#include "engine/Clock.h"
#include "mixer/Mixer.h"
#include "objects/GameObject.h"

namespace {

void WriteLayer(const std::string& path, double seconds, double frequency) {
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) std::exit(1);
    const int frames = static_cast<int>(seconds * 48000);
    std::vector<float> data(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const float v = static_cast<float>(0.05 * std::sin(2 * std::numbers::pi * frequency * i / 48000.0));
        data[2 * static_cast<size_t>(i)] = v;
        data[2 * static_cast<size_t>(i) + 1] = 0.9f * v;
    }
    sf_writef_float(file, data.data(), frames);
    sf_close(file);
}

double RunOnce(double seconds) {
    AudioSystem::SetManualOutput(true);
    auto audio = std::make_unique<AudioSystem>();
    Clock clock;
    clock.Init();
    TempoTools tempo;
    std::vector<GameObject*> scene;
    GameObject object;
    object.name = "MusicPlayer";
    object.sceneObjects = &scene;
    scene.push_back(&object);
    auto level = std::make_unique<LevelSound>();
    level->owner = &object;
    object.components.push_back(level.get());
    std::string sources;
    for (int i = 0; i < 8; ++i) {
        const std::string file = "Assets/Bench/layer" + std::to_string(i) + ".json";
        const char* dsp = i == 6 ? R"(, "Velocity DSP": "LP")" : i == 7 ? R"(, "Velocity DSP": "HP")" : "";
        FILE* out = std::fopen(file.c_str(), "w");
        std::fprintf(out, R"({"Volume": 0.5, "Loop Count": -1, "Sounds": ["Assets/Bench/layer%d.wav"]%s})", i, dsp);
        std::fclose(out);
        sources += (i ? ", \"" : "\"") + file + "\"";
    }
    JsonDocument keys;
    keys.Parse((R"({"Tempo": 120, "Music Sources": [)" + sources + "]}").c_str());
    level->Read(keys);
    level->Init();
    auto spectrum = std::make_unique<Spectrum>();
    spectrum->owner = &object;
    spectrum->Init();
    RequireWork(level->musicSources.size() == 8, "bench_music", "the level sound did not read its eight music sources");
    for (auto& source : level->musicSources) {
        const bool loaded = source->sounds.size() == 1 && source->sounds[0] && source->sounds[0]->fmodSound;
        RequireWork(loaded, "bench_music", "a music layer did not load (see Logs/Trace)");
        source->OnBeat(0, 0.0f);
    }
    std::vector<float> mix(800 * 2);
    // The first call starts the eight layers; each must be playing and the mix must carry them.
    level->Update(1.0f / 60.0f);
    audio->Update(1.0f / 60.0f);
    audio->Render(mix.data(), 800);
    int playing = 0;
    audio->GetSystem()->getChannelsPlaying(&playing);
    RequireWork(playing == 8, "bench_music", "the eight music layers are not all playing");
    float peak = 0.0f;
    for (float sample : mix) peak = std::max(peak, std::fabs(sample));
    RequireWork(peak > 0.001f, "bench_music", "the mix is silent");
    const int calls = static_cast<int>(seconds * 60.0);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) {
        level->Update(1.0f / 60.0f);
        audio->Update(1.0f / 60.0f);
        audio->Render(mix.data(), 800);
        spectrum->ReadBands();
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    spectrum.reset();
    object.components.clear();
    level.reset();
    audio.reset();
    return seconds / elapsed;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 10.0;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    sched_setaffinity(0, sizeof(one), &one);
    const auto folder = std::filesystem::temp_directory_path() / ("bench_music_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    std::filesystem::create_directories("Logs/Trace");
    // The game opens only what lies under its Assets folder, so the layers are written there.
    std::filesystem::create_directories("Assets/Bench");
    for (int i = 0; i < 8; ++i) WriteLayer("Assets/Bench/layer" + std::to_string(i) + ".wav", 4.0, 110.0 * (i + 1));
    std::vector<double> factors;
    for (int run = 0; run < 3; ++run) factors.push_back(RunOnce(seconds));
    std::sort(factors.begin(), factors.end());
    std::printf("level music graph (8 streamed layers, EQs, compressor, FFT): %.1fx real time (median of 3, %.0f s each)\n",
                factors[1], seconds);
    std::filesystem::current_path("/");
    std::filesystem::remove_all(folder);
    return 0;
}
