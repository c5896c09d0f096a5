// The tile map loader: the input is a Tiled map that a scene names; its lines, art tiles and
// placed objects are built.
#include <string>

#include "FuzzSupport.h"
#include "objects/GameObjectManager.h"
#include "physics/TileMapSceneSteps.h"
#include "scenes/JsonDocuments.h"
#include "scenes/SceneSystem.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterFuzzFolder("fuzz_tilemap");
    const std::string scene = R"({"SceneName": "Scene_Map", "TileMap": "Level_Fuzz", "Objects": []})";
    WriteInput(ResolvePath("Scene_Map"), reinterpret_cast<const uint8_t*>(scene.data()), scene.size());
    const std::string numbered = R"({"Name": "Object_4", "Transform": {}})";
    WriteInput(ResolvePath("Object_4"), reinterpret_cast<const uint8_t*>(numbered.data()), numbered.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteInput(ResolvePath("Level_Fuzz"), data, size);
    GameObjectManager objects{LoadDocument};
    SceneSystem scenes{&objects};
    // Art without a renderer: every art tile still goes through the map's id checks.
    TileArt art;
    art.sheetTexture = [](int sheet) { return static_cast<unsigned>(sheet + 1); };
    art.createTile = [](Scene&, const std::string&, float, float, float, int, unsigned, bool) -> GameObject* {
        return nullptr;
    };
    RegisterTileMapSceneSteps(scenes, art);
    scenes.LoadScene("Scene_Map");
    TidyFuzzFolder();
    return 0;
}
