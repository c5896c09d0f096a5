#pragma once
#include "objects/ComponentType.h"
#include <memory>
#include <string>

#include "engine/Matrix4.h"
#include "engine/Vector.h"
#include "graphics/SpineInstance.h"
#include "graphics/SpriteSource.h"
#include "objects/DescribedComponent.h"

class Graphics;
class Transform;

// Makes an object visible: one cell of a sheet on the unit quad, a line of text from a font
// sheet, or a skeleton.
class Sprite : public DescribedComponent<Sprite> {
public:
    static constexpr int TypeNumber = ComponentType::Sprite;
    static constexpr const char* TypeName = "Sprite";
    static constexpr Vec4 noTextureColor{0.9f, 0.109f, 1.0f, 1.0f};
    static constexpr Vec4 noFontColor{1.0f, 0.56f, 1.0f, 1.0f};

    int frameIndex = 0;
    float alpha = 1.0f;
    Graphics* graphics = nullptr;
    // Shared by the clones of one template (a particle takes no memory for it); a sprite that
    // needs a different one makes its own and sets it here.
    std::shared_ptr<const SpriteSource> source;
    Vec4 color;
    std::unique_ptr<SpineInstance> spine;
    Transform* transform = nullptr;
    std::string text;
    bool doDraw = true;
    Vec2 uvShift;
    float textOffsetX = 0.0f;

    Sprite();
    Sprite(const Sprite& other);
    ~Sprite() override;

    template <typename V>
    void Describe(V& v) {
        v.Int("FrameIndex", frameIndex);
        v.Float("Alpha", alpha);
        v.Color("Color", color);
        v.Text("Text", text);
        v.Bool("DoDraw", doDraw);
        v.Shown("Skeleton", spine != nullptr);
    }

    // Reads the object's "Sprite" member and, from the whole object document, its
    // "SpriteSource" and "Spine" members.
    void ReadObject(const JsonValue& object);
    void Init() override;
    void Update(float dt) override;
    void Draw() override;

    // The frame and the text of the component's sibling sprite, for the driver's dump: -1 and
    // empty without one.
    static int FrameOf(const Component& component);
    static std::string TextOf(const Component& component);

private:
    bool IsCulled(const Matrix4& matrix) const;
    void DrawText(const Matrix4& matrix);
};
