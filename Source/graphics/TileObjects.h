#pragma once

#include <string>
#include <vector>

#include "physics/TileArt.h"

class ComponentRegistry;
class GameObject;
class GameObjectManager;

// A tile of a tile map's art or collision layer: entity type 4, named after the map, a
// 128.01-unit transform at (x, y, z) and a sprite showing cell `frame` of `texture`, on an
// 8 x 8 grid when `small`, else 32 x 32. The object is appended to `objects`; it is not
// initialised. `manager` makes the record; null without one.
GameObject* CreateTileObject(GameObjectManager* manager, ComponentRegistry& registry, std::vector<GameObject*>& objects,
                             const std::string& mapName, float x, float y, float z, int frame, unsigned texture,
                             bool small);

// Tile art drawn by the graphics system: the sheets come from its texture cache, tiles are
// made by CreateTileObject.
TileArt GraphicsTileArt();
