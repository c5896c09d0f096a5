// The same scene through the graphics system and through SDL2's OpenGL renderer with render
// batching on: N rotated, tinted 48-pixel quads from one texture at 1600 x 900. Every
// measurement runs in a process of its own (so each side's peak memory is its own), the two
// sides alternate, and the medians of the repeats are printed with their ratio.
// Each side proves its work: a frame of its quads is read back and must show them, or the run
// ends non-zero. "main ms" is the graphics system's own main-thread work per frame (the quads
// submitted and the draw list built, no GL), the median of 30 headless frames' thread CPU time;
// "list ms" is the draw list alone: sorting, the opaque pass and finding hidden quads.
// With BENCH_BASELINE=path/to/another/bench_graphics_quads, that build's graphics side runs
// alternately too (today's build against an older one, in the same sitting).
// Run from the repository root: bench_graphics_quads [repeats] [alpha]
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <SDL.h>
#include <stb_image.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchCheck.h"
#include "engine/Engine.h"
#include "engine/Window.h"
#include "graphics/FrameCapture.h"
#include "graphics/Graphics.h"

namespace {

constexpr int width = 1600;
constexpr int height = 900;
constexpr float quadSize = 48.0f;
// A timed run goes on until it has reached both this duration and the minimum frame count.
constexpr double minimumSeconds = 2.0;
constexpr int minimumFrames = 5;

// Centre in world units with the origin mid-screen, angle in radians, and tint channels from 0 to
// 1.
struct Quad {
    float x, y, radians;
    float r, g, b;
};

struct Result {
    double fps = 0.0;
    long peakKiB = 0;
    int drawCalls = 0;
    int textureChanges = 0;
    double litShare = 0.0;  // the share of the read-back frame's pixels that are not background
    double mainMs = 0.0;    // the graphics system's own work per frame on the main thread
    double listMs = 0.0;    // the part of it that turns the queue into the draw list
};

double ThreadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double LitShare(const unsigned char* rgba, size_t pixels) {
    size_t lit = 0;
    for (size_t i = 0; i < pixels; ++i) lit += (rgba[i * 4] | rgba[i * 4 + 1] | rgba[i * 4 + 2]) != 0;
    return pixels ? static_cast<double>(lit) / static_cast<double>(pixels) : 0.0;
}

void WriteTexture(const std::string& path) {
    std::vector<unsigned char> rgba(48 * 48 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const size_t x = (i / 4) % 48, y = (i / 4) / 48;
        // With x and y at most 47, red peaks at 80 + 141 = 221 and green at 60 + 188 = 248, so
        // neither overflows a byte. Blue alternates between 50 and 200 in 6-pixel squares.
        rgba[i] = static_cast<unsigned char>(80 + x * 3);
        rgba[i + 1] = static_cast<unsigned char>(60 + y * 4);
        rgba[i + 2] = static_cast<unsigned char>(((x / 6 + y / 6) % 2) * 150 + 50);
        rgba[i + 3] = 255;
    }
    FrameCapture::WritePng(path, 48, 48, rgba);
}

std::vector<Quad> MakeQuads(int count) {
    // The fixed seed gives both sides, each in its own process, the same quads in the same order.
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> x(-width / 2.0f, width / 2.0f), y(-height / 2.0f, height / 2.0f);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f), channel(0.3f, 1.0f);
    std::vector<Quad> quads;
    quads.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) quads.push_back({x(random), y(random), angle(random), channel(random), channel(random), channel(random)});
    return quads;
}

template <typename Frame, typename Finish>
double FramesPerSecond(Frame frame, Finish finish) {
    // Two untimed frames take the first-use costs, and finish waits for their work so that none of
    // it falls inside the timed span.
    frame();
    frame();
    finish();
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    double seconds = 0.0;
    // At 10 ms a frame this runs about 200 frames to fill 2 seconds; at 1 second a frame it runs
    // 5.
    while (frames < minimumFrames || seconds < minimumSeconds) {
        frame();
        ++frames;
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Frames may still be queued when the loop ends, so the time is taken again after waiting for
    // them. Otherwise the rate would count submitted frames, not drawn ones.
    finish();
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return frames / seconds;
}

long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in KiB and is the process's high-water mark. It never goes down, so a
    // second run in the same process would inherit the peak of the first.
    return usage.ru_maxrss;
}

Result RunGraphics(const std::string& path, int count, float alpha) {
    Result result;
    Engine& engine = GetEngine();
    engine.AddSystem(new Window());
    auto* graphics = new Graphics();
    engine.AddSystem(graphics);
    graphics->Init();
    // "BENCH_DRAW_ALL=1" draws every quad in order: the batches without the hidden-work skip.
    if (const char* all = std::getenv("BENCH_DRAW_ALL"); all && std::string(all) == "1") graphics->skipHiddenWork = false;
    glfwSwapInterval(0);
    const unsigned texture = graphics->LoadTexture(path);
    const std::vector<Quad> quads = MakeQuads(count);
    const auto submit = [&] {
        graphics->Update(0.0f);
        for (const Quad& q : quads) {
            graphics->Submit(Matrix4::Translation(q.x, q.y, 0.0f) * Matrix4::RotationZ(q.radians) *
                                 Matrix4::Scale(quadSize, quadSize, 1.0f),
                             alpha, {q.r, q.g, q.b, 1.0f}, texture, {}, {1.0f, 1.0f}, &graphics->quadMesh);
        }
    };
    const auto frame = [&] {
        submit();
        graphics->Draw();
        result.drawCalls = graphics->LastDrawCalls();
    };
    result.fps = FramesPerSecond(frame, [] { glFinish(); });
    // The same frames headless: submitted, then turned into a draw list (hidden quads found and
    // all), nothing drawn.
    std::vector<double> mainMs, listMs;
    graphics->headless = true;
    for (int i = 0; i < 30; ++i) {
        const double start = ThreadMs();
        submit();
        const double submitted = ThreadMs();
        graphics->Draw();
        const double end = ThreadMs();
        mainMs.push_back(end - start);
        listMs.push_back(end - submitted);
    }
    graphics->headless = false;
    std::sort(mainMs.begin(), mainMs.end());
    std::sort(listMs.begin(), listMs.end());
    result.mainMs = mainMs[mainMs.size() / 2];
    result.listMs = listMs[listMs.size() / 2];
    // One more frame, captured as the game's screenshots are, shows whether the quads were drawn.
    const std::string shot = path + ".shot.png";
    FrameCapture::Request(shot);
    frame();
    RequireWork(graphics->LastItemCount() == quads.size(), "bench_graphics_quads", "the graphics system lost quads");
    int w = 0, h = 0, channels = 0;
    if (unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 4)) {
        result.litShare = LitShare(pixels, static_cast<size_t>(w) * static_cast<size_t>(h));
        stbi_image_free(pixels);
    }
    std::filesystem::remove(shot);
    // All quads share a depth, so depth order is submission order: count the items whose texture
    // differs from the one before.
    unsigned last = 0;
    for (size_t i = 0; i < quads.size(); ++i) {
        if (texture != last) ++result.textureChanges;
        last = texture;
    }
    engine.Shutdown();
    result.peakKiB = PeakKiB();
    return result;
}

Result RunSdl(const std::string& path, int count, float alpha) {
    Result result;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
        return result;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "SDL renderer unavailable: %s\n", SDL_GetError());
        return result;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return result;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(texture, nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    stbi_image_free(pixels);
    const std::vector<Quad> quads = MakeQuads(count);
    const auto draw = [&] {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            for (const Quad& q : quads) {
                SDL_SetTextureColorMod(texture, static_cast<Uint8>(q.r * 255), static_cast<Uint8>(q.g * 255),
                                       static_cast<Uint8>(q.b * 255));
                SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(alpha * 255));
                // World y points up and angles turn counter-clockwise; SDL's are the other way.
                const SDL_FRect rect{width / 2.0f + q.x - quadSize / 2.0f, height / 2.0f - q.y - quadSize / 2.0f,
                                     quadSize, quadSize};
                SDL_RenderCopyExF(renderer, texture, nullptr, &rect, -q.radians * 57.29578, nullptr, SDL_FLIP_NONE);
            }
    };
    result.fps = FramesPerSecond(
        [&] {
            draw();
            SDL_RenderPresent(renderer);
        },
        [&] {
            // Reading one pixel waits for every queued draw.
            Uint32 pixel = 0;
            const SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
        });
    // One more frame, read back before it is presented, shows whether the quads were drawn.
    draw();
    std::vector<unsigned char> frame(static_cast<size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, frame.data(), width * 4) == 0) {
        result.litShare = LitShare(frame.data(), static_cast<size_t>(width) * height);
    }
    SDL_RenderPresent(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    result.peakKiB = PeakKiB();
    result.drawCalls = -1;  // not counted on this side
    return result;
}

// Runs one side in a child process and reads its result line.
Result Child(const std::string& self, const std::string& side, int count, float alpha, const std::string& texture) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        const std::string countText = std::to_string(count), alphaText = std::to_string(alpha);
        const std::string sideName = side == "baseline" ? "graphics" : side;
        execl(self.c_str(), self.c_str(), "--side", sideName.c_str(), countText.c_str(), alphaText.c_str(), texture.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    std::string text;
    char buffer[256];
    ssize_t got = 0;
    while ((got = read(pipeFds[0], buffer, sizeof(buffer))) > 0) text.append(buffer, static_cast<size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    RequireWork(WIFEXITED(status) && WEXITSTATUS(status) == 0, "bench_graphics_quads", ("the " + side + " side failed").c_str());
    Result result;
    const size_t at = text.rfind("RESULT");
    const bool read = at != std::string::npos &&
                      std::sscanf(text.c_str() + at, "RESULT %lf %ld %d %d %lf %lf %lf", &result.fps, &result.peakKiB,
                                  &result.drawCalls, &result.textureChanges, &result.litShare, &result.mainMs,
                                  &result.listMs) >= 5;
    RequireWork(read && result.fps > 0.0, "bench_graphics_quads", ("the " + side + " side measured nothing").c_str());
    // Even 1 000 quads of this size cover most of the frame; a frame this empty drew nothing.
    RequireWork(result.litShare > 0.25, "bench_graphics_quads", ("the " + side + " side's frame shows no quads").c_str());
    return result;
}

// Takes a copy, so sorting leaves the caller's order alone. With an even count it picks the upper
// middle: for 1, 2, 3, 4 it returns 3.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double LoadAverage() {
    double load = 0.0;
    if (FILE* file = std::fopen("/proc/loadavg", "r")) {
        // The first number in the file is the one-minute average; 0 stands for an unreadable one.
        if (std::fscanf(file, "%lf", &load) != 1) load = 0.0;
        std::fclose(file);
    }
    return load;
}

}  // namespace

int main(int argc, char** argv) {
    // One side's run: --side graphics|sdl COUNT ALPHA TEXTURE.png
    if (argc >= 6 && std::string(argv[1]) == "--side") {
        const std::string side = argv[2];
        const int count = std::atoi(argv[3]);
        const float alpha = static_cast<float>(std::atof(argv[4]));
        const Result r = side == "sdl" ? RunSdl(argv[5], count, alpha) : RunGraphics(argv[5], count, alpha);
        std::printf("RESULT %.3f %ld %d %d %.4f %.4f %.4f\n", r.fps, r.peakKiB, r.drawCalls, r.textureChanges,
                    r.litShare, r.mainMs, r.listMs);
        return 0;
    }
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const float alpha = argc > 2 ? static_cast<float>(std::atof(argv[2])) : 1.0f;
    const std::string path = (std::filesystem::temp_directory_path() / ("bench_quad_" + std::to_string(::getpid()) + ".png")).string();
    WriteTexture(path);
    std::printf("%d alternating runs per side, medians; quad alpha %.2f; load average %.1f at start on %ld cores\n",
                repeats, alpha, LoadAverage(), sysconf(_SC_NPROCESSORS_ONLN));
    const char* baseline = std::getenv("BENCH_BASELINE");
    const bool withBaseline = baseline && *baseline;
    if (withBaseline) std::printf("baseline: %s\n", baseline);
    std::printf("%8s %13s %13s %7s %8s %8s %14s %14s %11s %16s", "quads", "Graphics fps", "SDL2 fps", "ratio", "main ms",
                "list ms", "Graphics MiB", "SDL2 MiB", "draw calls", "texture changes");
    if (withBaseline) std::printf(" %13s %7s %8s %8s", "baseline fps", "ratio", "main ms", "list ms");
    std::printf("\n");
    for (const int count : {1000, 10000, 50000}) {
        std::vector<double> ours, theirs, oursMemory, theirsMemory, oursMain, oursList, olds, oldsMain, oldsList;
        Result last;
        for (int i = 0; i < repeats; ++i) {
            last = Child(argv[0], "graphics", count, alpha, path);
            ours.push_back(last.fps);
            oursMain.push_back(last.mainMs);
            oursList.push_back(last.listMs);
            oursMemory.push_back(static_cast<double>(last.peakKiB) / 1024.0);
            const Result sdl = Child(argv[0], "sdl", count, alpha, path);
            theirs.push_back(sdl.fps);
            theirsMemory.push_back(static_cast<double>(sdl.peakKiB) / 1024.0);
            if (withBaseline) {
                const Result old = Child(baseline, "baseline", count, alpha, path);
                olds.push_back(old.fps);
                oldsMain.push_back(old.mainMs);
                oldsList.push_back(old.listMs);
            }
        }
        const double a = Median(ours), b = Median(theirs);
        std::printf("%8d %13.1f %13.1f %7.2f %8.2f %8.2f %14.0f %14.0f %11d %16d", count, a, b, b > 0.0 ? a / b : 0.0,
                    Median(oursMain), Median(oursList), Median(oursMemory), Median(theirsMemory), last.drawCalls,
                    last.textureChanges);
        if (withBaseline) {
            const double c = Median(olds);
            std::printf(" %13.1f %7.2f %8.2f %8.2f", c, b > 0.0 ? c / b : 0.0, Median(oldsMain), Median(oldsList));
        }
        std::printf("\n");
    }
    std::printf("load average %.1f at end\n", LoadAverage());
    std::filesystem::remove(path);
    return 0;
}
