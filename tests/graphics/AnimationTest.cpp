/*
 * Steps an Animation by hand with fixed frame times and checks which cell it and its sprite show,
 * and when isRunning and isDone change. The animation has no direct link to the sprite: it reaches
 * it through the owner's component list, so both have to be attached before the first Update. Each
 * test starts from four cells of 0.1 s, either from the shared set-up or from JSON text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "graphics/Animation.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"

namespace {

// The components and the object point at each other by address, so an Animated must stay where it
// was built; a copy would still point into the first one.
struct Animated {
    GameObject object;
    Animation animation;
    Sprite sprite;

    explicit Animated(bool withSprite = true) {
        animation.owner = &object;
        object.components.push_back(&animation);
        if (withSprite) {
            sprite.owner = &object;
            object.components.push_back(&sprite);
        }
        animation.frameCount = 4;
        animation.frameDuration = 0.1f;
        animation.frameDelay = 0.1f;
        animation.isRunning = true;
    }
};

JsonDocument Parse(const char* text) {
    JsonDocument document;
    document.Parse(text);
    return document;
}

}  // namespace

TEST(AnimationTest, LoopingStepsThroughTheCellsAndIsDoneOnTheWrap) {
    Animated a;
    a.animation.isLooping = true;
    const int cells[] = {1, 2, 3, 0, 1, 2};
    // isDone is up only in the update that wraps from cell 3 to cell 0, and the next update lowers
    // it again.
    const bool done[] = {false, false, false, true, false, false};
    for (int i = 0; i < 6; ++i) {
        a.animation.Update(0.1f);
        EXPECT_EQ(a.sprite.frameIndex, cells[i]) << i;
        EXPECT_EQ(a.animation.isDone, done[i]) << i;
    }
}

TEST(AnimationTest, AOneShotStopsOnTheLastCellAndIsDoneForOneUpdate) {
    Animated a;
    std::vector<bool> done;
    // The fourth update finds no cell after 3, so it stops there and raises isDone; the two
    // further updates show that the flag falls although the animation no longer runs.
    for (int i = 0; i < 6; ++i) {
        a.animation.Update(0.1f);
        done.push_back(a.animation.isDone);
    }
    EXPECT_EQ(done, (std::vector<bool>{false, false, false, true, false, false}));
    EXPECT_FALSE(a.animation.isRunning);
    EXPECT_EQ(a.animation.frameIndex, 3);
    EXPECT_EQ(a.sprite.frameIndex, 3);
}

TEST(AnimationTest, ALongFrameStepsOnceAndTheDebtIsPaidByTheNextUpdates) {
    Animated a;
    a.animation.isLooping = true;
    a.animation.Update(0.35f);  // delay 0.1 - 0.35 = -0.25, renewed to -0.15
    EXPECT_EQ(a.sprite.frameIndex, 1);
    const int cells[] = {2, 3, 3};  // -0.15 -> step; -0.05 -> step; 0.05 -> wait
    for (int cell : cells) {
        a.animation.Update(0.0f);
        EXPECT_EQ(a.sprite.frameIndex, cell);
    }
    EXPECT_NEAR(a.animation.frameDelay, 0.05f, 1e-5f);
}

TEST(AnimationTest, WithoutASpriteItStepsEveryUpdate) {
    Animated a(false);
    a.animation.isLooping = true;
    a.animation.frameDelay = 0.0f;
    // With a sprite, the first step would renew the delay to about 0.09 and the second update
    // would wait; here each 0.01 s update steps.
    for (int expected : {1, 2, 3, 0, 1}) {
        a.animation.Update(0.01f);
        EXPECT_EQ(a.animation.frameIndex, expected);
    }
}

TEST(AnimationTest, PlayRestartsAtCellZero) {
    Animated a;
    a.animation.frameIndex = 2;
    a.sprite.frameIndex = 2;
    a.animation.isRunning = false;
    a.animation.isDone = true;
    a.animation.Play();
    EXPECT_EQ(a.sprite.frameIndex, 0);
    EXPECT_EQ(a.animation.frameIndex, 0);
    EXPECT_TRUE(a.animation.isRunning);
    EXPECT_FALSE(a.animation.isDone);
    EXPECT_FLOAT_EQ(a.animation.frameDelay, 0.1f);
}

// Starting past the last cell makes the first step land on cell 0; a start on cell 0 would show
// cell 1 first. A given FrameIndex of 1 is kept, so that step goes to cell 2.
TEST(AnimationTest, StartWithSceneBeginsOnePastTheEnd) {
    struct Case {
        const char* json;
        int cell, spriteCell;
        bool running;
    } cases[] = {
        {R"({"FrameCount": 4, "FrameDuration": 0.1, "IsLooping": true, "StartWithScene": true})", 0, 0, true},
        // A one-shot stops on its last cell; the sprite keeps what it shows.
        {R"({"FrameCount": 4, "FrameDuration": 0.1, "StartWithScene": true})", 3, 0, false},
        {R"({"FrameCount": 4, "FrameIndex": 1, "FrameDuration": 0.1, "StartWithScene": true})", 2, 2, true},
    };
    for (const Case& c : cases) {
        GameObject object;
        Animation animation;
        Sprite sprite;
        for (Component* component : {static_cast<Component*>(&animation), static_cast<Component*>(&sprite)}) {
            component->owner = &object;
            object.components.push_back(component);
        }
        animation.Read(Parse(c.json));
        EXPECT_TRUE(animation.isRunning) << c.json;
        animation.Update(0.0f);  // no "FrameDelay": the first step comes at once
        EXPECT_EQ(animation.frameIndex, c.cell) << c.json;
        EXPECT_EQ(sprite.frameIndex, c.spriteCell) << c.json;
        EXPECT_EQ(animation.isRunning, c.running) << c.json;
    }
}
