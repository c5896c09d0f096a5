#pragma once
#include <memory>

class Sprite;

// A skeleton drawn in place of a sprite's quad. The skeleton renderer implements it; a sprite
// with one only updates and draws it.
class ISpineSprite {
public:
    virtual ~ISpineSprite() = default;
    virtual std::unique_ptr<ISpineSprite> Clone() const = 0;
    virtual void Update(Sprite& sprite, float dt) = 0;
    virtual void Draw(Sprite& sprite) = 0;
};
