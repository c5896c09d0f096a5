/*
 * Drives skeleton sprites built from the fixture's small rig and checks the pose, the current
 * track, the number of queued draws or the pixels on screen. A test writes the rig, constructs a
 * SpineObject, calls Update to pose the skeleton and then DrawOnly before it counts or reads
 * pixels. Data is shared through a cache keyed by the "name" in the Spine text, so rigs with
 * different files get different names, while pose, skin and tracks belong to the single instance.
 * The last test uses the game's own skeletons instead.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SpineFixture.h"
#include "graphics/SpineInstance.h"

using namespace spinefixture;

namespace {

// Red and green are the colours of the page's regions of those names. Blue is the background set
// in SetUp, so a blue pixel means that nothing was drawn there.
const Rgb kRed{255, 0, 0};
const Rgb kGreen{0, 255, 0};
const Rgb kBlue{0, 0, 255};

class SpineInstanceTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be
        // checked here before `graphics` is used.
        if (HasFatalFailure()) return;
        graphics->SetBackgroundColor(0.0f, 0.0f, 1.0f);
    }
    // A fresh frame holding only what the sprite submits.
    void DrawOnly(Sprite& sprite) {
        // ClearQueue has to stand between Update and Draw: QueuedCount then counts this sprite's
        // submissions and nothing older.
        graphics->Update(0.0f);
        graphics->ClearQueue();
        sprite.Draw();
    }
    // Gives the position as of the last Update. The rig must be loaded and have an "arm" bone, as
    // the result of FindBone is used unchecked.
    float ArmX(SpineInstance& spine) { return spine.skeleton->FindBone("arm")->worldX; }
};

TEST_F(SpineInstanceTest, SameNameLoadsTheDataOnceAndPosesIndependently) {
    ScopedWorkingFolder folder;
    WriteRig();
    SpineObject first(SpineMember("Shared", R"(, "defaultanim": "Idle")"));
    // The second has to come from the cache: its files are gone.
    std::filesystem::remove("Assets/Art/Rig.atlas");
    std::filesystem::remove("Assets/Art/Rig.json");
    SpineObject second(SpineMember("Shared", R"(, "defaultanim": "Idle")"));

    // The instance that loaded the data owns it; the one served from the cache only refers to it.
    EXPECT_TRUE(first.spine().ownsData);
    EXPECT_FALSE(second.spine().ownsData);
    ASSERT_TRUE(second.spine().valid);
    EXPECT_EQ(first.spine().Data(), second.spine().Data());
    EXPECT_EQ(SpineData::Cache().count("Shared"), 1u);

    ASSERT_NE(first.spine().PlayAnimation("Run", 0, true, 0.0f), nullptr);
    first.sprite().Update(0.5f);
    second.sprite().Update(0.5f);
    // Run moves the bone from 0 to 100 in one second, so half a second gives 50. The second
    // instance got the same time step but stays at 0, because only the data is shared.
    EXPECT_FLOAT_EQ(ArmX(first.spine()), 50.0f);
    EXPECT_FLOAT_EQ(ArmX(second.spine()), 0.0f);
    EXPECT_EQ(Playing(first.spine()), "Run");
    EXPECT_EQ(Playing(second.spine()), "Idle");
}

TEST_F(SpineInstanceTest, ACloneSharesTheDataWithAFreshPoseAndTheOwnerReleasesIt) {
    ScopedWorkingFolder folder;
    WriteRig();
    {
        SpineObject original(SpineMember("Cloned", R"(, "defaultanim": "Idle", "tileoffset": 2)"));
        // Puts the original on another animation than its default, so that "Idle" on the copy
        // shows a fresh start from "defaultanim" and not a copied track.
        original.spine().PlayAnimation("Run", 0, true, 0.0f);
        {
            const Sprite copy(original.sprite());
            ASSERT_NE(copy.spine, nullptr);
            EXPECT_FALSE(copy.spine->ownsData);
            EXPECT_EQ(copy.spine->Data(), original.spine().Data());
            EXPECT_NE(copy.spine->skeleton.get(), original.spine().skeleton.get());
            EXPECT_EQ(copy.spine->tileOffset, 2);
            EXPECT_EQ(Playing(*copy.spine), "Idle");
        }
        // The copy is gone by now, but it did not own the data, so the entry has to survive it.
        EXPECT_EQ(SpineData::Cache().count("Cloned"), 1u);
    }
    // The end of the owner removes the entry.
    EXPECT_EQ(SpineData::Cache().count("Cloned"), 0u);
}

TEST_F(SpineInstanceTest, TileOffsetDrawsTheSkeletonWholeTilesLower) {
    ScopedWorkingFolder folder;
    WriteRig();
    // A tile is 128 units and the box reaches 50 units to either side of its bone. With offset 1
    // it covers y from -178 to -78, so y 0 shows the background and y -128 the box; with offset 2
    // it is found at -256 and no longer at -128.
    struct Case {
        int tileOffset;
        float y;
        Rgb shown;
    } cases[] = {
        {0, 0.0f, kRed}, {0, -128.0f, kBlue}, {1, 0.0f, kBlue}, {1, -128.0f, kRed}, {2, -256.0f, kRed}, {2, -128.0f, kBlue},
    };
    for (const Case& c : cases) {
        SpineObject object(SpineMember("Offset" + std::to_string(c.tileOffset),
                                       R"(, "tileoffset": )" + std::to_string(c.tileOffset)));
        // A step of zero poses the skeleton without moving the animation on.
        object.sprite().Update(0.0f);
        DrawOnly(object.sprite());
        EXPECT_EQ(graphics->QueuedCount(), 1u);
        EXPECT_TRUE(Near(PixelAt(0.0f, c.y), c.shown)) << "tileoffset " << c.tileOffset << " at y " << c.y;
    }
}

TEST_F(SpineInstanceTest, RegionsAreDrawnUprightAndFollowTheTransform) {
    ScopedWorkingFolder folder;
    WriteRig("Split", SkeletonText("split"));
    SpineObject object(SpineMember("Split", "", "Split"), "Rig", 300.0f, 100.0f, 4.0f);
    object.sprite().doDraw = false;  // ignored by skeletons
    object.sprite().Update(0.0f);
    DrawOnly(object.sprite());
    // The box is centred on (300, 100) and covers y from 50 to 150. The upper half of the image is
    // white and the lower navy, so an upside-down image would swap the two colours at 125 and 75.
    // The origin lies outside the box and stays background.
    EXPECT_TRUE(Near(PixelAt(300.0f, 125.0f), white));
    EXPECT_TRUE(Near(ReadPixel(300.0f, 75.0f), navy));
    EXPECT_TRUE(Near(ReadPixel(0.0f, 0.0f), kBlue));
}

TEST_F(SpineInstanceTest, ASkeletonWithoutAttachmentsSubmitsNothing) {
    ScopedWorkingFolder folder;
    struct Case {
        bool withAttachment;
        size_t submitted;
    } cases[] = {{true, 1u}, {false, 0u}};
    for (const Case& c : cases) {
        // The name serves as both file and cache name, so the bare skeleton cannot be answered
        // with the data of the one that has the box.
        const std::string json = c.withAttachment ? "WithBox" : "Bare";
        WriteRig(json, SkeletonText("red", c.withAttachment));
        SpineObject object(SpineMember(json, "", json));
        // Checked first, so that a count of zero means an empty skeleton and not a failed load.
        ASSERT_TRUE(object.spine().valid);
        object.sprite().Update(0.1f);
        DrawOnly(object.sprite());
        EXPECT_EQ(graphics->QueuedCount(), c.submitted) << json;
    }
}

TEST_F(SpineInstanceTest, SkinChangesAndUnknownSkinsChangeNothing) {
    ScopedWorkingFolder folder;
    WriteRig();
    // The steps build on each other: the unknown "Nope" is tried once with a skin set and once
    // without, and has to leave both as they were. An empty name takes the skin off, and the box
    // then shows the red image of the default skin.
    struct Step {
        const char* skin;
        const char* expectedSkin;  // null: no skin
        Rgb shown;
    } steps[] = {
        {"Green", "Green", kGreen}, {"Nope", "Green", kGreen}, {"", nullptr, kRed}, {"Nope", nullptr, kRed},
    };
    SpineObject object(SpineMember("Skins"));
    EXPECT_EQ(object.spine().skeleton->GetSkin(), nullptr);
    for (const Step& step : steps) {
        object.spine().SetSkin(step.skin, object.spine().state.get());
        object.sprite().Update(0.0f);
        DrawOnly(object.sprite());
        const tarn::skel::Skin* skin = object.spine().skeleton->GetSkin();
        if (step.expectedSkin) {
            ASSERT_NE(skin, nullptr) << step.skin;
            EXPECT_EQ(skin->Name(), step.expectedSkin);
        } else {
            EXPECT_EQ(skin, nullptr) << step.skin;
        }
        EXPECT_TRUE(Near(PixelAt(0.0f, 0.0f), step.shown)) << step.skin;
    }
}

TEST_F(SpineInstanceTest, DefaultSkinIsAppliedAtCreationWhenTheDataHasIt) {
    ScopedWorkingFolder folder;
    WriteRig();
    struct Case {
        const char* defaultSkin;
        const char* expected;
    } cases[] = {{"Green", "Green"}, {"Nope", nullptr}, {"", nullptr}};
    for (const Case& c : cases) {
        SpineObject object(SpineMember("DefaultSkin", std::string(R"(, "defaultskin": ")") + c.defaultSkin + "\""));
        // The requested name is kept as given, even when the data has no such skin and none is
        // applied.
        EXPECT_EQ(object.spine().defaultSkin, c.defaultSkin);
        const tarn::skel::Skin* skin = object.spine().skeleton->GetSkin();
        // A null on either side becomes "(none)", because a std::string must not be built or
        // compared with a null pointer.
        EXPECT_EQ(skin ? skin->Name() : std::string("(none)"), c.expected ? c.expected : "(none)") << c.defaultSkin;
    }
}

TEST_F(SpineInstanceTest, PlayAnimationSetsAtOnceOrQueuesAfterTheDelay) {
    ScopedWorkingFolder folder;
    WriteRig();
    SpineObject object(SpineMember("Tracks", R"(, "defaultanim": "Idle")"));
    SpineInstance& spine = object.spine();
    EXPECT_EQ(Playing(spine), "Idle");
    EXPECT_TRUE(spine.state->GetCurrent(0)->loop);

    // An unknown name gives null and leaves the track playing what it had.
    EXPECT_EQ(spine.PlayAnimation("Missing", 0, true, 0.0f), nullptr);
    EXPECT_EQ(Playing(spine), "Idle");

    ASSERT_NE(spine.PlayAnimation("Run", 0, false, 0.0f), nullptr);
    EXPECT_EQ(Playing(spine), "Run");
    ASSERT_NE(spine.PlayAnimation("Jump", 0, true, 0.5f), nullptr);
    // The queued entry takes over at the first update that starts with the track time at its delay.
    struct Step {
        float dt;
        const char* playing;
    } steps[] = {{0.0f, "Run"}, {0.3f, "Run"}, {0.3f, "Run"}, {0.0f, "Jump"}, {1.0f, "Jump"}};
    // Run's track time goes 0, 0.3, 0.6. The third update starts at 0.3, still short of the 0.5
    // delay, so Run stays even though the update ends beyond it. The fourth adds no time but
    // starts at 0.6, and Jump takes over.
    for (const Step& step : steps) {
        spine.Update(step.dt);
        EXPECT_EQ(Playing(spine), step.playing);
    }
    // Jump keys the bone 300 up.
    EXPECT_FLOAT_EQ(spine.skeleton->FindBone("arm")->worldY, 300.0f);

    // Tracks are independent: starting Run on track 1 must not end Jump on track 0.
    ASSERT_NE(spine.PlayAnimation("Run", 1, true, 0.0f), nullptr);
    EXPECT_EQ(Playing(spine, 1), "Run");
    EXPECT_EQ(Playing(spine, 0), "Jump");
}

// The game's own characters: every animation of every skin plays without a complaint.
TEST_F(SpineInstanceTest, TheGamesSkeletonsPlayEveryAnimation) {
    // No rig is written and no folder is changed here, so the game's own files must be reachable
    // from the current folder.
    struct Case {
        const char* file;
        const char* skin;
    } cases[] = {
        {"BP_characters_mainSmall_v5", ""},
        {"BP_Character_NPC_Skinned01_v1", "Customer01"},
        {"BP_Character_NPC_Skinned01_v1", "Customer02"},
        {"BP_Character_NPC_Skinned01_v1", "Customer03"},
    };
    for (const Case& c : cases) {
        const std::string file = c.file;
        // Starts before the object is constructed, so that complaints from loading count as well
        // as those from playing.
        TraceCapture trace;
        SpineObject object(R"({"name": "Real_)" + file + R"(", "atlas": ")" + file + R"(", "json": ")" + file +
                               R"(", "defaultskin": ")" + c.skin + R"("})",
                           file);
        ASSERT_TRUE(object.spine().valid) << file;
        const tarn::skel::Skin* skin = object.spine().skeleton->GetSkin();
        EXPECT_EQ(skin ? skin->Name() : std::string(), c.skin);
        const auto& animations = object.spine().Data()->skeletonData->animations;
        EXPECT_FALSE(animations.empty()) << file;
        for (const auto& animation : animations) {
            ASSERT_NE(object.spine().PlayAnimation(animation->Name(), 0, true, 0.0f), nullptr) << animation->Name();
            // Sixty steps of 1/60 s play one second of each animation.
            for (int frame = 0; frame < 60; ++frame) {
                object.sprite().Update(1.0f / 60.0f);
                DrawOnly(object.sprite());
            }
            // DrawOnly clears the queue each time, so this is the count of the last frame: the
            // whole skeleton goes in as one submission.
            EXPECT_EQ(graphics->QueuedCount(), 1u) << file << " " << animation->Name();
        }
        EXPECT_EQ(trace.Text(), "") << file << " " << c.skin;
    }
}

}  // namespace
