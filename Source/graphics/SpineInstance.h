#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/JsonRead.h"
#include "graphics/Mesh.h"
#include "graphics/SpineData.h"
#include "skeleton/Skeleton.h"

class Sprite;

// One sprite's skeleton: its own pose and animation tracks over the shared data of its name,
// drawn as one triangle mesh refilled every frame.
class SpineInstance {
public:
    static constexpr float tileSize = 128.0f;

    int tileOffset = 0;
    std::string name = " ";
    std::string defaultAnim;
    std::string defaultSkin;
    std::string atlasName;
    std::string jsonName;
    std::unique_ptr<tarn::skel::Skeleton> skeleton;
    Mesh mesh;
    std::unique_ptr<tarn::skel::AnimationState> state;  // its user object is the skeleton
    bool valid = false;
    bool ownsData = false;

    // Reads the object's "Spine" member: the data comes from the cache, or is loaded into it
    // with the sprite source's texture as the atlas's user object.
    SpineInstance(const JsonValue& spine, const Sprite& sprite);
    // A fresh pose and tracks over the same data, always through the cache.
    SpineInstance(const SpineInstance& other, const Sprite& sprite);
    ~SpineInstance();
    SpineInstance(const SpineInstance&) = delete;
    SpineInstance& operator=(const SpineInstance&) = delete;

    std::unique_ptr<SpineInstance> Clone(const Sprite& sprite) const;

    // Setup pose with the named skin (none when empty; an unknown name keeps the current one),
    // then `applied` posed onto it when given.
    void SetSkin(std::string_view skinName, tarn::skel::AnimationState* applied = nullptr);
    // Sets the animation now (delay 0) or queues it after `delay`; null for an unknown name.
    tarn::skel::TrackEntry* PlayAnimation(std::string_view animation, int track, bool loop, float delay);
    void Update(float dt);
    void Draw(Sprite& sprite);

    const SpineData* Data() const { return data.get(); }

private:
    void Build(const Sprite& sprite);

    std::shared_ptr<SpineData> data;
    // Scratch buffers kept between draws: x, y, u, v per vertex and running indices.
    std::vector<float> vertices;
    std::vector<unsigned> indices;
    std::vector<float> world;
};
