// What the view shows, through the engine driver in this process: the first frame of a level,
// and the world region a fullscreen window shows against where the cursor converts to.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "InputScript.h"
#include "PlayerTestRig.h"
#include "SimRun.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Window.h"
#include "graphics/Graphics.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentRegistry.h"
#include "support/TestSupport.h"
#include "support/TestPlatform.h"

namespace {

namespace fs = std::filesystem;

// What one drawn frame used: the camera matrices, the window and where its corners convert to.
struct ViewRecord {
    Matrix4 view, projection;
    int windowWidth = 0, windowHeight = 0, framebufferWidth = 0, framebufferHeight = 0;
    WorldPoint topLeft, bottomRight;
};

std::vector<ViewRecord>& Views() {
    static std::vector<ViewRecord> views;
    return views;
}

// Records in the draw phase, after the graphics system computed this frame's camera.
class ViewProbe : public Component {
public:
    static constexpr int TypeNumber = 62;
    static constexpr const char* TypeName = "BehaviorLevelNameDisplay";
    ViewProbe() : Component(TypeNumber) {}
    Component* Clone() const override { return new ViewProbe(*this); }
    void Read(const JsonValue&) {}
    void Draw() override {
        const Graphics* graphics = FindGraphics();
        const Window* window = GetEngine().Get<Window>();
        const Input* input = GetEngine().Get<Input>();
        if (!graphics || !window || !window->handle || !input) return;
        ViewRecord record;
        record.view = graphics->view;
        record.projection = graphics->projection;
        glfwGetWindowSize(window->handle, &record.windowWidth, &record.windowHeight);
        glfwGetFramebufferSize(window->handle, &record.framebufferWidth, &record.framebufferHeight);
        record.topLeft = input->CursorToWorld(0.0, 0.0);
        record.bottomRight = input->CursorToWorld(record.windowWidth, record.windowHeight);
        Views().push_back(record);
    }
};

// The world point at a corner of the drawn frame (normalised device x, y of -1 or 1).
WorldPoint ShownCorner(const ViewRecord& r, float ndcX, float ndcY) {
    const Matrix4 m = r.projection * r.view;
    return {(ndcX - m(0, 3)) / m(0, 0), (ndcY - m(1, 3)) / m(1, 1)};
}

class ViewSim : public ::testing::Test {
protected:
    ScopedWorkingFolder folder;

    void SetUp() override {
        const fs::path source = TARNWICK_SOURCE_DIR;
        fs::create_directories("Logs/Trace");
        fs::create_directories("Source");
        fs::create_directories("Assets/JSONs");
        testplatform::LinkFolder(source / "Source" / "Shaders", "Source/Shaders");
        testplatform::LinkFolder(source / "Assets" / "Art", "Assets/Art");
        WriteDocument("Scene_Boot", R"({"SceneName": "Scene_Boot", "Objects": []})");
        WriteDocument("Object_ViewProbe", R"({"Name": "Object_ViewProbe", "BehaviorLevelNameDisplay": {}})");
        // A camera that follows an object standing still near the level's bottom left corner, so
        // the view's limits hold it elsewhere; a parallax layer, two coloured blocks, a badge and the cursor.
        WriteDocument("Object_Watched", R"({"Name": "Object_Watched", "Transform": {"Translation": [300, 200, 0]},
            "BehaviorCameraFollow": {}})");
        WriteDocument("Object_Layer", R"({"Name": "Object_Layer", "EntityType": 7,
            "Transform": {"Translation": [900, 700, -90], "Scale": [700, 500]},
            "Sprite": {"Color": [0.2, 0.3, 0.8, 1]}, "BehaviorParallax": {"ParallaxScale": 0.5}})");
        WriteDocument("Object_BlockA", R"({"Name": "Object_BlockA",
            "Transform": {"Translation": [500, 400, 0], "Scale": [200, 200]}, "Sprite": {"Color": [0.9, 0.2, 0.1, 1]}})");
        WriteDocument("Object_BlockB", R"({"Name": "Object_BlockB",
            "Transform": {"Translation": [1900, 1100, 0], "Scale": [300, 150]}, "Sprite": {"Color": [0.1, 0.8, 0.2, 1]}})");
        // Anchored to the screen, as the level's clock and opening cover are.
        WriteDocument("Object_Badge", R"({"Name": "Object_Badge",
            "Transform": {"Translation": [-700, 400, 50], "Scale": [400, 200]}, "BehaviorUI": {},
            "Sprite": {"Color": [0.95, 0.85, 0.1, 1]}})");
        WriteDocument("Cursor", R"({"Name": "Cursor", "Transform": {"Translation": [0, 0, 90], "Scale": [64, 64]},
            "Sprite": {"Color": [0.1, 0.1, 0.1, 1]}, "BehaviorCursor": {}})");
        const std::vector<std::string> map(12, std::string(30, '.'));
        WriteWholeFile("Assets/JSONs/Levels/Level_Fixture.json", player_rig::MapJson(map));
        WriteDocument("Scene_Fixture",
                      R"({"SceneName": "Scene_Fixture", "CameraScale": 1.5, "BackgroundColor": [0.9, 0.9, 0.7],)"
                      R"( "TileMap": "Level_Fixture", "Objects": [{"Name": "Object_ViewProbe"},)"
                      R"( {"Name": "Object_Layer"}, {"Name": "Object_BlockA"}, {"Name": "Object_BlockB"},)"
                      R"( {"Name": "Object_Watched"}, {"Name": "Object_Badge"}, {"Name": "Cursor"}]})");
        testplatform::SetTestHome(folder.Path() / "home");
        ComponentRegistry::OverrideMaker(ViewProbe::TypeName, &MakeManager<DrawingComponentManager<ViewProbe>>);
    }
    void TearDown() override { ComponentRegistry::ClearOverrides(); }

    void Run(bool fullscreen, int frames, const std::vector<SimOptions::Screenshot>& shots = {}) {
        WriteWholeFile(folder.Path() / "home/Documents/Quorvel/Tarnwick/Stats_Config.json",
                       std::string(R"({"Name": "Stats_Config", "Fullscreen": )") + (fullscreen ? "true" : "false") +
                           "}");
        Views().clear();
        SimOptions options;
        options.scene = "Scene_Fixture";
        options.frames = frames;
        options.screenshots = shots;
        ASSERT_EQ(RunSimulation(options, InputScript{}), 0);
    }
};

TEST_F(ViewSim, InFullscreenTheCursorAtTheWindowCornersIsTheWorldCornerShown) {
    Run(true, 3);
    ASSERT_FALSE(Views().empty());
    const ViewRecord& r = Views().back();
    // The test display is 1920 x 1080; any fullscreen size other than the reference shows it.
    ASSERT_NE(r.framebufferWidth, 1600) << "fullscreen must differ from the reference size";
    EXPECT_EQ(r.windowWidth, r.framebufferWidth);
    const WorldPoint topLeft = ShownCorner(r, -1.0f, 1.0f);
    const WorldPoint bottomRight = ShownCorner(r, 1.0f, -1.0f);
    EXPECT_NEAR(r.topLeft.x, topLeft.x, 1.0f);
    EXPECT_NEAR(r.topLeft.y, topLeft.y, 1.0f);
    EXPECT_NEAR(r.bottomRight.x, bottomRight.x, 1.0f);
    EXPECT_NEAR(r.bottomRight.y, bottomRight.y, 1.0f);
    // Whatever the screen, the frame shows the reference window's region: 1600 x 900 at scale 1.5.
    EXPECT_NEAR(bottomRight.x - topLeft.x, 2400.0f, 1.0f);
    EXPECT_NEAR(topLeft.y - bottomRight.y, 1350.0f, 1.0f);
}

TEST_F(ViewSim, TheFirstFrameIsAlreadyTheSettledOne) {
    for (bool fullscreen : {false, true}) {
        SCOPED_TRACE(fullscreen ? "fullscreen" : "windowed");
        const fs::path first = folder.Path() / "first.png", second = folder.Path() / "second.png";
        Run(fullscreen, 2, {{1, first.string()}, {2, second.string()}});
        if (HasFatalFailure()) return;
        ASSERT_EQ(Views().size(), 2u);
        // The same camera in both frames, and the same picture: nothing moves in this scene.
        for (int i = 0; i < 16; ++i) {
            EXPECT_FLOAT_EQ(Views()[0].view.m[static_cast<size_t>(i)], Views()[1].view.m[static_cast<size_t>(i)]);
            EXPECT_FLOAT_EQ(Views()[0].projection.m[static_cast<size_t>(i)],
                            Views()[1].projection.m[static_cast<size_t>(i)]);
        }
        const std::string a = ReadWholeFile(first), b = ReadWholeFile(second);
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(a == b) << "frame 1 and frame 2 differ";
    }
}

}  // namespace
