// World vertices, uvs and colours of rig.json's attachments on rig.atlas (a 64 x 64 page), worked
// out by hand. Bone "arm" stands at (10, 0) turned 90 degrees: local (x, y) lands at (10 - y, x).
#include "SkeletonTestSupport.h"

#include <vector>

namespace {

using tarn::skel::DrawList;
using tarn::skel::DrawSlot;
using tarn::skel::Skeleton;

struct SlotCase {
    const char* slot;
    const char* attachment;
    std::vector<float> positions;
    std::vector<float> uvs;
};

const SlotCase setupCases[] = {
    // A 16 x 16 region on the root: corners bottom-left, top-left, top-right, bottom-right.
    {"body", "square", {-8, -8, -8, 8, 8, 8, 8, -8}, {0, 0.25f, 0, 0, 0.25f, 0, 0.25f, 0.25f}},
    // An 8 x 8 image trimmed from 12 x 16 (2 from the left, 4 from the bottom), at x 2 on the arm.
    {"hand", "trimmed", {14, -2, 6, -2, 6, 6, 14, 6}, {0, 0.375f, 0, 0.25f, 0.125f, 0.25f, 0.125f, 0.375f}},
    // Stored turned on the page (footprint 16 x 8 at (16, 0)); attachment turned 90, scaled 2 in x.
    {"tall", "tall", {8, -8, -8, -8, -8, 8, 8, 8}, {0.5f, 0.125f, 0.25f, 0.125f, 0.25f, 0, 0.5f, 0}},
    // Weighted: vertex 0 on the root, vertex 1 at (5, 0) on the arm, vertex 2 half (0, 10) on the
    // root and half (0, 0) on the arm.
    {"blob", "blob", {0, 0, 10, 5, 5, 5}, {0.5f, 0, 1, 0, 0.5f, 0.5f}},
};

void ExpectSlots(const Skeleton& skeleton, const DrawList& list, const std::vector<const SlotCase*>& expected) {
    ASSERT_EQ(list.slots.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const DrawSlot& draw = list.slots[i];
        const SlotCase& c = *expected[i];
        EXPECT_EQ(skeleton.Data().slots[static_cast<size_t>(draw.slot)].name, c.slot);
        EXPECT_EQ(draw.attachment->name, c.attachment);
        ASSERT_EQ(draw.vertexCount * 2, c.positions.size()) << c.slot;
        for (size_t v = 0; v < c.positions.size(); ++v) {
            EXPECT_NEAR(list.positions[draw.firstVertex * 2 + v], c.positions[v], 1e-4f) << c.slot << " position " << v;
            EXPECT_NEAR(list.uvs[draw.firstVertex * 2 + v], c.uvs[v], 1e-6f) << c.slot << " uv " << v;
        }
    }
}

TEST(SkeletonDrawList, RegionAndWeightedMeshWorldVertices) {
    const skeltest::Loaded loaded = skeltest::Load("rig.json", "rig.atlas");
    ASSERT_TRUE(loaded.data);
    Skeleton skeleton(*loaded.data);
    skeleton.UpdateWorldTransform();
    DrawList list;
    tarn::skel::BuildDrawList(skeleton, list);
    ExpectSlots(skeleton, list, {&setupCases[0], &setupCases[1], &setupCases[2], &setupCases[3]});
}

TEST(SkeletonDrawList, IndicesColoursAndBlendPerSlot) {
    const skeltest::Loaded loaded = skeltest::Load("rig.json", "rig.atlas");
    ASSERT_TRUE(loaded.data);
    Skeleton skeleton(*loaded.data);
    skeleton.color.a = 0.5f;
    skeleton.UpdateWorldTransform();
    DrawList list;
    tarn::skel::BuildDrawList(skeleton, list);
    ASSERT_EQ(list.slots.size(), 4u);
    // Quads as two triangles 0 1 2, 2 3 0; the mesh's own triangle after them, all in one list.
    EXPECT_EQ(list.indices, (std::vector<uint32_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4, 8, 9, 10, 10, 11, 8, 12, 13, 14}));
    EXPECT_EQ(list.colors.size(), 15u);
    // The hand: skeleton alpha 0.5 x slot "ff800080" x attachment "ffffff80".
    const tarn::skel::Color& hand = list.colors[4];
    EXPECT_NEAR(hand.r, 1, 1e-6f);
    EXPECT_NEAR(hand.g, 128.0f / 255, 1e-6f);
    EXPECT_NEAR(hand.b, 0, 1e-6f);
    EXPECT_NEAR(hand.a, 0.5f * (128.0f / 255) * (128.0f / 255), 1e-6f);
    EXPECT_EQ(list.slots[2].blendMode, tarn::skel::BlendMode::Additive);
    ASSERT_NE(list.slots[0].page, nullptr);
    EXPECT_EQ(list.slots[0].page->name, "rig.png");
    EXPECT_TRUE(list.slots[0].page->pma);
}

TEST(SkeletonDrawList, SkinChangeSwapsAttachmentsAndTurnsOnSkinBones) {
    const skeltest::Loaded loaded = skeltest::Load("rig.json", "rig.atlas");
    ASSERT_TRUE(loaded.data);
    Skeleton skeleton(*loaded.data);
    DrawList list;
    auto drawn = [&]() {
        skeleton.UpdateWorldTransform();
        tarn::skel::BuildDrawList(skeleton, list);
        std::vector<std::string> names;
        for (const DrawSlot& draw : list.slots) names.push_back(draw.attachment->name);
        return names;
    };
    // No skin: the hat exists only in skins, the feather's bone only with the red skin.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"square", "trimmed", "tall", "blob"}));

    EXPECT_TRUE(skeleton.SetSkin("red"));
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"square", "trimmed", "tall", "blob", "hat-red", "feather"}));
    const DrawSlot& hat = list.slots[4];
    EXPECT_NEAR(list.positions[hat.firstVertex * 2 + 1], 18, 1e-5f);  // 4 high at y 20
    const DrawSlot& feather = list.slots[5];
    EXPECT_NEAR(list.positions[feather.firstVertex * 2 + 1], 29, 1e-5f);  // 2 high on a bone at y 30

    // Switching skins swaps what shows without a setup reset: the blue hat is an unweighted mesh.
    EXPECT_TRUE(skeleton.SetSkin("blue"));
    EXPECT_EQ(drawn(), (std::vector<std::string>{"square", "trimmed", "tall", "blob", "hat-blue"}));
    const DrawSlot& blueHat = list.slots[4];
    EXPECT_EQ(blueHat.indexCount, 6u);
    EXPECT_NEAR(list.positions[blueHat.firstVertex * 2 + 4], 3, 1e-5f);
    EXPECT_NEAR(list.positions[blueHat.firstVertex * 2 + 5], 24, 1e-5f);
    EXPECT_NEAR(list.uvs[blueHat.firstVertex * 2 + 1], 0.25f, 1e-6f);  // uv (0, 1) on "square"

    // An unknown skin changes nothing.
    EXPECT_FALSE(skeleton.SetSkin("green"));
    EXPECT_EQ(skeleton.GetSkin()->Name(), "blue");
    EXPECT_TRUE(skeleton.SetSkin(""));
    EXPECT_EQ(skeleton.GetSkin(), nullptr);
}

TEST(SkeletonDrawList, NothingToDrawWithoutAttachments) {
    for (const char* file : {"bones.json", "anims.json"}) {
        const skeltest::Loaded loaded = skeltest::Load(file);
        ASSERT_TRUE(loaded.data);
        Skeleton skeleton(*loaded.data);
        skeleton.UpdateWorldTransform();
        DrawList list;
        list.positions.push_back(1);  // refilled, not appended to
        tarn::skel::BuildDrawList(skeleton, list);
        EXPECT_TRUE(list.slots.empty()) << file;
        EXPECT_TRUE(list.positions.empty()) << file;
        EXPECT_TRUE(list.indices.empty()) << file;
    }
}

TEST(SkeletonDrawList, SlotTimelinesChangeColourAttachmentAndOrder) {
    const skeltest::Loaded loaded = skeltest::Load("rig.json", "rig.atlas");
    ASSERT_TRUE(loaded.data);
    const tarn::skel::Animation* flash = loaded.data->FindAnimation("flash");
    ASSERT_NE(flash, nullptr);
    Skeleton skeleton(*loaded.data);
    flash->Apply(skeleton, 0.3f, false);
    EXPECT_NEAR(skeleton.FindSlot("body")->color.r, 0.7f, 1e-5f);
    EXPECT_EQ(skeleton.DrawOrder(), (std::vector<int>{1, 2, 3, 0, 4, 5}));
    ASSERT_NE(skeleton.FindSlot("body")->attachment, nullptr);
    flash->Apply(skeleton, 0.6f, false);
    EXPECT_EQ(skeleton.FindSlot("body")->attachment, nullptr);
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(skeleton.DrawOrder(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_NE(skeleton.FindSlot("body")->attachment, nullptr);
}

}  // namespace
