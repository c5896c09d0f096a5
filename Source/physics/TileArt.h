#pragma once

#include <functional>
#include <string>

class GameObject;
class Scene;

// How a tile map's art becomes visible, supplied by the rendering side: the map knows where
// tiles go, not how they are drawn. Without it a map builds its lines and objects only.
struct TileArt {
    // The texture of a sheet: 0, 1, 2 the level art sheets, 3 the collision sheet.
    std::function<unsigned(int sheet)> sheetTexture;
    // A tile object showing cell `frame` of `texture` at (x, y, z), on an 8 x 8 grid when
    // `small`, else 32 x 32; appended to the scene's objects, not initialised. May be null.
    std::function<GameObject*(Scene& scene, const std::string& mapName, float x, float y, float z, int frame,
                              unsigned texture, bool small)>
        createTile;
};
