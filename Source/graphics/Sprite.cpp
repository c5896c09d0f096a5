/*
 * Draws an object as a textured quad, a run of character quads or a skeleton. ReadObject fills it
 * from JSON, Init finds the sibling Transform that drawing needs, and Update passes the time step
 * on to a skeleton. Draw hands over to the skeleton if there is one; otherwise it drops sprites
 * far from the camera and submits one quad, or one per character when there is both text and a
 * texture.
 */
#include "graphics/Sprite.h"

#include <algorithm>

#include "engine/Engine.h"
#include "graphics/Graphics.h"
#include "objects/Transform.h"

Sprite::Sprite() : graphics(FindGraphics()) {}

// The skeleton is cloned, and the transform stays null until Init finds the new owner's. Clone
// reads this object's `graphics` while it is still being constructed, so that member has to be
// declared before `spine`.
Sprite::Sprite(const Sprite& other)
    : DescribedComponent(other),
      frameIndex(other.frameIndex),
      alpha(other.alpha),
      graphics(FindGraphics()),
      source(other.source),
      color(other.color),
      spine(other.spine ? other.spine->Clone(*this) : nullptr),
      transform(nullptr),
      text(other.text),
      doDraw(other.doDraw),
      uvShift(other.uvShift),
      textOffsetX(other.textOffsetX) {}

Sprite::~Sprite() = default;

void Sprite::ReadObject(const JsonValue& object) {
    const JsonValue* own = JsonObject(object, TypeName);
    if (!own) return;
    Read(*own);
    // Read before the skeleton, whose constructor takes the atlas texture from `source`. A new
    // object is made because copies of this sprite may share the old one.
    if (const JsonValue* sourceMember = JsonObject(object, "SpriteSource")) {
        auto read = std::make_shared<SpriteSource>();
        read->Read(*sourceMember, graphics);
        source = std::move(read);
    }
    if (const JsonValue* spineMember = JsonObject(object, "Spine")) {
        spine = std::make_unique<SpineInstance>(*spineMember, *this);
    }
}

int Sprite::FrameOf(const Component& component) {
    const Sprite* sprite = component.Sibling<Sprite>();
    return sprite ? sprite->frameIndex : -1;
}

std::string Sprite::TextOf(const Component& component) {
    const Sprite* sprite = component.Sibling<Sprite>();
    return sprite ? sprite->text : std::string();
}

void Sprite::Init() {
    transform = Sibling<Transform>();
    Component::Init();
}

void Sprite::Update(float dt) {
    Component::Update(dt);
    if (spine) spine->Update(dt);
}

bool Sprite::IsCulled(const Matrix4& matrix) const {
    const float dx = matrix(0, 3) - graphics->cameraPosition.x;
    const float dy = matrix(1, 3) - graphics->cameraPosition.y;
    const float reach = static_cast<float>(graphics->WindowWidth()) * graphics->cameraScale;
    const float size = std::max(matrix(0, 0), matrix(1, 1));
    // Comparing squares avoids a root. With reach 400 and size 300 the limit is 160000 + 90000 =
    // 250000, so a sprite exactly 500 away is still drawn.
    return dx * dx + dy * dy > reach * reach + size * size;
}

void Sprite::Draw() {
    if (spine) {
        spine->Draw(*this);
        return;
    }
    if (!doDraw || !transform || !graphics) return;
    // Between the last two ticks, so motion is smooth at any display rate.
    const Matrix4 matrix = transform->DrawMatrix(GetEngine().tickFraction);
    if (IsCulled(matrix)) return;

    const bool textured = source && source->texture != 0;
    const Vec2 frameCounts = source ? source->FrameCounts() : Vec2{1.0f, 1.0f};
    const Vec2 offset = source ? source->CellOffset(frameIndex) : Vec2{};
    if (!text.empty() && textured) {
        DrawText(matrix);
    } else if (textured) {
        graphics->Submit(matrix, alpha, color, source->texture, {offset.x - uvShift.x, offset.y - uvShift.y},
                         frameCounts, &graphics->quadMesh);
    } else {
        graphics->Submit(matrix, alpha, text.empty() ? noTextureColor : noFontColor, 0, offset, frameCounts,
                         &graphics->quadMesh);
    }
}

void Sprite::DrawText(const Matrix4& matrix) {
    Matrix4 character = matrix;
    character(0, 3) += textOffsetX;
    // Each character moves right by half the transform's width, in world space.
    const Matrix4 advance = Matrix4::Translation(transform->scale.x * 0.5f, 0.0f, 0.0f);
    for (const char ch : text) {
        // Cell 0 is character 32, so 'A' (65) uses cell 33. The unsigned cast keeps bytes above
        // 127 from turning negative. The member is left at the last character's cell, which
        // FrameOf then reports.
        frameIndex = static_cast<int>(static_cast<unsigned char>(ch)) - 32;
        graphics->Submit(character, alpha, color, source->texture, source->CellOffset(frameIndex),
                         source->FrameCounts(), &graphics->quadMesh);
        // With a scale.x of 64 the step is 32, so the third character sits 64 to the right of the
        // first, along the world's x axis even when the sprite is rotated.
        character = advance * character;
    }
}
