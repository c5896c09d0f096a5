/*
 * Checks the path from a tile map document to collision lines, and from there to the objects of a
 * scene. The small tests build a map as JSON text, parse it and compare the lines cell by cell
 * after dropping the four border lines. The scene tests write the documents first, then load a
 * scene whose registered step turns the map into line objects, tile sprites and placed objects.
 * The last suite reads the shipped levels and checks that their ids and layout are playable. Cells
 * are 128 units wide, with row 0 at the top.
 */
#include "physics/TileMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <regex>

#include "graphics/StripSceneSteps.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteSource.h"
#include "graphics/TileObjects.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/Transform.h"
#include "physics/Collider.h"
#include "physics/TileMapSceneSteps.h"
#include "scenes/JsonDocuments.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"
#include "support/TestSupport.h"

namespace {

// The three art sets before it take 1024 ids each, so the first collision id is 3 x 1024 + 1. A
// tile's local number is its id minus this one.
constexpr int kCollision = 3073;  // the collision tileset's first id in these maps
// The collision set has 64 ids, 3073 to 3136, so the object set starts right after it. Local 0 is
// the player.
constexpr int kObjects = 3137;

std::string Numbers(const std::vector<int>& values) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out + "]";
}

// A map of the given size with the usual tilesets; only the layers given are written.
std::string MapJson(int width, int height, const std::map<std::string, std::vector<int>>& layers,
                    const std::string& collisionSource = "collision.tsx") {
    // The exact spacing of this text matters: some tests find a piece such as the Collision name
    // or a first id and replace it, and a search that finds nothing would make replace throw.
    std::string json = "{\"width\": " + std::to_string(width) + ", \"height\": " + std::to_string(height) +
                       ", \"tilesets\": [{\"firstgid\": 1, \"source\": \"Level1.tsx\"},"
                       " {\"firstgid\": 1025, \"source\": \"Level2.tsx\"}, {\"firstgid\": 2049, \"source\": \"Level3.tsx\"},"
                       " {\"firstgid\": " + std::to_string(kCollision) + ", \"source\": \"" + collisionSource + "\"},"
                       " {\"firstgid\": " + std::to_string(kObjects) + ", \"source\": \"objects.tsx\"}], \"layers\": [";
    bool first = true;
    // A std::map iterates in name order, so Background is written before Collision and so on,
    // whatever order the caller listed them in.
    for (const auto& [name, data] : layers) {
        json += std::string(first ? "" : ",") + "{\"name\": \"" + name + "\", \"type\": \"tilelayer\", \"data\": " +
                Numbers(data) + "}";
        first = false;
    }
    return json + "]}";
}

TileMap Parsed(const std::string& json) {
    JsonDocument document;
    document.Parse(json.c_str());
    // The document is gone when this returns, so the map may not keep references into it.
    return TileMap("Level_Test", document);
}

std::vector<LineSegment> CellLines(const TileMap& map) {
    std::vector<LineSegment> lines = map.BuildLines();
    // The border comes first in BuildLines and is there even for an empty map, so removing four
    // entries is valid for whatever map is parsed here.
    lines.erase(lines.begin(), lines.begin() + 4);  // the border
    return lines;
}

struct Line {
    Vec2 p0, p1;
    int kind;
};

// Compares order and direction as well as position, so swapping the two ends of a line counts as a
// change. The size check comes first because the loop indexes both lists; when it fails, only this
// helper returns and the calling test goes on.
void ExpectLines(const std::vector<LineSegment>& actual, const std::vector<Line>& expected, const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].p0.x, expected[i].p0.x) << what << " line " << i;
        EXPECT_EQ(actual[i].p0.y, expected[i].p0.y) << what << " line " << i;
        EXPECT_EQ(actual[i].p1.x, expected[i].p1.x) << what << " line " << i;
        EXPECT_EQ(actual[i].p1.y, expected[i].p1.y) << what << " line " << i;
        EXPECT_EQ(actual[i].kind, expected[i].kind) << what << " line " << i;
        EXPECT_EQ(actual[i].name, "LineMap") << what;
    }
}

TEST(TileMap, BlocksSideBySideOrStackedShareNoEdgeLine) {
    // A lone block gives top, left, bottom and right in that order, running clockwise: the top to
    // the right, the right side down. Where two blocks touch, both drop the shared side, so each
    // of the two gives three lines. Without this a vertical line would stand inside level ground.
    const int block = kCollision + 0;
    // 2 x 1: cell centres (0, 128) and (128, 128).
    ExpectLines(CellLines(Parsed(MapJson(2, 1, {{"Collision", {block, block}}}))),
                {{{-64, 192}, {64, 192}, 1}, {{-64, 64}, {-64, 192}, 2}, {{64, 64}, {-64, 64}, 1},
                 {{64, 192}, {192, 192}, 1}, {{192, 64}, {64, 64}, 1}, {{192, 192}, {192, 64}, 2}},
                "side by side");
    // 1 x 2: cell centres (0, 256) and (0, 128).
    ExpectLines(CellLines(Parsed(MapJson(1, 2, {{"Collision", {block, block}}}))),
                {{{-64, 320}, {64, 320}, 1}, {{-64, 192}, {-64, 320}, 2}, {{64, 320}, {64, 192}, 2},
                 {{-64, 64}, {-64, 192}, 2}, {{64, 64}, {-64, 64}, 1}, {{64, 192}, {64, 64}, 2}},
                "stacked");
}

TEST(TileMap, BorderRunsAroundTheMap) {
    const std::vector<LineSegment> lines = Parsed(MapJson(3, 2, {{"Collision", {0, 0, 0, 0, 0, 0}}})).BuildLines();
    ASSERT_EQ(lines.size(), 4u);
    // The first column is centred on x 0, so the map begins at -64 and three columns end at 3 x
    // 128 - 64 = 320. Vertically the border runs from 0 to 256, while the top row's cells are
    // centred on 256 and reach to 320.
    const float w = 3 * 128 - 64, h = 2 * 128;
    const Line border[4] = {{{w, h}, {-64, h}, 16}, {{-64, 0}, {w, 0}, 16}, {{-64, h}, {-64, 0}, 16}, {{w, 0}, {w, h}, 16}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].name, "LineMapBoundary");
        EXPECT_EQ(lines[i].kind, border[i].kind);
        EXPECT_EQ(lines[i].p0.x, border[i].p0.x);
        EXPECT_EQ(lines[i].p0.y, border[i].p0.y);
        EXPECT_EQ(lines[i].p1.x, border[i].p1.x);
        EXPECT_EQ(lines[i].p1.y, border[i].p1.y);
    }
}

TEST(TileMap, EachCollisionTileGivesItsLinesAndKinds) {
    // One tile at centre (0, 128): left -64, right 64, bottom 64, top 192, mid 128.
    struct Case {
        int local;
        // Kinds are sums of flags: 12 is one-way 4 plus rail 8, 33 is underside 32 plus 1, and 44
        // is 32 + 8 + 4. Locals 32 and 33 together form one slope over two cells, 64 to 128 and
        // then 128 to 192; 34 and 35 do the same downwards.
        std::vector<Line> lines;
    };
    const Case cases[] = {
        {3, {{{-64, 192}, {64, 192}, 4}}},                                 // one-way top
        {21, {{{-64, 192}, {64, 192}, 12}}},                               // rail (also one-way)
        {5, {{{-64, 64}, {64, 192}, 12}}},                                 // rail rising slope
        {14, {{{64, 192}, {-64, 64}, 44}}},                                // rail underside
        {19, {{{-64, 64}, {64, 192}, 4}}},                                 // one-way slope
        {28, {{{64, 192}, {-64, 64}, 33}}},                                // underside
        {27, {{{64, 64}, {-64, 192}, 33}}},
        {22, {{{64, 192}, {64, 64}, 12}}},                                 // rail wall
        {1, {{{64, 64}, {-64, 64}, 1}, {{64, 192}, {64, 64}, 2}, {{-64, 64}, {64, 192}, 1}}},
        {32, {{{64, 64}, {-64, 64}, 1}, {{-64, 64}, {64, 128}, 1}}},
        {33, {{{64, 64}, {-64, 64}, 1}, {{64, 192}, {64, 64}, 2}, {{-64, 128}, {64, 192}, 1}}},
        {34, {{{-64, 64}, {-64, 192}, 2}, {{64, 64}, {-64, 64}, 1}, {{-64, 192}, {64, 128}, 1}}},
        {35, {{{64, 64}, {-64, 64}, 1}, {{-64, 128}, {64, 64}, 1}}},
        {16, {{{-64, 192}, {64, 192}, 1}, {{64, 128}, {-64, 128}, 1}}},
        {7, {}},   // skip class
        {36, {}},  // past the collision classes
        {-1, {}},  // another tileset's tile
    };
    for (const Case& c : cases) {
        // The map is a single cell, so no neighbour can take away an edge and the full set of
        // lines for the tile is seen.
        const std::string what = "local " + std::to_string(c.local);
        ExpectLines(CellLines(Parsed(MapJson(1, 1, {{"Collision", {kCollision + c.local}}}))), c.lines, what.c_str());
    }
}

TEST(TileMap, TilesetsAreKnownByTheLastTenCharactersOfTheirSource) {
    struct Case {
        const char* source;
        int collisionFirstId;
    };
    // The name lision.tsx has exactly ten characters and matches, while ision.tsx has nine and
    // does not. With .bak appended the last ten are on.tsx.bak. An unmatched set leaves its first
    // id at 0 without disturbing the others.
    const Case cases[] = {{"../../Tiled/Sets/collision.tsx", kCollision}, {"collision.tsx", kCollision},
                          {"lision.tsx", kCollision}, {"ision.tsx", 0}, {"collision.tsx.bak", 0}};
    for (const Case& c : cases) {
        const TileMap map = Parsed(MapJson(1, 1, {}, c.source));
        EXPECT_EQ(map.collisionFirstId, c.collisionFirstId) << c.source;
        EXPECT_EQ(map.level2FirstId, 1025);
        EXPECT_EQ(map.level3FirstId, 2049);
        EXPECT_EQ(map.objectsFirstId, kObjects);
    }
}

TEST(TileMap, ReadsLayersByNameAndTheCollisionDrawSwitch) {
    const TileMap map = Parsed(R"({"width": 2, "height": 1, "layers": [
        {"name": "Background", "data": [1, 2]}, {"name": "Foreground", "data": [3, 4.5, "x", 5]},
        {"name": "Unknown", "data": [9, 9]},
        {"name": "Collision", "data": [7, 8], "properties": [{"name": "Other", "value": true},
                                                            {"name": "DrawInGame", "value": true}]}]})");
    EXPECT_EQ(map.GetTile(0, 1, TileMap::Background), 2);
    EXPECT_EQ(map.GetTile(0, 1, TileMap::Foreground), 5);  // non-integers are skipped, later entries move up
    EXPECT_EQ(map.GetTile(0, 0, TileMap::Collision), 7);
    EXPECT_TRUE(map.drawCollision);
    // Only a JSON true switches the drawing on; the number 1 does not count. The first map also
    // shows that the property is found when it is not the first in the list.
    EXPECT_FALSE(Parsed(R"({"layers": [{"name": "Collision", "properties": [{"name": "DrawInGame", "value": 1}]}]})").drawCollision);
    // A layer number out of range reads 0, just as an empty cell does.
    EXPECT_EQ(map.GetTile(0, 0, 6), 0);
    EXPECT_EQ(map.GetTile(0, 0, -1), 0);
}

TEST(TileMap, ReadingOutsideALayerIsReportedAndReadsZero) {
    // Three entries for four cells: the index is row x width + column, so (1, 0) is entry 2 and
    // reads 3, while (1, 1) would be entry 3 and is not there.
    const TileMap map = Parsed(MapJson(2, 2, {{"Collision", {1, 2, 3}}}));
    // Capturing starts after the parse, so the text holds only what the reads below report.
    TraceCapture trace;
    EXPECT_EQ(map.GetTile(1, 0, TileMap::Collision), 3);
    // Checked before the bad reads, to show that a valid read reports nothing.
    EXPECT_EQ(trace.Text(), "");
    EXPECT_EQ(map.GetTile(1, 1, TileMap::Collision), 0);
    EXPECT_EQ(map.GetTile(-1, 0, TileMap::Collision), 0);
    EXPECT_EQ(map.GetTile(0, 0, TileMap::Middleground), 0);
    EXPECT_NE(trace.Text().find("TileMap | ERROR | GetTile | "), std::string::npos) << trace.Text();
}

TEST(TileMap, BadMapsLoadAsLittleOrNothingWithoutFailing) {
    struct Case {
        const char* what;
        std::string json;
        int width, height;
        // The border always adds 4. A single block without neighbours adds 4 more, hence 8 both
        // for the 3 x 3 map with one entry and for the 1 x 1 map with two entries too many. A size
        // that is negative or absurd turns width and height to 0, even if only one of them is bad.
        size_t lines;  // including the border
    };
    const std::string longData = MapJson(1, 1, {{"Collision", {kCollision, kCollision, kCollision}}});
    const Case cases[] = {
        {"not an object", "[1, 2]", 0, 0, 4},
        {"sizes of the wrong type", R"({"width": "9", "height": true})", 0, 0, 4},
        {"negative size", MapJson(-3, 2, {{"Collision", {kCollision}}}), 0, 0, 4},
        {"absurd size", MapJson(2000000000, 2000000000, {{"Collision", {kCollision}}}), 0, 0, 4},
        {"data shorter than the grid", MapJson(3, 3, {{"Collision", {kCollision}}}), 3, 3, 8},
        {"data longer than the grid", longData, 1, 1, 8},
        {"layers not an array", R"({"width": 1, "height": 1, "layers": {"name": "Collision"}})", 1, 1, 4},
        {"layer entries of the wrong type", R"({"width": 1, "height": 1, "layers": [3, "x", {"name": 5}, {"name": "Collision", "data": 7}]})", 1, 1, 4},
        {"tilesets without source", R"({"width": 1, "height": 1, "tilesets": [{"firstgid": 3073}, 4, {"source": 3}],
            "layers": [{"name": "Collision", "data": [3073]}]})", 1, 1, 4},
        {"flipped tile ids above 32 bits",
         R"({"width": 1, "height": 1, "tilesets": [{"firstgid": 3073, "source": "collision.tsx"}],
            "layers": [{"name": "Collision", "data": [4294967295]}]})", 1, 1, 4},
    };
    for (const Case& c : cases) {
        TraceCapture trace;
        const TileMap map = Parsed(c.json);
        EXPECT_EQ(map.width, c.width) << c.what;
        EXPECT_EQ(map.height, c.height) << c.what;
        EXPECT_EQ(map.BuildLines().size(), c.lines) << c.what;
    }
}

TEST(TileMap, AMissingMapFileLeavesTheMapEmpty) {
    ScopedWorkingFolder folder;
    // The file is present but is not JSON, and the constructor that takes a name must still give a
    // usable map of size 0 with its border.
    WriteDocument("Level_Broken", "{ not json");
    const TileMap broken("Level_Broken");
    EXPECT_EQ(broken.width, 0);
    EXPECT_EQ(broken.BuildLines().size(), 4u);
}

struct TileMapSceneTest : ::testing::Test {
    // The order of these members matters: scenes holds a pointer to objects, so objects is built
    // before it and destroyed after it. The folder comes first and outlasts both.
    ScopedWorkingFolder folder;
    GameObjectManager objects{LoadDocument};
    SceneSystem scenes{&objects};

    // The step has to be registered before a scene loads, since it is what turns the map named by
    // the scene into objects.
    void SetUp() override { RegisterTileMapSceneSteps(scenes, GraphicsTileArt()); }
    // Object documents that the map or extraObjects refer to must be written before this call,
    // because the load reads them. The extra text goes into the Objects array as it is, so it must
    // be valid JSON entries separated by commas. The result is null if no such scene was loaded.
    Scene* Load(const std::string& map, const std::string& extraObjects = "") {
        WriteDocument("Level_Test", map);
        WriteDocument("Scene_Test", R"({"SceneName": "Scene_Test", "TileMap": "Level_Test", "Objects": [)" +
                                        extraObjects + "]}");
        scenes.LoadScene("Scene_Test");
        return scenes.FindScene("Scene_Test");
    }
};

TEST_F(TileMapSceneTest, ObjectLayerCellsSpawnTheirObjectsAtTheirCells) {
    WriteDocument("Object_4", R"({"Name": "Object_4", "Transform": {"Translation": [1, 2, 3]}})");
    WriteDocument("Object_Player", R"({"Name": "Object_Player", "Transform": {"Translation": [0, 0, 7]}})");
    // 2 x 2: row 1, column 1 has centre (128, 128); row 0, column 0 has (0, 256).
    Scene* scene = Load(MapJson(2, 2, {{"ObjectsFront", {0, 0, 0, kObjects + 4}}, {"ObjectsBack", {kObjects, 0, 0, 0}}}));
    ASSERT_NE(scene, nullptr);
    GameObject* numbered = scene->FindObject("Object_4");
    ASSERT_NE(numbered, nullptr);
    EXPECT_TRUE(numbered->fromTileMap);
    // The archetype's own x and y are added to the cell centre: 128 + 1 and 128 + 2. Its z is not
    // kept: 3 becomes 10 here, and the player's 7 becomes 0.
    const Vec3 at = numbered->Get<Transform>()->translation;
    EXPECT_EQ(at.x, 129.0f);
    EXPECT_EQ(at.y, 130.0f);
    EXPECT_EQ(at.z, 10.0f);
    const Vec3 player = scene->FindObject("Object_Player")->Get<Transform>()->translation;
    EXPECT_EQ(player.x, 0.0f);
    // The player is raised by 64, half a cell, above the centre of its cell at 256.
    EXPECT_EQ(player.y, 256.0f + 64.0f);
    EXPECT_EQ(player.z, 0.0f);
    // Two columns of 128 and two rows of 128.
    EXPECT_EQ(scenes.levelSize.x, 256.0f);
    EXPECT_EQ(scenes.levelSize.y, 256.0f);
    EXPECT_NE(scene->tileMap, nullptr);
}

TEST_F(TileMapSceneTest, LevelLinesBecomeStaticLineObjectsNamedAfterTheMap) {
    Scene* scene = Load(MapJson(1, 1, {{"Collision", {kCollision + 3}}}));
    ASSERT_NE(scene, nullptr);
    std::vector<GameObject*> lines;
    for (GameObject* object : scene->objects) {
        if (object->entityType == 5) lines.push_back(object);
    }
    // Four border lines plus the one-way top of the only tile, each as an object of its own.
    ASSERT_EQ(lines.size(), 5u);
    for (GameObject* line : lines) {
        EXPECT_EQ(line->name, "Level_Test");
        auto* collider = line->Get<Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->shape, Collider::Line);
        EXPECT_TRUE(collider->isStatic);
        EXPECT_EQ(line->Get<Transform>()->translation.x, 0.0f);
    }
    // The cell's line comes after the border, so the last object is the one-way top with kind 4.
    EXPECT_EQ(lines.back()->Get<Collider>()->segments[0].kind, 4);
}

TEST_F(TileMapSceneTest, ArtLayersAndTheDrawnCollisionLayerBecomeTileSprites) {
    std::string map = MapJson(2, 1, {{"Background", {1, 1030}}, {"Foreground", {0, 2049 + 7}}, {"Collision", {0, kCollision + 9}}});
    const std::string layerName = "\"name\": \"Collision\"";
    // MapJson has no way to write layer properties, so they are inserted into its text behind the
    // layer's name.
    map.replace(map.find(layerName), layerName.size(),
                layerName + ", \"properties\": [{\"name\": \"DrawInGame\", \"value\": true}]");
    Scene* scene = Load(map);
    ASSERT_NE(scene, nullptr);
    struct Tile {
        float x, z;
        int frame, grid;
        bool fromTileMap;
    };
    std::vector<Tile> tiles;
    for (GameObject* object : scene->objects) {
        if (object->entityType != 4) continue;
        EXPECT_EQ(object->name, "Level_Test");
        const Sprite* sprite = object->Get<Sprite>();
        ASSERT_NE(sprite, nullptr);
        const Transform* t = object->Get<Transform>();
        // A little more than the cell spacing of 128, so neighbouring tiles overlap by a hundredth
        // of a unit.
        EXPECT_FLOAT_EQ(t->scale.x, 128.01f);
        EXPECT_EQ(t->translation.y, 128.0f);
        // The frame is the id minus the first id of its set: 1030 - 1025 = 5 and 2056 - 2049 = 7.
        // An empty collision cell is drawn too, which gives 0 - 3073. The grid is 8 for the 64
        // collision tiles and 32 for the 1024 tiles of an art set.
        tiles.push_back({t->translation.x, t->translation.z, sprite->frameIndex, sprite->source->numRows, object->fromTileMap});
    }
    // Collision cells first (every cell, empty ones too), from the line map; then the art layers.
    const Tile expected[] = {{0, -39, -kCollision, 8, false}, {128, -39, 9, 8, false}, {0, -60, 0, 32, true},
                             {128, -60, 5, 32, true}, {128, 20, 7, 32, true}};
    ASSERT_EQ(tiles.size(), std::size(expected));
    for (size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i].x, expected[i].x) << i;
        EXPECT_EQ(tiles[i].z, expected[i].z) << i;
        EXPECT_EQ(tiles[i].frame, expected[i].frame) << i;
        EXPECT_EQ(tiles[i].grid, expected[i].grid) << i;
        EXPECT_EQ(tiles[i].fromTileMap, expected[i].fromTileMap) << i;
    }
}

// Ids near the 32-bit limits used to overflow the builders' arithmetic (the sanitizer build
// stops on it); ids outside the tile sets are left out, counted in one line per layer.
TEST_F(TileMapSceneTest, IdsOutsideTheTileSetsAreLeftOutWithOneLinePerLayer) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    WriteDocument("Object_4", R"({"Name": "Object_4", "Transform": {}})");
    // The last id of each list probes a limit: 3072 is the last art tile, frame 3072 - 2049 =
    // 1023, and kCollision + 64 is already the first object id. Object 16 is not counted as
    // outside its set, but it has no document here, so only Object_4 is spawned.
    std::string map = MapJson(4, 1, {{"Background", {kMax, kMin, 5, 3072}},
                                     {"Collision", {kMin, kMax, kCollision + 9, kCollision + 64}},
                                     {"ObjectsFront", {kMin, kMax, kObjects + 16, kObjects + 4}}});
    const std::string layerName = "\"name\": \"Collision\"";
    map.replace(map.find(layerName), layerName.size(),
                layerName + ", \"properties\": [{\"name\": \"DrawInGame\", \"value\": true}]");
    TraceCapture trace;
    // Capturing began before this call because the lines about left-out ids are written during the
    // load.
    Scene* scene = Load(map);
    ASSERT_NE(scene, nullptr);
    std::vector<int> frames;
    int numbered = 0;
    for (GameObject* object : scene->objects) {
        if (object->entityType == 4) frames.push_back(object->Get<Sprite>()->frameIndex);
        numbered += object->name == "Object_4";
    }
    EXPECT_EQ(frames, (std::vector<int>{9, 4, 1023}));  // the drawn collision cell, then the art
    EXPECT_EQ(numbered, 1);
    for (const char* line : {"Layer \"Collision\" of \"Level_Test\" holds 3 ids outside its tile sets; they are left out",
                             "Layer \"Background\" of \"Level_Test\" holds 2 ids outside its tile sets; they are left out",
                             "Layer \"ObjectsFront\" of \"Level_Test\" holds 2 ids outside its tile sets; they are left out"}) {
        EXPECT_NE(trace.Text().find(std::string("TileMap | ERROR | TileMap | ") + line + "\n"), std::string::npos)
            << line << "\n" << trace.Text();
    }

    // First ids at the limits too.
    std::string extreme = MapJson(2, 1, {{"Collision", {5, 7}}, {"Background", {kMax, 7}}});
    // The collision set and the second art set get the lowest int as their first id, the third art
    // set the highest. A plain subtraction such as 5 minus the lowest int does not fit in an int,
    // so local numbers need care before they are compared.
    for (const std::string& first : {std::to_string(kCollision), std::string("1025"), std::string("2049")}) {
        const std::string from = "\"firstgid\": " + first + ",";
        extreme.replace(extreme.find(from), from.size(), "\"firstgid\": " + std::to_string(first == "2049" ? kMax : kMin) + ",");
    }
    const TileMap parsed = Parsed(extreme);
    EXPECT_EQ(parsed.collisionFirstId, kMin);
    EXPECT_EQ(parsed.BuildLines().size(), 4u);  // the border only
}

TEST_F(TileMapSceneTest, AFortyColumnLevelRepeatsAStripFiveTimes) {
    WriteDocument("Object_Strip", R"({"Name": "Object_Strip", "EntityType": 7,
        "Transform": {"Translation": [10, 20, -70], "Scale": [1024, 512]}})");
    // Strips repeat in a step after the map's, as the game registers them.
    RegisterStripSceneSteps(scenes);
    Scene* scene = Load(MapJson(40, 10, {}), R"({"Name": "Object_Strip"})");
    ASSERT_NE(scene, nullptr);
    // 40 columns x 128 = 5120 units, and 5120 / 1024 = 5 repeats.
    EXPECT_EQ(scenes.levelSize.x, 5120.0f);
    std::vector<float> xs;
    for (GameObject* object : scene->objects) {
        if (object->name == "Object_Strip") xs.push_back(object->Get<Transform>()->translation.x);
    }
    // The original at 10 and its five copies, each 1024 further on, make six entries.
    EXPECT_EQ(xs, (std::vector<float>{10, 1034, 2058, 3082, 4106, 5130}));
}

TEST_F(TileMapSceneTest, ASceneWithoutATileMapKeepsItsLevelSize) {
    // A value no map in these tests would produce, so an overwrite by the load would show. The
    // TileMap entry in the document is a number, not a name, and is treated as no map.
    scenes.levelSize = {7, 8};
    WriteDocument("Scene_Plain", R"({"SceneName": "Scene_Plain", "TileMap": 5})");
    scenes.LoadScene("Scene_Plain");
    ASSERT_NE(scenes.FindScene("Scene_Plain"), nullptr);
    EXPECT_EQ(scenes.FindScene("Scene_Plain")->tileMap, nullptr);
    EXPECT_EQ(scenes.levelSize.x, 7.0f);
}

// A placed object's boxes: its drawn size and, for a box collider, the collider, relative to the
// object's translation; the archetype's own translation is the offset from its cell.
struct ObjectBox {
    float x, y, width, height;
};

std::vector<ObjectBox> ArchetypeBoxes(const std::string& name) {
    std::vector<ObjectBox> boxes;
    const std::filesystem::path path = ResolvePath(name);
    // An object without a document gives no boxes and so passes the overlap check; that the
    // document exists is checked separately by the caller.
    if (!std::filesystem::exists(path)) return boxes;
    const rapidjson::Document doc = ParseJson(ReadWholeFile(path).c_str());
    std::array<float, 3> offset{};
    std::array<float, 2> scale{1, 1};
    if (const JsonValue* transform = JsonObject(doc, "Transform")) {
        ReadFloats(*transform, "Translation", offset);
        ReadFloats(*transform, "Scale", scale);
    }
    // Mirrored objects have a negative scale, so the size is its absolute value. Without a
    // Transform the box is 1 x 1 at the cell.
    boxes.push_back({offset[0], offset[1], std::abs(scale[0]), std::abs(scale[1])});
    if (const JsonValue* collider = JsonObject(doc, "Collider")) {
        int shape = 0;
        float width = 0, height = 0;
        std::array<float, 2> at{};
        ReadInt(*collider, "Collider Type", shape);
        ReadFloat(*collider, "Width", width);
        ReadFloat(*collider, "Height", height);
        ReadFloats(*collider, "Offset", at);
        // The collider's offset is relative to the object, so the archetype's translation is added
        // first. Shapes other than a box add nothing here, and the drawn box still counts.
        if (shape == Collider::Box) boxes.push_back({offset[0] + at[0], offset[1] + at[1], width, height});
    }
    return boxes;
}

// The shipped levels: their ids, their objects, where the player starts, and the order the
// level is played in.
class ShippedMap : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedMap, IsConsistent) {
    const TileMap map(GetParam());
    ASSERT_GT(map.width, 0);
    ASSERT_GT(map.height, 0);
    int tilesetEnd = 0;
    {
        // The path is relative, so this suite has to run from the folder that holds Assets.
        const std::string objectsSet = ReadWholeFile("Assets/JSONs/Levels/objects.tsx");
        std::smatch count;
        ASSERT_TRUE(std::regex_search(objectsSet, count, std::regex("tilecount=\"([0-9]+)\"")));
        // One past the last valid id. With a first id of 3137, a count of 16 would allow ids up to
        // 3152.
        tilesetEnd = map.objectsFirstId + std::stoi(count[1]);
    }
    for (int layer = 0; layer < TileMap::LayerCount; ++layer) {
        // Holds for each layer, so a level must write them all in full, empty object layers
        // included. The index arithmetic further down relies on it.
        EXPECT_EQ(map.CellCount(layer), map.width * map.height) << TileMap::LayerNames[layer];
        for (int id : map.layers[static_cast<size_t>(layer)]) {
            if (id == 0) continue;
            EXPECT_LT(id, tilesetEnd) << TileMap::LayerNames[layer];
            // Each kind of layer may use only its own range of ids: art below the collision set,
            // collision between that and the object set.
            if (layer <= TileMap::Foreground) {
                EXPECT_LT(id, map.collisionFirstId);
            }
            if (layer == TileMap::Collision) {
                EXPECT_GE(id, map.collisionFirstId);
                EXPECT_LT(id, map.objectsFirstId);
            }
        }
    }

    struct Placed {
        int kind;
        std::string name;
        Vec2 at;
    };
    std::vector<Placed> placed;
    int playerStarts = 0;
    Vec2 start;
    for (int layer : {TileMap::ObjectsBack, TileMap::ObjectsFront}) {
        for (int index = 0; index < map.CellCount(layer); ++index) {
            const int id = map.layers[static_cast<size_t>(layer)][static_cast<size_t>(index)];
            if (id == 0) continue;
            const int d = id - map.objectsFirstId;
            ASSERT_GE(d, 0);
            // Turns the flat index back into row and column: in a map 2 wide, index 3 is row 1,
            // column 1.
            Vec2 at = map.CellCentre(index / map.width, index % map.width);
            if (d == 0) {
                ++playerStarts;
                // Taken before the raise of 64 below, so the ground check starts from the centre
                // of the cell.
                start = at;
            }
            const std::string name = d == 0 ? "Object_Player" : d == 1 ? "EndGoal" : d == 2 ? "DeliveryPoint"
                                                                                      : "Object_" + std::to_string(d);
            EXPECT_TRUE(std::filesystem::exists(ResolvePath(name))) << name;
            // The player, the exit door and the delivery points stand half a cell higher than
            // their cell centre, as the player does in the scene test above.
            if (d < 3) at.y += 64.0f;
            placed.push_back({d, name, at});
        }
    }
    EXPECT_EQ(playerStarts, 1);

    bool groundBelow = false;
    for (const LineSegment& line : map.BuildLines()) {
        // The border has to be skipped: its lower line at y 0 lies under each cell and would make
        // the check pass for a start above a bottomless gap. Undersides and walls give nothing to
        // stand on.
        if (line.Has(LineSegment::Boundary) || line.Has(LineSegment::Underside) || line.Has(LineSegment::Vertical)) continue;
        const float left = std::min(line.p0.x, line.p1.x), right = std::max(line.p0.x, line.p1.x);
        // The higher end of the line has to be below the start, so a slope that rises past the
        // player's centre does not count as ground.
        if (start.x >= left && start.x <= right && std::max(line.p0.y, line.p1.y) < start.y) groundBelow = true;
    }
    EXPECT_TRUE(groundBelow);

    // Every turnstile can open: a delivery point after the turnstile before it and not after it.
    std::vector<float> turnstiles, points, doors;
    for (const Placed& p : placed) {
        if (p.kind == 3) turnstiles.push_back(p.at.x);
        if (p.kind == 2) points.push_back(p.at.x);
        if (p.kind == 1) doors.push_back(p.at.x);
    }
    std::sort(turnstiles.begin(), turnstiles.end());
    for (size_t i = 0; i < turnstiles.size(); ++i) {
        // The first turnstile has none before it, so the lower bound is a value far left of the
        // level. With turnstiles at 1000 and 2000, points at 600 and 1500 pass; points at 600 and
        // 700 leave the second one with nothing to serve.
        const float after = i == 0 ? -1.0e9f : turnstiles[i - 1];
        EXPECT_TRUE(std::any_of(points.begin(), points.end(), [&](float x) { return x > after && x <= turnstiles[i]; }))
            << "the turnstile at x " << turnstiles[i] << " has nothing to serve before it";
    }
    // Exactly one door is required, and it must be known before the next check reads doors[0].
    ASSERT_EQ(doors.size(), 1u);
    if (!turnstiles.empty()) {
        EXPECT_GT(doors[0], turnstiles.back()) << "the exit door comes after the last turnstile";
    }

    // What stands in the level stands in the open: no object's boxes reach into a solid cell
    // (8 units of slack, so standing on the ground is not overlapping it).
    constexpr float kSlack = 8.0f;
    for (const Placed& p : placed) {
        if (p.kind == 0) continue;  // the player has its own start checks above
        for (const ObjectBox& box : ArchetypeBoxes(p.name)) {
            // The box shrinks by the slack on each side: 100 wide at x 128, it goes from 86 to 170
            // instead of 78 to 178. An object resting on a cell whose top is 192 has its lower
            // edge counted at 200, so it may sink 8 units before it is reported.
            const float left = p.at.x + box.x - box.width / 2 + kSlack, right = p.at.x + box.x + box.width / 2 - kSlack;
            const float bottom = p.at.y + box.y - box.height / 2 + kSlack, top = p.at.y + box.y + box.height / 2 - kSlack;
            for (int row = 0; row < map.height; ++row) {
                for (int column = 0; column < map.width; ++column) {
                    const int id = map.GetTile(row, column, TileMap::Collision);
                    const int local = id - map.collisionFirstId;
                    // These locals are passed over as open space, and so is whatever lies past 35.
                    // The remaining ones count as a full 128 x 128 cell, slopes and one-way tiles
                    // included, so the check is stricter than their actual lines. A new open tile
                    // has to be added here.
                    if (id == 0 || local > 35 || local == 7 || local == 8 || local == 15 || local == 18 || local == 23 ||
                        local == 26 || local == 31) {
                        continue;
                    }
                    const Vec2 c = map.CellCentre(row, column);
                    const bool overlaps = c.x + 64 > left && c.x - 64 < right && c.y + 64 > bottom && c.y - 64 < top;
                    EXPECT_FALSE(overlaps) << p.name << " at (" << p.at.x << ", " << p.at.y << ") reaches into row " << row
                                           << " column " << column;
                }
            }
        }
    }
}

// A level is checked only if it is listed here, by the name of its document.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedMap,
                         ::testing::Values("Level_Tutorial", "Level_One", "Level_Two", "Level_Three"));

}  // namespace
