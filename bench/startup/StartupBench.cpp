// Start-up to the first presented frame, the game against an SDL2 program that opens a window of
// the same size with an OpenGL context, clears it and presents one frame. Each run is a process
// of its own, started fresh (exec) and timed from just before it is started to the moment it
// reports its first frame finished on the GPU; what follows (shutting down) is not counted. The
// sides alternate and the medians are printed with their ratio. The game runs with a home
// folder of its own whose saved settings keep it windowed at the SDL2 window's size, as on every
// run after the first (a first run goes fullscreen). With BENCH_BASELINE=path/to/another/
// bench_startup, that build's game runs alternately too.
// Run from the repository root under a display: bench_startup [RUNS]
#include <GL/glew.h>
#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchCheck.h"
#include "GameStartup.h"
#include "engine/Engine.h"
#include "graphics/Graphics.h"
#include "scenes/SceneSystem.h"

namespace {

constexpr int width = 1600;
constexpr int height = 900;

// Tells the parent the first frame is done: one byte on the pipe it handed over.
void Report(int fd, bool ok) {
    const char byte = ok ? '1' : '0';
    if (write(fd, &byte, 1) != 1) std::exit(1);
    close(fd);
}

int RunGame(int fd) {
    const bool started = StartUp();
    bool ok = false;
    if (started) {
        Engine& engine = GetEngine();
        engine.RunFrame(1.0f / 60.0f);
        glFinish();
        // The frame counts only if it drew a scene with a working shader program.
        const Graphics* graphics = engine.Get<Graphics>();
        const SceneSystem* scenes = engine.Get<SceneSystem>();
        ok = graphics && graphics->programBuilt && graphics->LastItemCount() > 0 && scenes && !scenes->scenes.empty();
    }
    Report(fd, ok);
    ShutDown();
    return ok ? 0 : 1;
}

int RunSdl(int fd) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        Report(fd, false);
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        Report(fd, false);
        return 1;
    }
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();
    Report(fd, true);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// Seconds from starting `self --side SIDE` to its report; negative when it failed.
double TimeChild(const std::string& self, const char* side) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1.0;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        const std::string fd = std::to_string(pipeFds[1]);
        execl(self.c_str(), self.c_str(), "--side", side, fd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    char byte = 0;
    const bool got = read(pipeFds[0], &byte, 1) == 1;
    const auto end = std::chrono::steady_clock::now();
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!got || byte != '1') return -1.0;
    return std::chrono::duration<double>(end - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--side") {
        const int fd = std::atoi(argv[3]);
        // The game's own console lines would only get in the way of the figures.
        if (!freopen("/dev/null", "w", stdout)) return 1;
        return std::string(argv[2]) == "sdl" ? RunSdl(fd) : RunGame(fd);
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const auto home = std::filesystem::temp_directory_path() / ("bench_startup_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home / "Documents/Quorvel/Tarnwick");
    std::ofstream(home / "Documents/Quorvel/Tarnwick/Stats_Config.json") << R"({"Name": "Stats_Config", "Fullscreen": false})";
    setenv("HOME", home.c_str(), 1);
    const char* baseline = std::getenv("BENCH_BASELINE");
    const bool withBaseline = baseline && *baseline;
    std::vector<double> game, sdl, old;
    for (int i = 0; i < runs; ++i) {
        game.push_back(TimeChild(argv[0], "game"));
        RequireWork(game.back() > 0.0, "bench_startup", "the game did not start and draw its first frame");
        sdl.push_back(TimeChild(argv[0], "sdl"));
        RequireWork(sdl.back() > 0.0, "bench_startup", "the SDL2 program did not present its frame");
        if (withBaseline) {
            old.push_back(TimeChild(baseline, "game"));
            RequireWork(old.back() > 0.0, "bench_startup", "the baseline game did not start and draw its first frame");
        }
    }
    const double a = Median(game), b = Median(sdl);
    std::printf("start-up to the first frame, medians of %d alternating runs\n", runs);
    std::printf("  game:   %7.1f ms\n  SDL2:   %7.1f ms\n  ratio:  %7.2f\n", a * 1e3, b * 1e3, a / b);
    if (withBaseline) {
        const double c = Median(old);
        std::printf("  baseline game (%s): %7.1f ms, ratio %.2f\n", baseline, c * 1e3, c / b);
    }
    std::filesystem::remove_all(home);
    return 0;
}
