// Draws N textured, coloured quads at 1600 x 900 through the graphics system and through SDL2's
// OpenGL renderer, with the same textures and positions, and prints frames per second.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <SDL.h>
#include <stb_image.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/FrameCapture.h"
#include "engine/Window.h"
#include "graphics/Graphics.h"

namespace {

constexpr int width = 1600;
constexpr int height = 900;
constexpr int frames = 30;

struct Quad {
    float x, y, size;
    float r, g, b, a;
    int texture;
};

std::vector<std::string> WriteTextures() {
    std::vector<std::string> paths;
    for (int t = 0; t < 4; ++t) {
        std::vector<unsigned char> rgba(32 * 32 * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = static_cast<unsigned char>(60 * t + 40);
            rgba[i + 1] = static_cast<unsigned char>((i / 4) % 256);
            rgba[i + 2] = static_cast<unsigned char>(200 - 40 * t);
            rgba[i + 3] = 255;
        }
        const std::string path = (std::filesystem::temp_directory_path() / ("bench_quad_" + std::to_string(t) + ".png")).string();
        FrameCapture::WritePng(path, 32, 32, rgba);
        paths.push_back(path);
    }
    return paths;
}

std::vector<Quad> MakeQuads(int count) {
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> x(-width / 2.0f, width / 2.0f), y(-height / 2.0f, height / 2.0f);
    std::uniform_real_distribution<float> size(8.0f, 48.0f), channel(0.3f, 1.0f);
    std::vector<Quad> quads;
    for (int i = 0; i < count; ++i) quads.push_back({x(random), y(random), size(random), channel(random), channel(random),
                                                     channel(random), 1.0f, i % 4});
    return quads;
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double GraphicsFps(Graphics& graphics, const std::vector<unsigned>& textures, const std::vector<Quad>& quads) {
    auto frame = [&] {
        graphics.Update(0.0f);
        for (const Quad& q : quads) {
            graphics.Submit(Matrix4::Translation(q.x, q.y, 0.0f) * Matrix4::Scale(q.size, q.size, 1.0f), q.a,
                            {q.r, q.g, q.b, q.a}, textures[static_cast<size_t>(q.texture)], {}, {1.0f, 1.0f},
                            &graphics.quadMesh);
        }
        graphics.Draw();
    };
    frame();
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) frame();
    glFinish();
    return frames / Seconds(start);
}

double SdlFps(const std::vector<std::string>& paths, const std::vector<Quad>& quads) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::printf("SDL renderer unavailable: %s\n", SDL_GetError());
        return 0.0;
    }
    std::vector<SDL_Texture*> textures;
    for (const std::string& path : paths) {
        int w = 0, h = 0, channels = 0;
        unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(texture, nullptr, pixels, w * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        stbi_image_free(pixels);
        textures.push_back(texture);
    }
    auto frame = [&] {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Quad& q : quads) {
            SDL_Texture* texture = textures[static_cast<size_t>(q.texture)];
            SDL_SetTextureColorMod(texture, static_cast<Uint8>(q.r * 255), static_cast<Uint8>(q.g * 255),
                                   static_cast<Uint8>(q.b * 255));
            SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(q.a * 255));
            // World y points up; SDL's points down.
            const SDL_FRect rect{width / 2.0f + q.x - q.size / 2.0f, height / 2.0f - q.y - q.size / 2.0f, q.size, q.size};
            SDL_RenderCopyF(renderer, texture, nullptr, &rect);
        }
        SDL_RenderPresent(renderer);
    };
    frame();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) frame();
    const double fps = frames / Seconds(start);
    for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return fps;
}

}  // namespace

int main() {
    const std::vector<std::string> paths = WriteTextures();
    const int counts[] = {1000, 10000, 50000};
    double ours[3] = {};
    {
        Engine& engine = GetEngine();
        engine.AddSystem(new Window());
        auto* graphics = new Graphics();
        engine.AddSystem(graphics);
        graphics->Init();
        glfwSwapInterval(0);
        std::vector<unsigned> textures;
        for (const std::string& path : paths) textures.push_back(graphics->LoadTexture(path));
        for (int i = 0; i < 3; ++i) ours[i] = GraphicsFps(*graphics, textures, MakeQuads(counts[i]));
        engine.Shutdown();
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::printf("SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    std::printf("%8s %14s %14s %8s\n", "quads", "Graphics fps", "SDL2 GL fps", "ratio");
    for (int i = 0; i < 3; ++i) {
        const double sdl = SdlFps(paths, MakeQuads(counts[i]));
        std::printf("%8d %14.1f %14.1f %8.2f\n", counts[i], ours[i], sdl, sdl > 0.0 ? ours[i] / sdl : 0.0);
    }
    SDL_Quit();
    for (const std::string& path : paths) std::filesystem::remove(path);
    return 0;
}
