#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GraphicsFixture.h"
#include "SpriteObject.h"
#include "support/TestSupport.h"
#include "graphics/BehaviorCameraFollow.h"
#include "scenes/SavedData.h"
#include "graphics/BehaviorParallax.h"
#include "graphics/GraphicsSceneSteps.h"
#include "graphics/ImagePreloader.h"
#include "graphics/ShaderProgram.h"
#include "graphics/TileObjects.h"
#include "objects/GameObjectManager.h"
#include "physics/Physics.h"
#include "scenes/JsonDocuments.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"
#include "support/TestSupport.h"

namespace {

// Collects what is written to an output stream for the life of the object.
class StreamCapture {
public:
    // Swapping the buffer returns the one in use before, which is kept for the destructor.
    explicit StreamCapture(std::ostream& stream) : stream(stream), previous(stream.rdbuf(buffer.rdbuf())) {}
    // Puts the old buffer back before the members are destroyed. Otherwise the stream would go on
    // writing into a destroyed buffer.
    ~StreamCapture() { stream.rdbuf(previous); }
    std::string Text() const { return buffer.str(); }

private:
    std::ostream& stream;
    std::stringstream buffer;
    // Must stay declared after buffer: members are initialised in declaration order, and the
    // initialiser of this one already uses buffer.
    std::streambuf* previous;
};

std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("tarnwick_res_" + std::to_string(::getpid()) + "_" + name);
}

// Goes through a file because WritePng writes to a path. The file is gone on return, so callers
// can cut the bytes or write them under a name of their own.
std::string ValidPng() {
    const std::filesystem::path path = TempFile("valid.png");
    std::vector<unsigned char> rgba(8 * 8 * 4, 200);
    FrameCapture::WritePng(path.string(), 8, 8, rgba);
    std::string bytes = ReadWholeFile(path);
    std::filesystem::remove(path);
    return bytes;
}

}  // namespace

using TextureTest = GraphicsFixture;

TEST_F(TextureTest, BrokenArtPrintsTheMessageAndStillGivesACachedName) {
    const std::string png = ValidPng();
    struct Case {
        const char* name;
        bool write;
        std::string bytes;
    } cases[] = {
        {"missing.png", false, ""},
        {"truncated.png", true, png.substr(0, png.size() / 2)},
        {"corrupt.png", true, "\x89PNG\r\n\x1a\n this is not an image at all"},
        {"empty.png", true, ""},
    };
    for (const Case& c : cases) {
        const std::filesystem::path path = TempFile(c.name);
        if (c.write) WriteWholeFile(path, c.bytes);
        GLuint texture = 0;
        {
            StreamCapture errors(std::cerr);
            TraceCapture trace;
            texture = graphics->LoadTexture(path.string());
            EXPECT_EQ(errors.Text(), "Failed to load texture for mesh at " + path.string() + "\n") << c.name;
            // The log gets it too, with the path, not only the console.
            EXPECT_EQ(trace.Text(), "Graphics | ERROR | LoadTexture | Failed to load texture for mesh at \"" + path.string() + "\"\n")
                << c.name;
        }
        EXPECT_NE(texture, 0u) << c.name;
        {
            // The broken path is not retried.
            StreamCapture errors(std::cerr);
            EXPECT_EQ(graphics->LoadTexture(path.string()), texture) << c.name;
            EXPECT_EQ(errors.Text(), "") << c.name;
        }
        // And it draws nothing over what is behind.
        graphics->SetBackgroundColor(0.0f, 0.0f, 1.0f);
        graphics->Update(0.0f);
        graphics->ClearQueue();
        SpriteObject object(0.0f, 0.0f, 0.0f, 100.0f, 100.0f);
        object.Sheet(texture, 1, 1);
        object.sprite->Draw();
        EXPECT_TRUE(Near(PixelAt(0.0f, 0.0f), Rgb{0, 0, 255})) << c.name;
        std::filesystem::remove(path);
    }
}

TEST_F(TextureTest, APathIsOpenedOnceAndLinearLoadsReportTheSize) {
    const std::filesystem::path path = TempFile("once.png");
    WriteWholeFile(path, ValidPng());
    const GLuint first = graphics->LoadTexture(path.string());
    std::filesystem::remove(path);
    EXPECT_EQ(graphics->LoadTexture(path.string()), first);

    const std::filesystem::path linear = TempFile("linear.png");
    WriteWholeFile(linear, ValidPng());
    int width = 0, height = 0;
    const GLuint page = graphics->LoadTextureLinear(linear.string(), width, height);
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 8);
    EXPECT_EQ(graphics->LoadTexture(linear.string()), page);
    std::filesystem::remove(linear);
    {
        StreamCapture errors(std::cerr);
        TraceCapture trace;
        graphics->LoadTextureLinear(linear.string(), width, height);
        EXPECT_EQ(errors.Text(), "Failed to load texture for mesh!\n");
        EXPECT_EQ(trace.Text(), "Graphics | ERROR | LoadTexture | Failed to load texture for mesh at \"" + linear.string() + "\"\n");
    }
    EXPECT_EQ(width, 0);
}

// A sprite and a skeleton page may name the same file: the page's load must not delete the
// sprite's texture.
TEST_F(TextureTest, ALinearLoadLeavesTheTextureCachedUnderThePathAlive) {
    const std::filesystem::path path = TempFile("shared.png");
    WriteWholeFile(path, ValidPng());
    const GLuint sprite = graphics->LoadTexture(path.string());
    int width = 0, height = 0;
    const GLuint page = graphics->LoadTextureLinear(path.string(), width, height);
    const size_t count = graphics->TextureCount();
    // A skeleton loaded again, as a scene that comes back does, reuses its page's name.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(graphics->LoadTextureLinear(path.string(), width, height), page);
    EXPECT_EQ(graphics->TextureCount(), count);
    for (GLuint texture : {sprite, page}) EXPECT_EQ(glIsTexture(texture), GL_TRUE) << texture;
    EXPECT_NE(sprite, page);
    EXPECT_EQ(graphics->LoadTexture(path.string()), page);  // the cache holds the latest
    std::filesystem::remove(path);
}

// Texture names come from documents ("Texture", "Particle_Texture").
TEST_F(TextureTest, TextureNamesThatLeaveTheArtFolderOpenNothing) {
    // The third name starts inside the art folder and then climbs out of it. The last has no path
    // parts at all but is a reserved device name on Windows, and is refused with the same message.
    for (const char* name : {"../../../../etc/passwd", "/etc/hostname", "Tilesets/../../../secret", "CON"}) {
        TraceCapture trace;
        StreamCapture errors(std::cerr);
        // A refusal returns 0, unlike a broken file, which gets a texture name of its own.
        EXPECT_EQ(graphics->GetTexture(name), 0u) << name;
        EXPECT_EQ(trace.Text(), std::string("Graphics | ERROR | GetTexture | Refused a path outside the game folder: \"Assets/Art/") +
                                    name + ".png\"\n");
        EXPECT_EQ(errors.Text(), "") << name;  // not even tried
    }
}

// The cases fail at successive stages: a shader file that can't be read, a compile error in either
// shader, and a link error. The ./Source/Shaders paths are relative, so the test depends on the
// folder it is run from.
TEST_F(TextureTest, ShaderProblemsArePrintedTracedAndAProgramIsStillReturned) {
    const std::filesystem::path broken = TempFile("broken.glsl");
    WriteWholeFile(broken, "#version 330 core\nvoid main() { this is not glsl }\n");
    // Compiles, but its input does not match the vertex shader's output.
    const std::filesystem::path mismatched = TempFile("mismatched.glsl");
    WriteWholeFile(mismatched, "#version 330 core\nin vec3 texCoord;\nout vec4 outColor;\n"
                               "void main() { outColor = vec4(texCoord, 1.0); }\n");
    struct Case {
        std::string vertex, fragment;
        const char* printed;
    } cases[] = {
        {"missing_vertex.glsl", "./Source/Shaders/fragmentshader.glsl",
         "WARNING: Contents of vertex shader empty or missing! [Graphics]"},
        {"./Source/Shaders/vertexshader.glsl", "missing_fragment.glsl",
         "WARNING: Contents of fragment shader empty or missing! [Graphics]"},
        {broken.string(), "./Source/Shaders/fragmentshader.glsl", "Failed to compile the vertex shader: "},
        {"./Source/Shaders/vertexshader.glsl", broken.string(), "Failed to compile the fragment shader: "},
        {"./Source/Shaders/vertexshader.glsl", mismatched.string(), "Failed to link shaders and program: "},
    };
    for (const Case& c : cases) {
        StreamCapture out(std::cout);
        StreamCapture errors(std::cerr);
        TraceCapture trace;
        // Starts with the opposite of the expected result, so the check passes only if
        // LoadShaderProgram writes the flag. The good build below starts from false for the same
        // reason.
        bool built = true;
        const GLuint program = LoadShaderProgram(&built, c.vertex, c.fragment);
        // The name is nonzero even after a failure, so callers have to look at the flag to learn
        // whether the program works.
        EXPECT_NE(program, 0u);
        EXPECT_FALSE(built) << c.printed;
        // The two streams are searched together, so the test does not fix which of them carries a
        // message.
        EXPECT_NE((out.Text() + errors.Text()).find(c.printed), std::string::npos) << c.printed;
        EXPECT_NE(trace.Text().find(std::string("Graphics | ERROR | LoadShaderProgram | ") + c.printed),
                  std::string::npos)
            << trace.Text();
        // The caller owns the returned program, including one that failed to build.
        glDeleteProgram(program);
    }
    std::filesystem::remove(broken);
    std::filesystem::remove(mismatched);
    StreamCapture out(std::cout);
    StreamCapture errors(std::cerr);
    TraceCapture trace;
    bool built = false;
    const GLuint good = LoadShaderProgram(&built);
    GLint linked = GL_FALSE;
    glGetProgramiv(good, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE) << out.Text() << errors.Text();
    EXPECT_TRUE(built);
    EXPECT_EQ(trace.Text(), "");
    glDeleteProgram(good);
}

using GraphicsSceneTest = GraphicsFixture;

TEST_F(GraphicsSceneTest, SceneSettingsReachTheGraphicsAndMenusResetTheCamera) {
    auto* objects = AddSystem<GameObjectManager>(LoadDocument);
    auto* scenes = AddSystem<SceneSystem>(objects);
    // The steps must be registered before the first LoadScene, or the settings in the documents
    // would not reach Graphics.
    RegisterGraphicsSceneSteps(*scenes);
    ScopedWorkingFolder folder;
    WriteDocument("Scene_Dark", R"({"SceneName": "Scene_Dark", "BackgroundColor": [0.25, 0.5, 0.75], "CameraScale": 1.5})");
    // Both values are malformed: two numbers where a colour needs three, and a string for the
    // scale.
    WriteDocument("Scene_Plain", R"({"SceneName": "Scene_Plain", "BackgroundColor": [1, 2], "CameraScale": "big"})");
    WriteDocument("Scene_MainMenu", R"({"SceneName": "Scene_MainMenu"})");

    scenes->LoadScene("Scene_Dark");
    EXPECT_FLOAT_EQ(graphics->cameraScale, 1.5f);
    EXPECT_FLOAT_EQ(graphics->backgroundColor.y, 0.5f);
    std::array<float, 4> clear{};
    // Asks OpenGL itself, which shows that the colour was applied and not just stored. Alpha is 1
    // although the document gives three numbers.
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear.data());
    EXPECT_FLOAT_EQ(clear[2], 0.75f);
    EXPECT_FLOAT_EQ(clear[3], 1.0f);
    // Malformed settings leave the previous ones.
    scenes->LoadScene("Scene_Plain");
    EXPECT_FLOAT_EQ(graphics->cameraScale, 1.5f);
    EXPECT_FLOAT_EQ(graphics->backgroundColor.x, 0.25f);

    graphics->cameraPosition = {300.0f, 400.0f};
    scenes->Update(0.01f);  // starts the plain scenes: the camera stays
    EXPECT_FLOAT_EQ(graphics->cameraPosition.x, 300.0f);
    scenes->LoadScene("Scene_MainMenu");
    // Settings take effect inside LoadScene, but the camera reset is checked after an Update, when
    // the loaded scene starts.
    scenes->Update(0.01f);
    EXPECT_FLOAT_EQ(graphics->cameraPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(graphics->cameraPosition.y, 0.0f);
}

TEST_F(GraphicsSceneTest, TileObjectsCarryATileSpriteOnTheRightGrid) {
    auto* objects = AddSystem<GameObjectManager>(LoadDocument);
    ComponentRegistry registry;
    std::vector<GameObject*> list;
    for (bool small : {false, true}) {
        GameObject* tile = CreateTileObject(objects, registry, list, "Map_Test", 192.0f, 64.0f, -40.0f, 7, 42u, small);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(list.back(), tile);
        EXPECT_EQ(tile->entityType, 4);
        EXPECT_EQ(tile->name, "Map_Test");
        auto* transform = tile->Get<Transform>();
        auto* sprite = tile->Get<Sprite>();
        ASSERT_TRUE(transform && sprite);
        EXPECT_FLOAT_EQ(transform->scale.x, 128.01f);
        EXPECT_FLOAT_EQ(transform->translation.z, -40.0f);
        EXPECT_EQ(sprite->frameIndex, 7);
        EXPECT_EQ(sprite->source->texture, 42u);
        EXPECT_EQ(sprite->source->numRows, small ? 8 : 32);
        EXPECT_EQ(sprite->source->numCols, small ? 8 : 32);
        EXPECT_EQ(registry.FindByType(Sprite::TypeNumber)->Find(tile->id), sprite);
    }
    EXPECT_EQ(objects->allObjects.size(), 2u);
}

TEST_F(GraphicsSceneTest, ParallaxFactorsZeroAndOne) {
    struct Case {
        float factor;
        float expectedX;  // start x 100, camera x 500
    } cases[] = {{0.0f, 100.0f}, {1.0f, 600.0f}, {1.25f, 725.0f}};
    for (const Case& c : cases) {
        SpriteObject object(100.0f, 50.0f, -60.0f, 10.0f, 10.0f);
        BehaviorParallax parallax;
        parallax.owner = &object.object;
        object.object.components.push_back(&parallax);
        parallax.parallaxScale = c.factor;
        // The case before leaves the camera at 500, and Init takes the current position as its
        // starting point.
        graphics->cameraPosition = {0.0f, 0.0f};
        parallax.Init();
        graphics->cameraPosition = {500.0f, 70.0f};
        parallax.Update(0.01f);
        // The layer moves by the factor times the camera's travel: 100 + 1.25 * 500 = 725. The
        // camera also moved 70 in y, which the layer ignores.
        EXPECT_FLOAT_EQ(object.transform->translation.x, c.expectedX) << c.factor;
        EXPECT_FLOAT_EQ(object.transform->translation.y, 50.0f);
        EXPECT_TRUE(object.transform->dirty);
        // Factor 1 keeps the layer at the same place on screen.
        if (c.factor == 1.0f) {
            EXPECT_FLOAT_EQ(object.transform->translation.x - graphics->cameraPosition.x, 100.0f);
        }
    }
}

TEST_F(GraphicsSceneTest, TheCameraStartsOnTheFollowedObjectAndLeadsThePlayer) {
    auto* scenes = AddSystem<SceneSystem>(nullptr);
    scenes->levelSize = {20000.0f, 20000.0f};
    std::vector<GameObject*> list;
    GameObject player;
    player.name = "Object_Player";
    player.sceneObjects = &list;
    Transform transform;
    Physics physics;
    BehaviorCameraFollow follow;
    for (Component* component : {static_cast<Component*>(&transform), static_cast<Component*>(&physics),
                                 static_cast<Component*>(&follow)}) {
        component->owner = &player;
        player.components.push_back(component);
    }
    list.push_back(&player);
    transform.translation = {3000.0f, 2000.0f, 0.0f};
    // The plain camera: the lead's own tests are the camera lead's.
    const GameOptions options = Options();
    Options().cameraLead = false;
    follow.Init();
    EXPECT_FLOAT_EQ(graphics->cameraPosition.x, 3000.0f);
    EXPECT_EQ(follow.playerPhysics, &physics);

    // Standing still at the aim point: nothing moves.
    follow.Update(0.1f);
    EXPECT_FLOAT_EQ(graphics->cameraPosition.x, 3000.0f);
    EXPECT_FLOAT_EQ(graphics->cameraPosition.y, 2000.0f);
    // Running right: the aim point is 0.3 s of velocity ahead.
    physics.velocity = {1000.0f, 0.0f};
    follow.Update(0.1f);
    EXPECT_NEAR(graphics->cameraPosition.x, 3000.0f + 0.1f * 300.0f, 1e-3f);
    // With the lead on, the same step runs further ahead.
    Options().cameraLead = true;
    follow.Update(0.1f);
    const float plainStep = graphics->cameraPosition.x;
    EXPECT_GT(follow.lead, 0.0f);
    EXPECT_NEAR(plainStep - follow.lead, follow.follow.x, 1e-3f);
    Options() = options;
}

namespace {

// Writes the files of a preload list in the working folder: a w x h PNG with every pixel's
// alpha as given, or bytes that are no PNG at all.
void WritePreloadPng(const std::string& path, int w, int h, unsigned char alpha) {
    std::vector<unsigned char> rgba(static_cast<size_t>(w * h * 4), 120);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = alpha;
    ASSERT_TRUE(FrameCapture::WritePng(path, w, h, rgba));
}

}  // namespace

// Every listed file is handed over decoded, with its opacity, whether the workers got to it first
// or the main thread asked sooner; a path taken once, or never listed, gives nothing.
TEST(ImagePreloader, HandsOverEachListedImageOnceDecodedWithItsOpacity) {
    ScopedWorkingFolder folder;
    WritePreloadPng("solid.png", 6, 4, 255);
    WritePreloadPng("clear.png", 3, 5, 90);
    WriteWholeFile("broken.png", "not a png at all");
    struct Case {
        const char* path;
        int width, height;  // 0: nothing decoded
        bool opaque;
    };
    const Case cases[] = {
        {"solid.png", 6, 4, true},
        {"clear.png", 3, 5, false},
        {"broken.png", 0, 0, false},
        {"missing.png", 0, 0, false},
        {"solid.png", 6, 4, true},  // listed twice: two images
    };
    for (const unsigned threads : {0u, 1u, 3u}) {
        std::vector<std::string> paths;
        for (const Case& c : cases) paths.push_back(c.path);
        ImagePreloader preloader(paths, threads);
        // Taken from the back, so the main thread also decodes images no worker has reached.
        for (size_t i = std::size(cases); i-- > 0;) {
            const Case& c = cases[i];
            EXPECT_TRUE(preloader.Holds(c.path)) << c.path << " threads " << threads;
            const ImagePreloader::Image image = preloader.Take(c.path);
            EXPECT_EQ(image.path, c.path);
            ASSERT_TRUE(image.png) << c.path;
            EXPECT_EQ(image.png->pixels != nullptr, c.width > 0) << c.path;
            EXPECT_EQ(image.png->width, c.width) << c.path;
            EXPECT_EQ(image.png->height, c.height) << c.path;
            EXPECT_EQ(image.opaque, c.opaque) << c.path << " threads " << threads;
        }
        EXPECT_TRUE(preloader.Empty());
        EXPECT_FALSE(preloader.Holds("solid.png"));
        EXPECT_FALSE(preloader.Take("solid.png").png);
        EXPECT_FALSE(preloader.Take("never listed.png").png);
        ImagePreloader::Image none;
        EXPECT_FALSE(preloader.TakeDecoded(none));
    }
}

// Finished images are handed over one at a time, in list order; the workers hold no more than a
// few finished images at once, and dropping the preloader with images still queued, decoding or
// waiting stops its workers and frees the images.
TEST(ImagePreloader, HandsOverFinishedImagesInOrderAndStopsWithImagesLeft) {
    ScopedWorkingFolder folder;
    std::vector<std::string> paths;
    for (int i = 0; i < 8; ++i) {
        paths.push_back("image" + std::to_string(i) + ".png");
        WritePreloadPng(paths.back(), 64 + i, 32, 255);
    }
    {
        ImagePreloader preloader(paths, 2);
        // The last one is never reached by a worker while the first ones wait, so it is decoded
        // here; the workers then stop at the limit.
        const ImagePreloader::Image last = preloader.Take(paths.back());
        ASSERT_TRUE(last.png && last.png->pixels);
        EXPECT_EQ(last.png->width, 71);
        std::vector<std::string> handed;
        while (!preloader.Empty()) {
            ImagePreloader::Image image;
            if (!preloader.TakeDecoded(image)) {
                // None finished yet: wait for the next one held.
                const auto held = std::find_if(paths.begin(), paths.end(), [&](const std::string& p) { return preloader.Holds(p); });
                ASSERT_NE(held, paths.end());
                image = preloader.Take(*held);
            }
            ASSERT_TRUE(image.png && image.png->pixels) << image.path;
            EXPECT_EQ(image.png->width, 64 + std::stoi(image.path.substr(5))) << image.path;
            handed.push_back(image.path);
        }
        EXPECT_EQ(handed, std::vector<std::string>(paths.begin(), paths.end() - 1));
    }
    for (const unsigned threads : {1u, 4u}) {
        ImagePreloader dropped(paths, threads);  // goes out of scope at once
    }
    {
        ImagePreloader full(paths, 4);
        const ImagePreloader::Image first = full.Take(paths.front());  // the others may wait at the limit
        EXPECT_TRUE(first.png && first.png->pixels);
    }
}

// The graphics system takes a preloaded image when it is asked for it before its turn to go up,
// uploads the rest one a frame once the first frame is out, and never caches a path twice.
class PreloadedTextureTest : public EngineFixture {
protected:
    ScopedWorkingFolder folder;
    std::vector<std::string> paths{"a.png", "b.png", "c.png"};
    Graphics* graphics = nullptr;

    void SetUp() override {
        for (const std::string& path : paths) WritePreloadPng(path, 8, 8, 255);
        Window* window = AddSystem<Window>();
        ASSERT_NE(window->handle, nullptr) << "no display";
        graphics = AddSystem<Graphics>(std::make_unique<ImagePreloader>(paths, 2));
        graphics->Init();
    }
};

TEST_F(PreloadedTextureTest, AskedForEarlyItIsTakenTheRestGoUpAFrameAtATime) {
    const size_t before = graphics->TextureCount();
    const unsigned b = graphics->LoadTexture("b.png");
    EXPECT_NE(b, 0u);
    EXPECT_EQ(graphics->TextureCount(), before + 1);
    // No frame drawn yet: nothing else goes up. (Uploads come at the start of a display frame.)
    graphics->BeginFrame(0.0f);
    graphics->Update(0.0f);
    EXPECT_EQ(graphics->TextureCount(), before + 1);
    graphics->Draw();
    std::vector<size_t> counts;
    for (int frame = 0; frame < 4; ++frame) {
        graphics->BeginFrame(0.0f);
        graphics->Update(0.0f);
        graphics->Draw();
        counts.push_back(graphics->TextureCount() - before);
    }
    EXPECT_EQ(counts, (std::vector<size_t>{2, 3, 3, 3}));
    EXPECT_EQ(graphics->LoadTexture("b.png"), b);
    EXPECT_EQ(graphics->TextureCount(), before + 3);
    // The preloaded art is opaque, so its quads take the opaque pass.
    graphics->skipAboveCover = 0.0f;
    graphics->Submit(Matrix4::Scale(100.0f, 100.0f, 1.0f), 1.0f, {}, graphics->LoadTexture("a.png"), {}, {1.0f, 1.0f},
                     &graphics->quadMesh);
    graphics->RenderQueue();
    EXPECT_EQ(graphics->LastDrawList().opaqueRuns, 1);
    graphics->ClearQueue();
}
