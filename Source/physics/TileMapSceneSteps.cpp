/*
 * Registers a loading step that builds the map a scene names and fills the scene from it.
 */
#include "physics/TileMapSceneSteps.h"

#include <memory>
#include <string>

#include "physics/TileMap.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

void RegisterTileMapSceneSteps(SceneSystem& scenes, const TileArt& art) {
    // The art is captured by value because the step outlives this call.
    scenes.loadSteps.push_back([art](SceneSystem& system, Scene& scene, const JsonValue& document) {
        std::string mapName;
        if (!ReadString(document, "TileMap", mapName)) return;
        auto map = std::make_shared<TileMap>(mapName);
        scene.tileMap = map;
        // Must come before the tile calls, which pass on the stored texture ids.
        map->LoadTextures(art);
        map->BuildLineMap(scene, art);
        map->CreateArtTiles(scene, art);
        map->CreateLayerObjects(system, scene);
        system.levelSize = {static_cast<float>(map->width) * TileMap::TileSize,
                            static_cast<float>(map->height) * TileMap::TileSize};
    });
}
