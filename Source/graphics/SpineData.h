#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "skeleton/Skeleton.h"

class Graphics;

// Skeleton data loaded once per "name" and shared by every instance of that name. Any part may
// be absent when its file could not be read.
struct SpineData {
    std::string name;
    std::unique_ptr<tarn::skel::Atlas> atlas;
    std::unique_ptr<tarn::skel::SkeletonData> skeletonData;
    std::unique_ptr<tarn::skel::AnimationStateData> stateData;

    SpineData() = default;
    SpineData(const SpineData&) = delete;
    SpineData& operator=(const SpineData&) = delete;
    ~SpineData();

    // The process-wide cache by name. Instances keep their entry alive while they use it, so the
    // owner can drop it from the cache at any time.
    static std::unordered_map<std::string, std::shared_ptr<SpineData>>& Cache();

    // Loads atlasPath and jsonPath (scale 1); a file that cannot be read leaves a trace line and
    // the data without a skeleton. `atlasUser` is handed to the atlas as its user object.
    static std::shared_ptr<SpineData> Load(const std::string& name, const std::string& atlasPath,
                                           const std::string& jsonPath, void* atlasUser, Graphics* graphics);

    // What the runtime asks the game for: file bytes and atlas page textures (`user` is the
    // graphics system, or null for pages without textures).
    static tarn::skel::Services MakeServices(Graphics* graphics);
    // The GL texture name of a page, 0 when it has none.
    static unsigned PageTexture(const tarn::skel::AtlasPage* page);
};
