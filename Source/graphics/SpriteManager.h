#pragma once
#include "graphics/Sprite.h"
#include "objects/ComponentManager.h"

// Sprites read members beside their own ("SpriteSource", "Spine"), so creation sees the whole
// object document.
class SpriteManager : public DrawingComponentManager<Sprite> {
public:
    Component* Create(const JsonValue& document, int ownerId) override {
        auto* sprite = new Sprite();
        sprite->ReadObject(document);
        sprite->ownerId = ownerId;
        Add(sprite);
        return sprite;
    }
};
