#include "physics/TileMapSceneSteps.h"

#include <memory>
#include <string>

#include "physics/TileMap.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

void RegisterTileMapSceneSteps(SceneSystem& scenes) {
    scenes.loadSteps.push_back([](SceneSystem& system, Scene& scene, const JsonValue& document) {
        std::string mapName;
        if (!ReadString(document, "TileMap", mapName)) return;
        auto map = std::make_shared<TileMap>(mapName);
        scene.tileMap = map;
        map->BuildLineMap(scene);
        map->CreateArtTiles(scene);
        map->CreateLayerObjects(system, scene);
        system.levelSize = {static_cast<float>(map->width) * TileMap::TileSize,
                            static_cast<float>(map->height) * TileMap::TileSize};
    });
}
