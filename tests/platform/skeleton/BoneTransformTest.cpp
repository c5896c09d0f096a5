// World transforms of bones.json, worked out by hand: "p" is turned 90 degrees and scaled by 2 at
// (10, 0), so its children at local (5, 0) sit at (10, 10); "mirror" flips x.
#include "SkeletonTestSupport.h"

namespace {

using tarn::skel::Bone;
using tarn::skel::Skeleton;

struct WorldCase {
    const char* bone;
    float a, b, c, d, worldX, worldY;
};

constexpr float C30 = 0.8660254f;  // cos 30 degrees
constexpr float C40x15 = 1.1490666f, S40x15 = 0.9641814f;  // 1.5 cos 40, 1.5 sin 40

const WorldCase worldCases[] = {
    {"root", 1, 0, 0, 1, 0, 0},
    {"p", 0, -2, 2, 0, 10, 0},
    // Normal: the parent's rotation and scale apply to the bone's own (rotation 30 + shear 10, scaleX 1.5).
    {"normal", -2 * S40x15, -2 * C30, 2 * C40x15, -1, 10, 10},
    // Only the position follows the parent.
    {"onlyTranslation", C30, -0.5f, 0.5f, C30, 10, 10},
    // The parent's scale of 2 stays, its 90 degrees go.
    {"noRotation", 2 * C30, -1, 1, 2 * C30, 10, 10},
    // The parent's 90 degrees add to the bone's 30, its scale goes.
    {"noScale", -0.5f, -C30, C30, -0.5f, 10, 10},
    {"noScaleOrReflection", -0.5f, -C30, C30, -0.5f, 10, 10},
    {"mirror", -1, 0, 0, 1, 0, 0},
    // Under a mirror: keeping reflection is the mirrored 30 degrees; dropping it turns to 150.
    {"mirrorNoScale", -C30, 0.5f, 0.5f, C30, -4, 0},
    {"mirrorNoScaleOrReflection", -C30, -0.5f, 0.5f, -C30, -4, 0},
    // Neither the mirror nor any rotation: the bone's own 30 degrees.
    {"mirrorNoRotation", C30, -0.5f, 0.5f, C30, -4, 0},
    // Shear turns the y axis 30 degrees further: 120 degrees, length 2.
    {"sheared", 1, -1, 0, 2 * C30, 0, 0},
};

void ExpectWorld(const Bone& bone, const WorldCase& expected) {
    constexpr float tolerance = 1e-4f;
    EXPECT_NEAR(bone.a, expected.a, tolerance) << expected.bone;
    EXPECT_NEAR(bone.b, expected.b, tolerance) << expected.bone;
    EXPECT_NEAR(bone.c, expected.c, tolerance) << expected.bone;
    EXPECT_NEAR(bone.d, expected.d, tolerance) << expected.bone;
    EXPECT_NEAR(bone.worldX, expected.worldX, tolerance) << expected.bone;
    EXPECT_NEAR(bone.worldY, expected.worldY, tolerance) << expected.bone;
}

TEST(SkeletonBones, WorldTransformFollowsEachInheritMode) {
    const skeltest::Loaded loaded = skeltest::Load("bones.json");
    ASSERT_TRUE(loaded.data);
    Skeleton skeleton(*loaded.data);
    skeleton.UpdateWorldTransform();
    for (const WorldCase& expected : worldCases) {
        const Bone* bone = skeleton.FindBone(expected.bone);
        ASSERT_NE(bone, nullptr) << expected.bone;
        ExpectWorld(*bone, expected);
    }
}

TEST(SkeletonBones, SkeletonFlipAndPositionApplyToEveryMode) {
    const skeltest::Loaded loaded = skeltest::Load("bones.json");
    ASSERT_TRUE(loaded.data);
    Skeleton skeleton(*loaded.data);
    skeleton.scaleX = -1;
    skeleton.x = 100;
    skeleton.y = 50;
    skeleton.UpdateWorldTransform();
    const WorldCase flipped[] = {
        {"root", -1, 0, 0, 1, 100, 50},
        {"p", 0, 2, 2, 0, 90, 50},
        {"onlyTranslation", -C30, 0.5f, 0.5f, C30, 90, 60},
        {"noScale", 0.5f, C30, C30, -0.5f, 90, 60},
    };
    for (const WorldCase& expected : flipped) ExpectWorld(*skeleton.FindBone(expected.bone), expected);
}

TEST(SkeletonBones, ParentsListedAfterChildrenAreStillPosedFirst) {
    const char* json = R"({ "bones": [
        { "name": "tip", "parent": "mid", "x": 1 },
        { "name": "mid", "parent": "root", "x": 2, "rotation": 90 },
        { "name": "root", "x": 3 } ] })";
    std::string error;
    auto data = tarn::skel::SkeletonData::ParseJson(json, "order.json", nullptr, error);
    ASSERT_TRUE(data) << error;
    Skeleton skeleton(*data);
    skeleton.UpdateWorldTransform();
    const Bone* tip = skeleton.FindBone("tip");
    EXPECT_NEAR(tip->worldX, 5, 1e-5f);
    EXPECT_NEAR(tip->worldY, 1, 1e-5f);
}

TEST(SkeletonBones, LocalToWorldAndWorldMeasures) {
    const skeltest::Loaded loaded = skeltest::Load("bones.json");
    ASSERT_TRUE(loaded.data);
    Skeleton skeleton(*loaded.data);
    skeleton.UpdateWorldTransform();
    const Bone& p = *skeleton.FindBone("p");
    float x = 0, y = 0;
    p.LocalToWorld(1, 2, x, y);
    EXPECT_NEAR(x, 6, 1e-5f);
    EXPECT_NEAR(y, 2, 1e-5f);
    EXPECT_NEAR(p.WorldRotationX(), 90, 1e-4f);
    EXPECT_NEAR(p.WorldScaleX(), 2, 1e-5f);
    EXPECT_NEAR(p.WorldScaleY(), 2, 1e-5f);
}

}  // namespace
