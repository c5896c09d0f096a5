// The skeleton runtime's JSON reader, against the committed character atlas; what loads is
// posed through every animation and turned into triangles.
#include <memory>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "skeleton/Skeleton.h"

namespace {
// Loaded once before the first input and shared by every run. The parser receives it as a raw
// pointer, so it has to outlive each run's skeleton data.
std::unique_ptr<tarn::skel::Atlas> atlas;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string root = TARNWICK_SOURCE_DIR;
    std::string error;
    atlas = tarn::skel::Atlas::Load(root + "/Assets/Art/BP_characters_mainSmall_v5.atlas", tarn::skel::Services(), nullptr,
                                    error);
    EnterFuzzFolder("fuzz_skeleton");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarn::skel;
    std::string error;
    auto skeletonData = SkeletonData::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json",
                                                atlas.get(), error);
    // Input that the parser refuses ends the run here; libFuzzer takes 0 as an ordinary result.
    if (!skeletonData) return 0;
    Skeleton skeleton(*skeletonData);
    AnimationStateData mixes(*skeletonData);
    AnimationState state(mixes);
    DrawList list;
    for (const auto& animation : skeletonData->animations) {
        state.SetAnimation(0, animation.get(), true);
        // Three steps of 0.3 advance the state by 0.9 in all. Update moves the clock, Apply writes
        // the pose for it, and the world transforms must follow that pose before triangles are
        // built.
        for (int step = 0; step < 3; ++step) {
            state.Update(0.3f);
            state.Apply(skeleton);
            skeleton.UpdateWorldTransform();
            BuildDrawList(skeleton, list);
        }
    }
    return 0;
}
