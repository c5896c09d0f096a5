#pragma once

class SceneSystem;

// Adds the tile map part of loading a scene: a scene with "TileMap" gets its map, its level
// lines, tile art and placed objects, and sets the level size.
void RegisterTileMapSceneSteps(SceneSystem& scenes);
