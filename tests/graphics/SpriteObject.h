/*
 * Wires two components to an object by hand, so sprite code can run without a document or a scene
 * being loaded; a texture sheet can be given to the sprite afterwards.
 */
#pragma once
// A bare object with a transform and a sprite, outside any scene.
#include <memory>
#include <string>

#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

struct SpriteObject {
    GameObject object;
    std::unique_ptr<Transform> transform = std::make_unique<Transform>();
    std::unique_ptr<Sprite> sprite = std::make_unique<Sprite>();

    SpriteObject(float x, float y, float z, float width, float height) {
        object.name = "TestSprite";
        transform->translation = {x, y, z};
        transform->scale = {width, height};
        // The list and the owner pointers are raw and point into this struct, so moving it would
        // leave both components owned by the old object.
        for (Component* component : {static_cast<Component*>(transform.get()), static_cast<Component*>(sprite.get())}) {
            component->owner = &object;
            object.components.push_back(component);
        }
        // Comes last, when the sprite can already reach the filled-in transform through its owner.
        sprite->Init();
    }
    void Sheet(GLuint texture, int rows, int columns) {
        auto sheet = std::make_shared<SpriteSource>();
        sheet->texture = texture;
        sheet->numRows = rows;
        sheet->numCols = columns;
        sprite->source = std::move(sheet);
    }
};
