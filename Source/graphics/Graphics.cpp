#include "graphics/Graphics.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <numeric>
#include <iostream>

#include "engine/AssetPath.h"
#include "engine/Engine.h"
#include "engine/IDebugOverlay.h"
#include "engine/Input.h"
#include "engine/Trace.h"
#include "engine/Window.h"
#include "graphics/FrameCapture.h"
#include "graphics/ImagePreloader.h"
#include "graphics/PngImage.h"
#include "graphics/ShaderProgram.h"
#include "scenes/SavedData.h"

namespace {

// The constructor loads these into the cache, so a later LoadTexture finds them without decoding.
// The cache key is the exact string, so a path spelled differently is loaded again.
const char* const preloadedTextures[] = {
    "Assets/Art/Tilesets/level1_tileset.png",
    "Assets/Art/Tilesets/level2_tileset.png",
    "Assets/Art/Tilesets/level3_tileset.png",
    "Assets/Art/Tilesets/collision_tileset.png",
    "Assets/Art/BP_backgrounds_background03_v3.png",
    "Assets/Art/BP_backgrounds_background02_v3.png",
    "Assets/Art/BP_backgrounds_background01_v3.png",
    "Assets/Art/BP_backgrounds_Tutorialbackground03_v2.png",
    "Assets/Art/BP_Character_NPC_Skinned01_v1.png",
    "Assets/Art/SR_character_NPC_SpritesheetHuman03_v2.png",
    "Assets/Art/SR_character_NPC_SpritesheetHuman02_v2.png",
    "Assets/Art/BP_characters_mainSmall_v5.png",
    "Assets/Art/SR_character_NPC_Cat02_v2.png",
    "Assets/Art/BP_Character_NPC_Cat01_v1.png",
    "Assets/Art/BP_UI_TeamLogoSpritesheet01_v1.png",
    "Assets/Art/BP_Props_VostrelBillboard01_v1.png",
    "Assets/Art/BP_props_BrackenfoldSign001_v1.png",
    "Assets/Art/BP_Environments_Props_Train01_v1.png",
};

// Smaller depths are drawn first, so debug lines at 200 lie over debug circles at 101.
constexpr float lineDepth = 200.0f;
constexpr float circleDepth = 101.0f;

}  // namespace

// The decoded RGBA pixels of a PNG, or none when the file cannot be opened or decoded or the
// driver cannot hold an image that large.
struct Graphics::DecodedImage {
    std::unique_ptr<PngImage> png;
    bool opaque = false;  // every pixel's alpha is 255
    const unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;

    DecodedImage(std::unique_ptr<PngImage> decoded, bool allOpaque) : png(std::move(decoded)), opaque(allOpaque) {
        GLint maxSize = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
        if (!png || !png->pixels || (maxSize > 0 && (png->width > maxSize || png->height > maxSize))) {
            opaque = false;
            return;
        }
        pixels = png->pixels;
        width = png->width;
        height = png->height;
    }
};

namespace {

// A quad of the given size, rotation and centre.
Matrix4 QuadMatrix(const Vec2& centre, float depth, float radians, float width, float height) {
    // The product applies right to left: the unit quad is scaled, then rotated about its own
    // centre, then moved. Another order would skew the quad or swing it around the origin.
    return Matrix4::Translation(centre.x, centre.y, depth) * Matrix4::RotationZ(radians) *
           Matrix4::Scale(width, height, 1.0f);
}

}  // namespace

Graphics* FindGraphics() {
    for (ISystem* system : GetEngine().systems) {
        // The cast is unchecked, so no other kind of system may return this name.
        if (system->GetName() == "Graphics System") return static_cast<Graphics*>(system);
    }
    return nullptr;
}

std::unique_ptr<ImagePreloader> Graphics::StartPreloading() {
    return std::make_unique<ImagePreloader>(std::vector<std::string>(std::begin(preloadedTextures), std::end(preloadedTextures)),
                                            ImagePreloader::DefaultThreads());
}

Graphics::Graphics(std::unique_ptr<ImagePreloader> preloading) : preloader(std::move(preloading)) {
    if (!preloader) preloader = StartPreloading();
    window = GetEngine().Get<Window>();
    if (window) {
        window->clearFrame = [](int width, int height) {
            glViewport(0, 0, width, height);
            glClear(GL_COLOR_BUFFER_BIT);
        };
    }
    RefreshWindowSize();
    // The entry points are loaded while the window's context is current, before anything draws.
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) std::cerr << "ERROR: Failed to initialize the GLEW library. [Graphics]" << std::endl;
    // GLEW may leave a harmless error behind on core profiles.
    while (glGetError() != GL_NO_ERROR) {
    }

    program = LoadShaderProgram(&programBuilt);
    if (!programBuilt) {
        std::cerr << "ERROR: No Active Shaders Found. [Graphics]" << std::endl;
        TraceError("Graphics", "Graphics", "No Active Shaders Found: everything draws as flat colour");
    }
    glUseProgram(program);

    modelLocation = glGetUniformLocation(program, "model");
    viewLocation = glGetUniformLocation(program, "view");
    projectionLocation = glGetUniformLocation(program, "projection");
    texOffsetLocation = glGetUniformLocation(program, "texOffset");
    texScaleLocation = glGetUniformLocation(program, "texScale");
    colorLocation = glGetUniformLocation(program, "inColor");
    alphaLocation = glGetUniformLocation(program, "inAlpha");
    texExistsLocation = glGetUniformLocation(program, "texExists");
    perVertexLocation = glGetUniformLocation(program, "perVertex");

    UpdateCamera();
    quadMesh = Mesh::CreateQuad(program);
    batchBuffer.Create(program);
    debugCircleTexture = LoadTexture("Assets/Art/debug_Circle.png");
    debugTriangleTexture = LoadTexture("Assets/Art/debug_Triangle.png");
    // The preloaded textures go up one a frame once the first frame is out, or at once when
    // something asks for one of them sooner.
    while (glGetError() != GL_NO_ERROR) {
    }
}

Graphics::~Graphics() {
    if (window) window->clearFrame = nullptr;
    preloader.reset();
    if (Input* input = GetEngine().Get<Input>(); input && input->camera == this) input->camera = nullptr;
    queue.clear();
    batchBuffer.Release();
    quadMesh.Release();
    for (const auto& [path, texture] : textures) glDeleteTextures(1, &texture);
    textures.clear();
    opaqueTextures.clear();
    for (unsigned texture : replacedTextures) glDeleteTextures(1, &texture);
    replacedTextures.clear();
    if (program) glDeleteProgram(program);
}

void Graphics::Init() {
    if (!window) window = GetEngine().Get<Window>();
    RefreshWindowSize();
    if (Input* input = GetEngine().Get<Input>()) input->camera = this;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glViewport(0, 0, framebufferWidth, framebufferHeight);
}

void Graphics::BeginFrame(float) {
    // One preloaded image a display frame, whatever the frame's ticks.
    if (framesDrawn > 0) UploadOnePreloaded();
}

void Graphics::Update(float) {
    // Last in the tick: the camera has moved for it.
    cameraBeforeTick = cameraTicked && !cameraSnapped ? cameraAtTick : cameraPosition;
    cameraAtTick = cameraPosition;
    cameraTicked = true;
    cameraSnapped = false;
    UpdateCamera();
    if (!headless) glClear(GL_COLOR_BUFFER_BIT);
}

void Graphics::CheckViewport() {
    if (!window || !window->handle) return;
    int width = 0, height = 0;
    glfwGetFramebufferSize(window->handle, &width, &height);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] != width || viewport[3] != height) glViewport(0, 0, width, height);
}

void Graphics::Draw() {
    // Every frame, before anything is drawn: the framebuffer may have been resized.
    CheckViewport();
    if (headless && !FrameCapture::HasPending()) {
        BuildDrawList();
        queue.clear();
        return;
    }
    // Cleared and placed here, once per display frame: a frame may run no tick at all.
    const Vec2 drawn = DrawnCamera();
    UpdateCamera({drawn.x + viewShake.x, drawn.y + viewShake.y});
    glClear(GL_COLOR_BUFFER_BIT);
    RenderQueue();
    if (IDebugOverlay* overlay = IDebugOverlay::Installed()) overlay->DrawOverlay();
    FrameCapture::CapturePending();
    if (window && window->handle) {
        glfwSwapBuffers(window->handle);
        window->FramePresented();
    }
    queue.clear();
    ++framesDrawn;
}

void Graphics::UploadOnePreloaded() {
    if (!preloader) return;
    ImagePreloader::Image image;
    const bool taken = preloader->TakeDecoded(image);
    // Every image handed over: the workers have finished.
    if (preloader->Empty()) preloader.reset();
    // Something may have loaded the path in the meantime; the cache keeps the first.
    if (!taken || textures.count(image.path) > 0) return;
    DecodedImage decoded(std::move(image.png), image.opaque);
    int width = 0, height = 0;
    UploadTexture(image.path, decoded, GL_NEAREST, nullptr, width, height);
}

void Graphics::BuildDrawList() {
    order.resize(queue.size());
    std::iota(order.begin(), order.end(), 0u);
    // A queue submitted in depth order (often the case) needs no sort.
    // Equal depths keep their submission order; the index breaks ties so the sort needs no buffer.
    const auto nearer = [this](uint32_t a, uint32_t b) { return queue[a].depth < queue[b].depth; };
    if (!std::is_sorted(order.begin(), order.end(), nearer)) {
        std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
            return queue[a].depth < queue[b].depth || (queue[a].depth == queue[b].depth && a < b);
        });
    }
    lastItemCount = queue.size();
    if (drawPath == DrawPath::Batched) {
        bool hidden = false;
        if (depthBits < 0) {
            // Asked once: the window's framebuffer keeps its depth buffer for the whole run.
            depthBits = 0;
            if (window && window->handle) {
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
                glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_DEPTH,
                                                      GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
                while (glGetError() != GL_NO_ERROR) {
                }
            }
        }
        if (skipHiddenWork && depthBits >= 24) {
            GLint viewport[4] = {0, 0, 0, 0};
            glGetIntegerv(GL_VIEWPORT, viewport);
            const Matrix4 toClip = projection * view;
            // Pixels per square world unit, from the same matrices the shader uses.
            const float pixelArea = std::fabs(toClip(0, 0) * toClip(1, 1) - toClip(0, 1) * toClip(1, 0)) *
                                    static_cast<float>(viewport[2]) * static_cast<float>(viewport[3]) * 0.25f;
            // Depth testing costs more than it saves until opaque quads could cover the viewport
            // several times over.
            // The last texture's answer is kept: runs of one texture are the rule.
            OpaqueTexture known;
            const auto opaque = [&](const RenderItem& item) { return IsOpaque(item, known); };
            double opaqueArea = 0.0;
            for (const RenderItem& item : queue) {
                if (item.mesh == &quadMesh && opaque(item)) {
                    const Matrix4& m = item.model;
                    opaqueArea += std::fabs(m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0)) * pixelArea;
                }
            }
            if (opaqueArea >= static_cast<double>(skipAboveCover) * viewport[2] * viewport[3]) {
                coverage.Reset(toClip, viewport[0], viewport[1], viewport[2], viewport[3]);
                hidden = drawList.BuildOpaqueFirst(queue, order, opaque, &coverage);
            }
        }
        if (!hidden) drawList.Build(queue, order);
        lastDrawCalls = drawList.DrawCalls();
    } else {
        drawList.Clear();
        lastDrawCalls = static_cast<int>(std::count_if(order.begin(), order.end(), [this](uint32_t index) {
            return queue[index].mesh != nullptr;
        }));
    }
}

void Graphics::RenderQueue() {
    BuildDrawList();
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    if (drawPath == DrawPath::PerItem) {
        glUniform1i(perVertexLocation, 0);
        for (const uint32_t index : order) DrawItem(queue[index]);
        return;
    }
    batchBuffer.Upload(drawList);
    if (drawList.depthTested) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        // Opaque items replace what is under them, so they need no blending, and the renderer
        // need not read the colour buffer for them.
        if (drawList.opaqueRuns > 0) glDisable(GL_BLEND);
    }
    bool perVertex = false;
    for (size_t r = 0; r < drawList.runs.size(); ++r) {
        const DrawList::Run& run = drawList.runs[r];
        if (drawList.depthTested && static_cast<int>(r) == drawList.opaqueRuns) {
            glDepthMask(GL_FALSE);
            glEnable(GL_BLEND);
        }
        if (run.single) {
            if (perVertex) glUniform1i(perVertexLocation, 0);
            perVertex = false;
            DrawItem(*run.single);
            continue;
        }
        if (!perVertex) {
            glUniform1i(perVertexLocation, 1);
            glBindVertexArray(batchBuffer.vertexArray);
            perVertex = true;
        }
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawElements(GL_TRIANGLES, run.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(run.firstIndex) * sizeof(uint32_t)));
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUniform1i(perVertexLocation, 0);
    if (drawList.depthTested) {
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
    }
}

bool Graphics::IsOpaque(const RenderItem& item, OpaqueTexture& known) const {
    if (item.alpha != 1.0f) return false;
    if (item.texture == 0) return item.color.w == 1.0f;
    // A clear tint leaves the art as drawn; any other tint multiplies its alpha in.
    if (item.color.w != 0.0f && item.color.w != 1.0f) return false;
    if (item.texture != known.texture) {
        known.texture = item.texture;
        known.opaque = opaqueTextures.count(item.texture) > 0;
    }
    return known.opaque;
}

// Sets every per-item uniform afresh, so no item inherits state from the one before, and leaves
// vertex array and texture unbound.
void Graphics::DrawItem(const RenderItem& item) {
    if (!item.mesh) return;
    glBindVertexArray(item.mesh->vertexArray);
    Matrix4 model = item.model;
    // Depth only orders the queue; every quad is drawn in the z = 0 plane.
    model(2, 3) = 0.0f;
    glUniformMatrix4fv(modelLocation, 1, GL_FALSE, model.Data());
    glUniform4f(colorLocation, item.color.x, item.color.y, item.color.z, item.color.w);
    glUniform1f(alphaLocation, item.alpha);
    glBindTexture(GL_TEXTURE_2D, item.texture);
    // frameCounts holds rows in x and columns in y, and 0 counts as 1 to avoid dividing by it. A
    // sheet of 2 rows and 4 columns gives a scale of 0.25 across and 0.5 down.
    const float rows = item.frameCounts.x != 0.0f ? item.frameCounts.x : 1.0f;
    const float columns = item.frameCounts.y != 0.0f ? item.frameCounts.y : 1.0f;
    glUniform2f(texScaleLocation, 1.0f / columns, 1.0f / rows);
    glUniform2f(texOffsetLocation, item.texOffset.x, item.texOffset.y);
    glUniform1i(texExistsLocation, item.texture != 0 ? 1 : 0);
    glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Makes no GL calls. The item's depth is the model's z translation. The mesh is kept as a pointer,
// so it must outlive the queue entry.
void Graphics::Submit(const Matrix4& model, float alpha, const Vec4& color, GLuint texture, const Vec2& texOffset,
                      const Vec2& frameCounts, const Mesh* mesh) {
    RenderItem item;
    item.depth = model(2, 3);
    item.model = model;
    item.alpha = alpha;
    item.color = color;
    item.texture = texture;
    item.mesh = mesh;
    item.texOffset = texOffset;
    item.frameCounts = frameCounts;
    queue.push_back(item);
}

// A cached texture keeps the filter it was loaded with. A failed load is cached as well, as its
// clear pixel, so the file is not tried again here.
GLuint Graphics::LoadTexture(const std::string& path) {
    if (auto found = textures.find(path); found != textures.end()) return found->second;
    int width = 0, height = 0;
    return LoadTextureFiltered(path, GL_NEAREST, nullptr, width, height);
}

// Decodes on every call, which is how width and height get filled; the cache holds only texture
// names. Both are 0 when the image fails.
GLuint Graphics::LoadTextureLinear(const std::string& path, int& width, int& height) {
    return LoadTextureFiltered(path, GL_LINEAR, "Failed to load texture for mesh!", width, height);
}

GLuint Graphics::GetTexture(const std::string& name) {
    const std::string path = "Assets/Art/" + name + ".png";
    // A refused name gets no texture at all, so nothing outside the game folder is opened.
    if (!ConfineToGameFolder(path, "Graphics", "GetTexture")) return 0;
    return LoadTexture(path);
}

GLuint Graphics::LoadTextureFiltered(const std::string& path, GLint filter, const char* failure, int& width,
                                     int& height) {
    // A preloaded image is taken from the workers (waiting for it if they are still at it);
    // anything else is decoded here.
    std::unique_ptr<PngImage> png;
    bool opaque = false;
    if (preloader && preloader->Holds(path)) {
        ImagePreloader::Image image = preloader->Take(path);
        png = std::move(image.png);
        opaque = image.opaque;
    } else {
        png = std::make_unique<PngImage>(path);
        opaque = ImagePreloader::EveryPixelOpaque(*png);
    }
    DecodedImage image(std::move(png), opaque);
    return UploadTexture(path, image, filter, failure, width, height);
}

GLuint Graphics::UploadTexture(const std::string& path, const DecodedImage& image, GLint filter, const char* failure,
                               int& width, int& height) {
    if (!image.pixels) {
        // The console line stays for whoever watches it; the log is where failures are looked for.
        if (failure) std::cerr << failure << std::endl;
        else std::cerr << "Failed to load texture for mesh at " << path << std::endl;
        TraceError("Graphics", "LoadTexture", "Failed to load texture for mesh at \"" + PrintableText(path) + "\"");
    }
    width = image.width;
    height = image.height;

    // A path the linear loader made before is decoded into the same name again: whoever holds
    // it draws the new pixels, and a skeleton loaded again never adds a texture.
    GLuint texture = 0;
    if (const auto cached = textures.find(path);
        filter == GL_LINEAR && cached != textures.end() && linearTextures.contains(cached->second)) {
        texture = cached->second;
    } else {
        glGenTextures(1, &texture);
    }
    if (filter == GL_LINEAR) linearTextures.insert(texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Broken art gets one clear pixel rather than no storage: an empty texture samples as
    // opaque black, and a missing image should show nothing.
    static const unsigned char clearPixel[4] = {0, 0, 0, 0};
    if (image.opaque) opaqueTextures.insert(texture);
    else opaqueTextures.erase(texture);
    if (image.pixels) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clearPixel);
    }
    glUseProgram(program);
    SetUniform("tex", 0);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindTexture(GL_TEXTURE_2D, 0);
    while (glGetError() != GL_NO_ERROR) {
    }
    // A linear load over a nearest one takes a name of its own; whoever holds the nearest name
    // keeps drawing it, so it lives until shutdown rather than being deleted here (once per path).
    if (auto old = textures.find(path); old != textures.end() && old->second != texture) {
        replacedTextures.push_back(old->second);
    }
    textures[path] = texture;
    return texture;
}

void Graphics::SetUniform(const char* name, GLint value) const {
    const GLint location = glGetUniformLocation(program, name);
    if (location >= 0) glUniform1i(location, value);
}

// Stretches the unit quad to the line's length and turns it about the midpoint. From (0, 0) to (3,
// 4) the quad is centred on (1.5, 2), 5 long and turned about 53 degrees. Equal end points give
// zero length, so nothing shows.
void Graphics::DrawLine(const Vec2& a, const Vec2& b, const Vec4& color, float thickness) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const Vec2 middle{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    Submit(QuadMatrix(middle, lineDepth, std::atan2(dy, dx), std::sqrt(dx * dx + dy * dy), thickness), color.w, color,
           0, {}, {1.0f, 1.0f}, &quadMesh);
}

// All three parts share one depth, so the stable sort keeps the head and tail over the line. With
// thickness 2 the head is 8 across and, being centred on b, reaches 4 past it.
void Graphics::DrawArrow(const Vec2& a, const Vec2& b, const Vec4& color, float thickness) {
    DrawLine(a, b, color, thickness);
    const float radians = std::atan2(b.y - a.y, b.x - a.x);
    Submit(QuadMatrix(b, lineDepth, radians, 4.0f * thickness, 4.0f * thickness), color.w, color, debugTriangleTexture,
           {}, {1.0f, 1.0f}, &quadMesh);
    Submit(QuadMatrix(a, lineDepth, radians, 2.0f * thickness, 2.0f * thickness), color.w, color, debugCircleTexture, {},
           {1.0f, 1.0f}, &quadMesh);
}

void Graphics::DrawCircle(const Vec2& centre, const Vec4& color, float radius) {
    Submit(QuadMatrix(centre, circleDepth, 0.0f, 2.0f * radius, 2.0f * radius), color.w, color, debugCircleTexture, {},
           {1.0f, 1.0f}, &quadMesh);
}

void Graphics::DrawRect(const Vec2& centre, const Vec4& color, float width, float height, float depth) {
    const float dx = centre.x - cameraPosition.x, dy = centre.y - cameraPosition.y;
    // The test looks at the centre only. At scale 1 and 1600 x 900 the view's corners are about
    // 918 from the camera, so a reach of 1600 leaves 682 for the rectangle's own half diagonal.
    const float reach = static_cast<float>(WindowWidth()) * cameraScale;
    if (dx * dx + dy * dy > reach * reach) return;
    Submit(QuadMatrix(centre, depth, 0.0f, width, height), color.w, color, 0, {}, {1.0f, 1.0f}, &quadMesh);
}

void Graphics::SetBackgroundColor(float r, float g, float b) {
    backgroundColor = {r, g, b};
    // The clear colour is GL state, so the change shows from the next clear on.
    glClearColor(r, g, b, 1.0f);
}

Vec2 Graphics::DrawnCamera() const {
    constexpr float kJump = 4.0f * 128.0f;
    // Only the camera the last tick left is drawn between ticks; one moved since (a test, a
    // tool) is drawn where it is.
    if (!cameraTicked || cameraSnapped || cameraPosition.x != cameraAtTick.x || cameraPosition.y != cameraAtTick.y)
        return cameraPosition;
    const float dx = cameraAtTick.x - cameraBeforeTick.x, dy = cameraAtTick.y - cameraBeforeTick.y;
    if (dx * dx + dy * dy > kJump * kJump) return cameraPosition;
    float f = GetEngine().tickFraction;
    f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    return {cameraBeforeTick.x + dx * f, cameraBeforeTick.y + dy * f};
}

void Graphics::UpdateCamera(const Vec2& at) {
    RefreshWindowSize();
    view = ViewMatrix(at.x, at.y);
    projection = ProjectionMatrix(WindowWidth(), WindowHeight(), cameraScale);
    glUseProgram(program);
    glUniformMatrix4fv(viewLocation, 1, GL_FALSE, view.Data());
    glUniformMatrix4fv(projectionLocation, 1, GL_FALSE, projection.Data());
}

int Graphics::WindowWidth() const { return window ? window->width : kReferenceWidth; }

int Graphics::WindowHeight() const { return window ? window->height : kReferenceHeight; }

void Graphics::RefreshWindowSize() {
    int width = 0, height = 0;
    if (window && window->handle) glfwGetFramebufferSize(window->handle, &width, &height);
    // A minimised window can report a framebuffer of 0, so the view's size stands in and the
    // stored size stays usable.
    framebufferWidth = width > 0 ? width : WindowWidth();
    framebufferHeight = height > 0 ? height : WindowHeight();
}

Matrix4 Graphics::ViewMatrix(float cameraX, float cameraY) {
    // The eye looks straight down negative z with y up, so the matrix only shifts the world by the
    // negated camera position.
    return Matrix4::LookAt(cameraX, cameraY, 0.0f, cameraX, cameraY, -1.0f, 0.0f, 1.0f, 0.0f);
}

// A larger scale shows more of the world: 1600 x 900 at scale 2 spans -1600 to 1600 and -900 to
// 900. Depth covers only -1 to 1, so a quad keeping its queue depth of 200 would be clipped;
// DrawItem zeroes it.
Matrix4 Graphics::ProjectionMatrix(int width, int height, float scale) {
    const float halfWidth = static_cast<float>(width) * 0.5f * scale;
    const float halfHeight = static_cast<float>(height) * 0.5f * scale;
    return Matrix4::Orthographic(-halfWidth, halfWidth, -halfHeight, halfHeight, -1.0f, 1.0f);
}

bool Graphics::ViewLeads() const { return heldLead ? *heldLead : Options().cameraLead && cameraLeadAllowed; }
