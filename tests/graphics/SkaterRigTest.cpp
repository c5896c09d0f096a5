// The skater's generated rig, posed by the skeleton runtime: the shoes stand on the deck.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "skeleton/Skeleton.h"

namespace {

// Declared one by one: the engine has its own Animation and DrawList.
using tarn::skel::Animation;
using tarn::skel::AnimationState;
using tarn::skel::AnimationStateData;
using tarn::skel::Atlas;
using tarn::skel::BuildDrawList;
using tarn::skel::DrawSlot;
using tarn::skel::Services;
using tarn::skel::Skeleton;
using tarn::skel::SkeletonData;

const std::string kRig = std::string(TARNWICK_SOURCE_DIR) + "/Assets/Art/BP_characters_mainSmall_v5";

struct Point {
    float x = 0, y = 0;
};

// The four corners of a drawn region, in the order the runtime lists them.
struct Quad {
    Point p[4];
};

class SkaterRig : public ::testing::Test {
protected:
    const Services services;
    std::unique_ptr<Atlas> atlas;
    std::unique_ptr<SkeletonData> data;

    void SetUp() override {
        std::string error;
        atlas = Atlas::Load(kRig + ".atlas", services, nullptr, error);
        ASSERT_TRUE(atlas) << error;
        data = SkeletonData::LoadJson(kRig + ".json", atlas.get(), services, error);
        ASSERT_TRUE(data) << error;
    }

    // The heel and toe ends of both soles, as heights above the board's underside, in the
    // board's own frame (so the board's tilt does not count), at `time` into `animation`.
    std::array<float, 4> SoleHeights(const char* animation, float time) {
        std::array<float, 4> heights{};
        const Animation* found = data->FindAnimation(animation);
        EXPECT_TRUE(found) << animation;
        if (!found) return heights;
        Skeleton skeleton(*data);
        skeleton.SetSlotsToSetupPose();
        const AnimationStateData stateData(*data);
        AnimationState state(stateData);
        state.SetAnimation(0, found, false);
        state.Update(time);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        tarn::skel::DrawList list;  // named in full: the engine has a DrawList of its own
        BuildDrawList(skeleton, list);
        Quad board, shins[2];
        for (const DrawSlot& draw : list.slots) {
            const std::string& name = data->slots[static_cast<size_t>(draw.slot)].name;
            Quad* quad = name == "board" ? &board : name == "shin_front" ? &shins[0] : name == "shin_back" ? &shins[1] : nullptr;
            if (!quad) continue;
            EXPECT_EQ(draw.vertexCount, 4u) << name;
            for (uint32_t v = 0; v < 4 && v < draw.vertexCount; ++v) {
                const size_t at = (draw.firstVertex + v) * 2;
                quad->p[v] = {list.positions[at], list.positions[at + 1]};
            }
        }
        // Board frame: origin at its first corner, x along its length, y across it.
        const Point o = board.p[0];
        const Point across{board.p[1].x - o.x, board.p[1].y - o.y};
        const float acrossLength = std::hypot(across.x, across.y);
        size_t next = 0;
        for (const Quad& shin : shins) {
            // The sole line is 4 units above the shin image's lower edge (corners 0 and 3).
            const Point up{shin.p[1].x - shin.p[0].x, shin.p[1].y - shin.p[0].y};
            const float upLength = std::hypot(up.x, up.y);
            for (int corner : {0, 3}) {
                const Point sole{shin.p[corner].x + up.x / upLength * 4.0f, shin.p[corner].y + up.y / upLength * 4.0f};
                heights[next++] = ((sole.x - o.x) * across.x + (sole.y - o.y) * across.y) / acrossLength;
            }
        }
        return heights;
    }
};

// Standing idle, the soles rest on the deck; in the wall poses (and after the wall jump's take
// off) every heel and toe stays as close to the deck as in that idle crouch.
TEST_F(SkaterRig, InWallPosesTheSolesStayOnTheDeck) {
    float low = 1e9f, high = -1e9f;
    for (float time : {0.0f, 0.5f, 1.0f, 1.5f}) {
        for (float h : SoleHeights("idle", time)) low = std::min(low, h), high = std::max(high, h);
    }
    ASSERT_LT(high - low, 12.0f) << "the idle crouch itself";
    constexpr float kSlack = 5.0f;
    struct Case {
        const char* animation;
        float time;
    };
    const Case cases[] = {
        {"wallSlide", 0.0f},  {"wallSlide", 0.125f}, {"wallSlide", 0.25f}, {"wallSlide", 0.375f},
        {"wallJump", 0.0f},   {"wallJump", 0.1f},    {"wallJump", 0.2f},   {"wallJump", 0.3f},
        {"wallJump", 0.45f},
    };
    for (const Case& c : cases) {
        for (float h : SoleHeights(c.animation, c.time)) {
            EXPECT_GE(h, low - kSlack) << c.animation << " at " << c.time << ": a sole end below the deck line";
            EXPECT_LE(h, high + kSlack) << c.animation << " at " << c.time << ": a sole end off the deck";
        }
    }
}

}  // namespace
