// Keyed values of bones.json's "curves" animation at chosen times. The root's rotate curve has its
// handles at a third and two thirds of the span in time, so the curve parameter equals the time
// fraction s and the curve's value is 300 s^2 - 200 s^3. Curves are read as straight pieces
// between samples at every tenth of the curve parameter, so between samples the value is the
// linear blend of the two samples around it, not the curve's own.
#include "SkeletonTestSupport.h"

namespace {

using tarn::skel::Skeleton;

struct KeyCase {
    float time;
    const char* bone;
    const char* what;
    float expected;
};

float Read(const tarn::skel::Bone& bone, const std::string& what) {
    if (what == "rotation") return bone.rotation;
    if (what == "x") return bone.x;
    if (what == "y") return bone.y;
    if (what == "scaleX") return bone.scaleX;
    if (what == "shearX") return bone.shearX;
    return bone.shearY;
}

const KeyCase keyCases[] = {
    {0.75f, "root", "rotation", 16.0f},     // s = 0.25: half way from 10.4 (s = 0.2) to 21.6 (0.3); the curve has 15.625
    {1.5f, "root", "rotation", 50},         // s = 0.5, a sample
    {2.25f, "root", "rotation", 84.0f},     // s = 0.75: between 78.4 and 89.6; the curve has 84.375
    {0.15f, "root", "rotation", 1.4f},      // s = 0.05: half way from the key (0) to 2.8
    {2.85f, "root", "rotation", 98.6f},     // s = 0.95: half way from 97.2 to the next key (100)
    {0.9f, "root", "rotation", 21.6f},      // s = 0.3, a sample
    {3, "root", "rotation", 100},
    {4.5f, "root", "rotation", 50},         // linear back down to 0 at 6
    {7, "root", "rotation", 0},             // after the last key
    {1.9f, "root", "x", 0},                 // stepped: holds until the next key
    {2, "root", "x", 10},
    {2, "root", "y", 20},
    {3, "root", "x", 20},                   // linear
    {1, "root", "scaleX", 2},               // scale is a factor of the setup scale
    // Handles at half the span in time: at curve parameter 0.2 the time is 0.248 of the span.
    {0.744f, "sheared", "rotation", 10.4f},
    // Between samples of a curve whose time is not linear in s: 0.3 s lies 0.1 / 0.136 of the way
    // from the key to the first sample (s = 0.1 at 0.408 s, value 2.8); the curve has 1.46.
    {0.3f, "sheared", "rotation", 2.8f * 0.3f / 0.408f},
    // Two curves, one per axis: shearX 30 s^3, shearY 120 s^2 (1 - s) + 40 s^3, at s = 0.5.
    {0.75f, "p", "shearX", 3.75f},
    {0.75f, "p", "shearY", 20},
};

TEST(SkeletonAnimation, CurveValuesAtChosenTimes) {
    const skeltest::Loaded loaded = skeltest::Load("bones.json");
    ASSERT_TRUE(loaded.data);
    const tarn::skel::Animation* animation = loaded.data->FindAnimation("curves");
    ASSERT_NE(animation, nullptr);
    EXPECT_FLOAT_EQ(animation->Duration(), 6);
    for (const KeyCase& c : keyCases) {
        Skeleton skeleton(*loaded.data);
        animation->Apply(skeleton, c.time, false);
        EXPECT_NEAR(Read(*skeleton.FindBone(c.bone), c.what), c.expected, 2e-3f) << c.bone << " " << c.what << " at " << c.time;
    }
}

TEST(SkeletonAnimation, LoopingWrapsTheTime) {
    const skeltest::Loaded loaded = skeltest::Load("bones.json");
    ASSERT_TRUE(loaded.data);
    Skeleton skeleton(*loaded.data);
    loaded.data->FindAnimation("curves")->Apply(skeleton, 7.5f, true);
    EXPECT_NEAR(skeleton.FindBone("root")->rotation, 50, 2e-3f);
}

TEST(SkeletonAnimation, VersionThreeSpellingsRead) {
    const skeltest::Loaded loaded = skeltest::Load("legacy38.json");
    ASSERT_TRUE(loaded.data);
    const tarn::skel::SkeletonData& data = *loaded.data;
    EXPECT_EQ(data.version, "3.8.99");
    EXPECT_EQ(data.bones[1].inherit, tarn::skel::Inherit::NoRotationOrReflection);
    ASSERT_NE(data.defaultSkin, nullptr);
    Skeleton skeleton(data);
    const tarn::skel::Animation* animation = data.FindAnimation("old");
    ASSERT_NE(animation, nullptr);
    animation->Apply(skeleton, 1, false);
    // A 3.8 curve with symmetric handles (0.25, 0) and (0.75, 1) is half way at half the span.
    EXPECT_NEAR(skeleton.FindBone("child")->rotation, 20, 1e-3f);
    // Translate: a curve array with fractions, at its last key.
    EXPECT_NEAR(skeleton.FindBone("child")->x, 2 + 6, 1e-4f);
    // "color" keys the slot colour; "draworder" moves slot a behind b.
    EXPECT_NEAR(skeleton.FindSlot("a")->color.a, 0, 1e-5f);
    EXPECT_EQ(skeleton.DrawOrder(), (std::vector<int>{1, 0}));
}

TEST(SkeletonAnimation, EventsCollectedInTheirSpan) {
    const skeltest::Loaded loaded = skeltest::Load("anims.json");
    ASSERT_TRUE(loaded.data);
    const tarn::skel::Animation* animation = loaded.data->FindAnimation("throw");
    std::vector<tarn::skel::Event> events;
    animation->CollectEvents(0, 0.1f, events);
    EXPECT_TRUE(events.empty());
    animation->CollectEvents(0.1f, 0.2f, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].data->name, "release");
    EXPECT_EQ(events[0].intValue, 7);            // from the event's setup values
    EXPECT_FLOAT_EQ(events[0].floatValue, 0.5f);  // overridden by the key
    EXPECT_EQ(events[0].stringValue, "whoosh");
    EXPECT_FLOAT_EQ(events[0].time, 0.2f);
}

}  // namespace
