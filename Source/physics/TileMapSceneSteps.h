#pragma once

#include "physics/TileArt.h"

class SceneSystem;

// Adds the tile map part of loading a scene: a scene with "TileMap" gets its map, its level
// lines, tile art (made by `art`) and placed objects, and sets the level size.
void RegisterTileMapSceneSteps(SceneSystem& scenes, const TileArt& art);
