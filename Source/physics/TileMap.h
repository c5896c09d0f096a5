#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/JsonRead.h"
#include "engine/Vector.h"
#include "physics/LineSegment.h"
#include "physics/TileArt.h"

class Scene;
class SceneSystem;

// A level's layout, read from the Tiled editor's JSON map: six layers of global tile ids, the
// first ids of the tilesets, and from them the tile art, the placed objects and the level's
// collision lines. Tiles are 128 x 128 world units; row 0 is the top row.
class TileMap {
public:
    enum Layer : int { Background, Middleground, Foreground, ObjectsBack, ObjectsFront, Collision, LayerCount };
    static const std::array<const char*, LayerCount> LayerNames;
    static constexpr float TileSize = 128.0f;
    // More rows or columns than this is a broken file, not a level.
    static constexpr int MaxSide = 4096;

    std::array<std::vector<int>, LayerCount> layers;
    bool drawCollision = false;
    int level2FirstId = 0;
    int level3FirstId = 0;
    int collisionFirstId = 0;
    int objectsFirstId = 0;
    int height = 0;
    int width = 0;
    std::string name;
    std::array<unsigned, 4> textures{};  // level 1, 2, 3, collision; from the art, when there is one

    explicit TileMap(const std::string& mapName);
    // From a parsed map document (the loader's work minus the file).
    TileMap(const std::string& mapName, const JsonValue& document);

    // The global id at (row, column) of a layer; 0 for an unknown layer or a cell outside it.
    int GetTile(int row, int column, int layer) const;
    Vec2 CellCentre(int row, int column) const;
    // The number of cells of a layer that exist both in the grid and in the file.
    int CellCount(int layer) const;

    // Asks the art for the four sheet textures.
    void LoadTextures(const TileArt& art);
    // The collision objects of the level in `scene`, after the collision tiles when the map
    // asks for them to be drawn.
    void BuildLineMap(Scene& scene, const TileArt& art = {});
    // The level lines in creation order: the border, then the collision layer's lines.
    std::vector<LineSegment> BuildLines() const;
    void CreateArtTiles(Scene& scene, const TileArt& art) const;
    void CreateLayerObjects(SceneSystem& scenes, Scene& scene) const;

private:
    void Parse(const JsonValue& document);
    void ReadLayer(const JsonValue& layer);
};
