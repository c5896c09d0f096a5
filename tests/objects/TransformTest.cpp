/*
 * Pins how a transform turns translation, rotation and scale into a matrix, and how those values
 * are read, cloned, written back and drawn between ticks. The matrix is cached behind the dirty
 * flag, so code that assigns a field directly has to set the flag before the next GetMatrix.
 * Drawing has an order of its own: BeginTick, then the move, then DrawMatrix with the fraction of
 * the tick to show.
 */
#include "objects/Transform.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <cmath>

#include "objects/TransformManager.h"

namespace {

// The quarter-turn rows fix the order. In the fourth row (0.5, 0.5) scales by 4 and 2 to (2, 1),
// turns to (-1, 2) and moves by 100 to (99, 2); turning before scaling would give (98, 1).
TEST(Transform, MatrixScalesThenRotatesThenTranslatesColumnMajor) {
    struct Case {
        float tx, ty, tz, rotation, sx, sy;
        float px, py;            // a point of the unit quad
        float ex, ey, ez;        // where it lands
    };
    const float halfPi = 1.5707963f;
    const Case cases[] = {
        {0, 0, 0, 0, 1, 1, 0.5f, 0.5f, 0.5f, 0.5f, 0},
        {10, 20, -5, 0, 2, 3, 0.5f, 0.5f, 11, 21.5f, -5},
        {0, 0, 0, halfPi, 2, 1, 0.5f, 0, 0, 1, 0},        // scale first, then a quarter turn
        {100, 0, 7, halfPi, 4, 2, 0.5f, 0.5f, 99, 2, 7},
        {0, 0, 0, 0, 0, 5, 0.5f, 0.5f, 0, 2.5f, 0},          // degenerate but fine
    };
    for (const Case& c : cases) {
        Transform t;
        t.SetTranslation(c.tx, c.ty, c.tz);
        t.rotation = c.rotation;
        t.scale = {c.sx, c.sy};
        auto p = t.GetMatrix().Apply(c.px, c.py, 0.9f);  // z collapses to the depth
        EXPECT_NEAR(p[0], c.ex, 1e-4f);
        EXPECT_NEAR(p[1], c.ey, 1e-4f);
        EXPECT_NEAR(p[2], c.ez, 1e-4f);
        // GetMatrix clears the flag once it has rebuilt the matrix.
        EXPECT_FALSE(t.dirty);
    }
    Transform t;
    t.SetTranslation(3, 4, 5);
    // Data is flat with four values to a column, so row 0 of column 3 is element 3 * 4 + 0 = 12.
    const float* m = t.GetMatrix().Data();
    EXPECT_EQ(m[12], 3.0f);  // translation sits in the last column
    EXPECT_EQ(m[13], 4.0f);
    EXPECT_EQ(m[14], 5.0f);
}

TEST(Transform, CachedMatrixChangesOnlyWhenDirty) {
    Transform t;
    // This call fills the cache and clears the flag; without it the first Apply below would build
    // the matrix with x already at 50.
    t.GetMatrix();
    t.translation.x = 50;  // without dirty the old matrix stays
    EXPECT_EQ(t.GetMatrix().Apply(0, 0, 0)[0], 0.0f);
    t.dirty = true;
    EXPECT_EQ(t.GetMatrix().Apply(0, 0, 0)[0], 50.0f);
}

TEST(Transform, ReadsItsMemberWithDefaultsAndCopiesExactly) {
    TransformManager manager;
    // Translation is absent and Rotation has the wrong type; both fall back to 0 while the valid
    // Scale is still taken.
    auto doc = ParseJson(R"({"Transform": {"Scale": [2, 3], "Rotation": "x"}})");
    auto* t = static_cast<Transform*>(manager.Create(doc, 1));
    EXPECT_EQ(t->translation.x, 0.0f);
    EXPECT_EQ(t->scale.x, 2.0f);
    EXPECT_EQ(t->scale.y, 3.0f);
    EXPECT_EQ(t->rotation, 0.0f);
    auto p = t->GetMatrix().Apply(0.5f, 0.5f, 0);
    EXPECT_FLOAT_EQ(p[0], 1.0f);
    EXPECT_FLOAT_EQ(p[1], 1.5f);

    auto full = ParseJson(R"({"Transform": {"Translation": [1, 2, 3], "Rotation": 0.5, "Scale": [4, 5]}})");
    auto* u = static_cast<Transform*>(manager.Create(full, 2));
    // Set to false so that the clone has something other than the usual true to copy.
    u->canSave = false;
    auto* copy = static_cast<Transform*>(manager.Clone(*u, 3));
    EXPECT_EQ(copy->translation.z, 3.0f);
    EXPECT_EQ(copy->rotation, 0.5f);
    EXPECT_FALSE(copy->canSave);
    // The clone starts dirty, so it builds its own matrix at the first GetMatrix.
    EXPECT_TRUE(copy->dirty);
    auto none = ParseJson("{}");
    auto* d = static_cast<Transform*>(manager.Create(none, 4));
    EXPECT_EQ(d->scale.x, 1.0f);
    manager.Update(1.0f);  // no per-frame work: still uninitialised
    EXPECT_FALSE(d->initialised);
}

TEST(Transform, WriteOverwritesOnlyExistingKeysAndNothingWhenItMayNotSave) {
    // The document has no Rotation key, so the 1.0 set below must not appear in it even once
    // saving is allowed.
    auto doc = ParseJson(R"({"Transform": {"Translation": [0, 0, 0], "Scale": [1, 1]}})");
    Transform t;
    t.SetTranslation(7, 8, 9);
    t.rotation = 1.0f;
    t.scale = {2, 3};
    t.canSave = false;
    t.Write(doc, doc.GetAllocator());
    EXPECT_EQ(doc["Transform"]["Translation"][0].GetDouble(), 0.0);
    t.canSave = true;
    t.Write(doc, doc.GetAllocator());
    EXPECT_EQ(doc["Transform"]["Translation"][1].GetDouble(), 8.0);
    EXPECT_EQ(doc["Transform"]["Scale"][1].GetDouble(), 3.0);
    EXPECT_FALSE(doc["Transform"].HasMember("Rotation"));
}

TEST(Transform, DefaultForGeneratedObjects) {
    TransformManager manager;
    Transform* t = Transform::AddDefault(manager, 12);
    EXPECT_EQ(manager.Find(12), t);
    EXPECT_EQ(t->scale.x, 100.0f);
    EXPECT_EQ(t->scale.y, 100.0f);
    EXPECT_TRUE(t->dirty);
    EXPECT_TRUE(t->canSave);
}

}  // namespace

namespace {

// The drawn x and y of a transform that moved from `from` to `to` in the last tick.
struct DrawnCase {
    const char* what;
    bool ticked;  // a tick has begun since it was made
    bool snapped;
    float fromX, toX;
    float fraction;
    float drawnX;
};

// The drawn x is from + fraction * (to - from): 100 + 0.25 * 20 = 105. The limit itself still
// counts as motion: 612 - 100 = 512 is four tiles, drawn halfway at 356, while a move of 600 is
// past it and is drawn at 700.
TEST(TransformDrawing, DrawsBetweenTheLastTwoTicksButNeverSmearsAJump) {
    const DrawnCase cases[] = {
        {"a quarter of the way", true, false, 100.0f, 120.0f, 0.25f, 105.0f},
        {"at the previous tick when the display is on it", true, false, 100.0f, 120.0f, 0.0f, 100.0f},
        {"a new object is where it is", false, false, 100.0f, 120.0f, 0.5f, 120.0f},
        {"a snapped one too", true, true, 100.0f, 120.0f, 0.5f, 120.0f},
        {"a jump of more than four tiles is drawn at once", true, false, 100.0f, 700.0f, 0.5f, 700.0f},
        {"four tiles is still motion", true, false, 100.0f, 612.0f, 0.5f, 356.0f},
    };
    for (const DrawnCase& c : cases) {
        Transform t;
        t.translation = {c.fromX, 50.0f, 1.0f};
        t.dirty = true;
        // Has to run before the move, as it keeps the current position as the start of the motion.
        if (c.ticked) t.BeginTick();
        t.translation.x = c.toX;
        t.dirty = true;
        if (c.snapped) t.Snap();
        const Matrix4 drawn = t.DrawMatrix(c.fraction);
        // The indices are row then column, so (0, 3) is the x translation.
        EXPECT_FLOAT_EQ(drawn(0, 3), c.drawnX) << c.what;
        EXPECT_FLOAT_EQ(drawn(1, 3), 50.0f) << c.what;
        // Drawing never changes the transform's own matrix.
        EXPECT_FLOAT_EQ(t.GetMatrix()(0, 3), c.toX) << c.what;
    }
}

TEST(TransformDrawing, ScaleAndRotationMoveWithTheFractionAndAStillTransformIsItsMatrix) {
    Transform t;
    t.scale = {100.0f, 50.0f};
    t.BeginTick();
    EXPECT_EQ(t.DrawMatrix(0.5f).Data()[0], t.GetMatrix().Data()[0]);
    t.scale = {200.0f, 50.0f};
    t.dirty = true;
    EXPECT_FLOAT_EQ(t.DrawMatrix(0.5f)(0, 0), 150.0f);
    // A second tick without a change makes both ends equal, so the half fraction now gives 200 and
    // no longer 150.
    t.BeginTick();
    EXPECT_FLOAT_EQ(t.DrawMatrix(0.5f)(0, 0), 200.0f) << "still since the last tick";
}

}  // namespace
