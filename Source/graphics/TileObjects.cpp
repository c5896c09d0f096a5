/*
 * Builds map tiles in code, giving a blank object a Transform and a Sprite. GraphicsTileArt wraps
 * this in two callbacks: sheetTexture turns a sheet index into a texture, and createTile takes
 * such a texture and makes one tile in the given scene.
 */
#include "graphics/TileObjects.h"

#include <GL/glew.h>

#include <memory>

#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/ComponentRegistry.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/IComponentManager.h"
#include "objects/Transform.h"
#include "scenes/Scene.h"

namespace {

constexpr int tileEntityType = 4;
// A hair over 128 so neighbouring tiles overlap and no seam shows between them.
constexpr float tileSize = 128.01f;

// Links the component and its object in both directions, then hands it to the manager of its type.
// With no manager registered, the component is still in the object's own list.
void Attach(GameObject& object, Component* component, IComponentManager* manager) {
    component->ownerId = object.id;
    component->owner = &object;
    object.components.push_back(component);
    if (manager) manager->Add(component);
}

}  // namespace

GameObject* CreateTileObject(GameObjectManager* manager, ComponentRegistry& registry, std::vector<GameObject*>& objects,
                             const std::string& mapName, float x, float y, float z, int frame, GLuint texture,
                             bool small) {
    if (!manager) return nullptr;
    GameObject* object = manager->CreateBlankObject(objects, tileEntityType, mapName);

    auto* transform = new Transform();
    transform->translation = {x, y, z};
    transform->scale = {tileSize, tileSize};
    // The fields are written directly, so the dirty flag is raised by hand.
    transform->dirty = true;
    Attach(*object, transform, registry.FindByType(Transform::TypeNumber));

    auto* sprite = new Sprite();
    sprite->frameIndex = frame;
    sprite->alpha = 1.0f;
    auto source = std::make_shared<SpriteSource>();
    source->texture = texture;
    // The grid decides which cell a frame means: frame 35 is column 3, row 1 on the 32 x 32 grid,
    // but column 3, row 4 on the 8 x 8 one.
    source->numRows = small ? 8 : 32;
    source->numCols = small ? 8 : 32;
    sprite->source = std::move(source);
    Attach(*object, sprite, registry.FindByType(Sprite::TypeNumber));
    return object;
}

TileArt GraphicsTileArt() {
    TileArt art;
    art.sheetTexture = [](int sheet) -> unsigned {
        static const char* const paths[4] = {
            "Assets/Art/Tilesets/level1_tileset.png", "Assets/Art/Tilesets/level2_tileset.png",
            "Assets/Art/Tilesets/level3_tileset.png", "Assets/Art/Tilesets/collision_tileset.png"};
        Graphics* graphics = FindGraphics();
        // Returns 0, OpenGL's name for no texture, when there is no graphics system or the index
        // is outside the four paths.
        if (!graphics || sheet < 0 || sheet > 3) return 0;
        return graphics->LoadTexture(paths[sheet]);
    };
    art.createTile = [](Scene& scene, const std::string& mapName, float x, float y, float z, int frame,
                        unsigned texture, bool small) {
        // The scene supplies the manager, registry and object list, so the callback captures
        // nothing and can serve different scenes.
        return CreateTileObject(scene.objectManager, scene.registry, scene.objects, mapName, x, y, z, frame, texture, small);
    };
    return art;
}
