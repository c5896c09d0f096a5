/*
 * Checks the camera's matrices, the cell addressing of sheets and the follow camera's step as
 * plain arithmetic, with no window. A point passes through model, view and projection in that
 * order, which puts the camera at the centre of the clip square and the window's edges at -1 and
 * 1. The follow step eases toward its aim point and keeps the result within the level's limits.
 */
#include <gtest/gtest.h>

#include "graphics/BehaviorCameraFollow.h"
#include "graphics/Graphics.h"
#include "graphics/SpriteSource.h"

TEST(CameraMathTest, ViewIsATranslationByMinusTheCamera) {
    const Matrix4 view = Graphics::ViewMatrix(120.0f, -40.0f);
    const Matrix4 expected = Matrix4::Translation(-120.0f, 40.0f, 0.0f);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(view.m[static_cast<size_t>(i)], expected.m[static_cast<size_t>(i)], 1e-5f) << i;
}

TEST(CameraMathTest, ProjectionSpansTheWindowTimesTheScale) {
    struct Case {
        int width, height;
        float scale;
    } cases[] = {{1600, 900, 1.0f}, {1600, 900, 2.0f}, {1280, 720, 0.5f}};
    for (const Case& c : cases) {
        const Matrix4 p = Graphics::ProjectionMatrix(c.width, c.height, c.scale);
        // At scale 2 a 1600 pixel window spans 3200 world units, so x is multiplied by 2 / 3200
        // and the corner at 1600 lands on 1.
        EXPECT_FLOAT_EQ(p(0, 0), 2.0f / (static_cast<float>(c.width) * c.scale));
        EXPECT_FLOAT_EQ(p(1, 1), 2.0f / (static_cast<float>(c.height) * c.scale));
        EXPECT_FLOAT_EQ(p(2, 2), -1.0f);
        EXPECT_FLOAT_EQ(p(0, 3), 0.0f);
        EXPECT_FLOAT_EQ(p(1, 3), 0.0f);
        EXPECT_FLOAT_EQ(p(3, 3), 1.0f);
        // The view's top-right corner in world units lands on the clip corner.
        const auto corner = p.Apply(c.width * c.scale / 2.0f, c.height * c.scale / 2.0f, 0.0f);
        EXPECT_NEAR(corner[0], 1.0f, 1e-5f);
        EXPECT_NEAR(corner[1], 1.0f, 1e-5f);
    }
}

TEST(CameraMathTest, AWorldPointGoesThroughModelViewAndProjection) {
    const Matrix4 model = Matrix4::Translation(500.0f, 300.0f, 0.0f) * Matrix4::Scale(100.0f, 50.0f, 1.0f);
    // Products act from right to left: the model places the quad, the view takes off the camera's
    // position, the projection scales to clip space.
    const Matrix4 all = Graphics::ProjectionMatrix(1600, 900, 1.0f) * Graphics::ViewMatrix(100.0f, 75.0f) * model;
    // The quad's right-top corner (0.5, 0.5) is at world (550, 325), i.e. (450, 250) from the camera.
    const auto clip = all.Apply(0.5f, 0.5f, 0.0f);
    EXPECT_NEAR(clip[0], 450.0f / 800.0f, 1e-5f);
    EXPECT_NEAR(clip[1], 250.0f / 450.0f, 1e-5f);
}

TEST(SpriteSourceTest, CellsAreAddressedRowByRowFromTheTopLeft) {
    SpriteSource sheet;
    sheet.numRows = 2;
    sheet.numCols = 4;
    struct Case {
        int frame;
        float u, v;
    } cases[] = {{0, 0.0f, 0.0f}, {3, 0.75f, 0.0f}, {5, 0.25f, 0.5f}, {7, 0.75f, 0.5f}, {8, 0.0f, 1.0f}};
    // Frame 5 of 4 columns is column 5 % 4 = 1 and row 5 / 4 = 1, so (0.25, 0.5). Frame 8 is one
    // past the end and goes to v 1.0 instead of wrapping to the first row.
    for (const Case& c : cases) {
        const Vec2 offset = sheet.CellOffset(c.frame);
        EXPECT_FLOAT_EQ(offset.x, c.u) << c.frame;
        EXPECT_FLOAT_EQ(offset.y, c.v) << c.frame;
    }
    const Vec2 counts = sheet.FrameCounts();
    // Rows are in x and columns in y, the reverse of the cell offset's axes.
    EXPECT_FLOAT_EQ(counts.x, 2.0f);
    EXPECT_FLOAT_EQ(counts.y, 4.0f);
    // An unknown grid counts as one cell instead of dividing by zero.
    const SpriteSource blank;
    EXPECT_FLOAT_EQ(blank.CellOffset(3).x, 0.0f);
    EXPECT_FLOAT_EQ(blank.FrameCounts().y, 1.0f);
}

TEST(CameraFollowTest, StepsTowardTheAimPointAndStaysInsideTheLevel) {
    BehaviorCameraFollow follow;  // travel 0.1
    const Vec2 bigLevel{10000.0f, 10000.0f};
    struct Case {
        const char* name;
        Vec2 camera, target, level;
        float dt;
        Vec2 expected;
    } cases[] = {
        // d = (-100, 0), step = min(100 * 0.1 * 0.1, 1) = 1, moves 0.1 * 100.
        {"eases in", {1000.0f, 1000.0f}, {1100.0f, 1000.0f}, bigLevel, 0.1f, {1010.0f, 1000.0f}},
        // Step = 20 * 0.1 * 0.1 = 0.2 of 0.1 of the offset.
        {"slower when close", {1000.0f, 1000.0f}, {1000.0f, 1020.0f}, bigLevel, 0.1f, {1000.0f, 1000.4f}},
        {"still at the aim point", {2000.0f, 3000.0f}, {2000.0f, 3000.0f}, bigLevel, 0.1f, {2000.0f, 3000.0f}},
        {"right edge", {9500.0f, 3000.0f}, {9500.0f, 3000.0f}, bigLevel, 0.1f, {10000.0f - 800.0f - 64.0f, 3000.0f}},
        {"left edge", {100.0f, 3000.0f}, {100.0f, 3000.0f}, bigLevel, 0.1f, {800.0f - 64.0f, 3000.0f}},
        {"narrow level: right edge wins", {300.0f, 3000.0f}, {300.0f, 3000.0f}, {1000.0f, 5000.0f}, 0.1f,
         {1000.0f - 800.0f - 64.0f, 3000.0f}},
        {"bottom limit", {3000.0f, 100.0f}, {3000.0f, 100.0f}, bigLevel, 0.1f, {3000.0f, 450.0f + 64.0f}},
        {"no top limit", {3000.0f, 50000.0f}, {3000.0f, 50000.0f}, bigLevel, 0.1f, {3000.0f, 50000.0f}},
    };
    // Half the 1600 by 900 view and a margin of 64 give the limits: in the big level x stays from
    // 736 to 9136 and y from 514 up. In the 1000 wide level the right limit is 136, below the left
    // one of 736, so the right one has to have the last word.
    for (const Case& c : cases) {
        const Vec2 next = follow.Step(c.camera, c.target, c.dt, c.level, 1600.0f, 900.0f);
        EXPECT_NEAR(next.x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(next.y, c.expected.y, 1e-3f) << c.name;
    }
}
