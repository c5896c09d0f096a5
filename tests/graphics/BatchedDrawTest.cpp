/*
 * Checks that drawing the render queue in batches gives the same pixels as drawing it item by
 * item, and that the draw list and coverage grid behind it follow their rules. The tests on the
 * graphics fixture fill one shared queue, render it, then read pixels from the back buffer and
 * counters from the graphics object. Those counters describe the latest frame, so a value needed
 * for comparison is saved before the next one is rendered. The draw list and coverage grid tests
 * work without that fixture, on hand-built items and boxes whose results can be worked out on
 * paper.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "GraphicsFixture.h"
#include "SpineFixture.h"
#include "SpriteObject.h"
#include "graphics/CoverageGrid.h"
#include "graphics/DrawList.h"

namespace {

using spinefixture::SkeletonText;
using spinefixture::SpineMember;
using spinefixture::SpineObject;
using spinefixture::WriteRig;

// The process id in the name keeps test runs going on at the same time from overwriting or
// deleting each other's files.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("tarnwick_batch_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

// A sheet whose texels vary in colour (and but for seed 2 in alpha), so sampling and blending
// mistakes show.
std::string WriteSheet(const std::string& name, int seed, int size) {
    std::vector<unsigned char> rgba(static_cast<size_t>(size * size * 4));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            unsigned char* p = &rgba[static_cast<size_t>((y * size + x) * 4)];
            // The products wrap at 256, so neighbouring texels differ clearly. Texel (1, 1) of
            // seed 1 gets red 37 + 71 = 108, green 53 + 13 = 66 and blue 1 + 29 = 30.
            p[0] = static_cast<unsigned char>((x * 37 + seed * 71) % 256);
            p[1] = static_cast<unsigned char>((y * 53 + seed * 13) % 256);
            p[2] = static_cast<unsigned char>((x * y + seed * 29) % 256);
            // Every fifth diagonal is partly clear, for instance texel (2, 3), whose sum is 5.
            // Seed 2 is solid throughout, which makes its sheet the one that can count as opaque.
            p[3] = static_cast<unsigned char>(seed != 2 && (x + y) % 5 == 0 ? 90 : 255);
        }
    }
    const std::string path = TempPath(name);
    // A non-fatal check, because the fatal ASSERT macros can only be used in functions that return
    // void.
    EXPECT_TRUE(FrameCapture::WritePng(path, size, size, rgba));
    return path;
}

std::vector<unsigned char> ReadFrame(int width, int height) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4));
    // Rows are packed without padding, so the buffer of width * height * 4 bytes is exactly
    // filled.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The frame is read from the back buffer, where it was drawn, so this must happen before any
    // buffer swap.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

RenderItem Item(unsigned texture, const Mesh* mesh) {
    RenderItem item;
    item.texture = texture;
    item.mesh = mesh;
    return item;
}

}  // namespace

class BatchedDrawTest : public GraphicsFixture {
protected:
    // Texture ids in seed order, so sheets[2] is the solid sheet and the other two have
    // see-through texels.
    std::vector<unsigned> sheets;

    void SetUp() override {
        GraphicsFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the loop would go on to use graphics that may not have been set up.
        if (HasFatalFailure()) return;
        for (int i = 0; i < 3; ++i) {
            // The sheets are 16, 24 and 32 texels wide, so a batch that samples with the wrong
            // texture also shows in the size of the texels.
            const std::string path = WriteSheet("sheet" + std::to_string(i) + ".png", i, 16 + 8 * i);
            sheets.push_back(graphics->LoadTexture(path));
            std::filesystem::remove(path);
        }
    }

    // The same mixed frame every time it is called.
    void SubmitScene(Sprite& text, Sprite& skeleton) {
        // Numbers the 126 grid items. Texture, tint, alpha, cell and depth each use a different
        // remainder of it, so the properties change out of step and many combinations occur.
        int n = 0;
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 14; ++column, ++n) {
                const float x = -780.0f + 117.3f * static_cast<float>(column);
                const float y = -420.0f + 101.7f * static_cast<float>(row);
                // Gives the whole depths -2 to 2: item 0 lies at -2 and item 1 at 7 % 5 - 2 = 0.
                // About 25 items share each depth, so both draw paths must settle ties the same
                // way to match.
                const float depth = static_cast<float>((n * 7) % 5) - 2.0f;  // many equal depths
                const Matrix4 model = Matrix4::Translation(x, y, depth) * Matrix4::RotationZ(0.37f * static_cast<float>(n)) *
                                      Matrix4::Scale(60.0f + static_cast<float>(n % 9) * 9.5f, 48.3f, 1.0f);
                // Every fourth item is untextured, which puts texture 0 between the sheets, where
                // a batch may take it in without breaking.
                const unsigned texture = n % 4 == 3 ? 0u : sheets[static_cast<size_t>(n % 3)];
                // Opaque (clear or solid tint, full alpha, on the opaque sheet or untextured) and
                // see-through items mixed.
                const Vec4 tint = n % 5 == 0 ? Vec4{}
                                             : Vec4{0.2f + 0.1f * static_cast<float>(n % 7), 0.9f, 0.5f,
                                                    n % 2 == 0 ? 1.0f : 0.8f};
                // Every seventh item is faded, to between 0.55 and 0.8, so none of these can be
                // taken for opaque. Item 7 gets 0.55 + 0.05 = 0.6.
                const float alpha = n % 7 == 0 ? 0.55f + 0.05f * static_cast<float>(n % 6) : 1.0f;
                // The offset picks one cell of a sheet with 2 rows and 4 columns: item 7 takes
                // column 3 and row 1, so the offset is 0.75 across and 0.5 down.
                const Vec2 cell{0.25f * static_cast<float>(n % 4), 0.5f * static_cast<float>(n % 2)};
                graphics->Submit(model, alpha, tint, texture, cell, {2.0f, 4.0f}, &graphics->quadMesh);
            }
        }
        // Large opaque quads under and over the rest.
        graphics->Submit(Matrix4::Translation(100.0f, 50.0f, -5.0f) * Matrix4::Scale(900.0f, 500.0f, 1.0f), 1.0f,
                         {0.3f, 0.2f, 0.1f, 1.0f}, 0, {}, {1.0f, 1.0f}, &graphics->quadMesh);
        graphics->Submit(Matrix4::Translation(-300.0f, -200.0f, 3.0f) * Matrix4::RotationZ(0.2f) *
                             Matrix4::Scale(300.0f, 200.0f, 1.0f),
                         1.0f, {}, sheets[1], {}, {1.0f, 1.0f}, &graphics->quadMesh);
        // Opaque art over part of the grid hides whole items, and a see-through one on top of it.
        graphics->Submit(Matrix4::Translation(420.0f, -150.0f, 2.5f) * Matrix4::RotationZ(-0.3f) *
                             Matrix4::Scale(420.0f, 330.0f, 1.0f),
                         1.0f, {0.8f, 0.9f, 1.0f, 1.0f}, sheets[2], {0.25f, 0.0f}, {2.0f, 4.0f}, &graphics->quadMesh);
        // Lies just above the cover, at 2.6 against 2.5, and lets half of it show through. It must
        // survive the hiding and blend over the finished cover.
        graphics->Submit(Matrix4::Translation(400.0f, -120.0f, 2.6f) * Matrix4::Scale(100.0f, 100.0f, 1.0f), 0.5f,
                         {1.0f, 1.0f, 0.0f, 1.0f}, 0, {}, {1.0f, 1.0f}, &graphics->quadMesh);
        text.Draw();
        skeleton.Draw();
        graphics->DrawLine({-500.0f, -300.0f}, {420.0f, 260.0f}, {0.0f, 1.0f, 0.0f, 0.55f}, 15.0f);
        graphics->DrawArrow({200.0f, -100.0f}, {260.0f, 40.0f}, {1.0f, 0.2f, 0.2f, 0.94f}, 6.0f);
        graphics->DrawCircle({-120.0f, 130.0f}, {0.0f, 0.0f, 1.0f, 0.55f}, 44.0f);
        graphics->DrawRect({330.0f, 180.0f}, {1.0f, 0.0f, 0.0f, 0.55f}, 120.0f, 70.0f, 1.0f);
    }

    // Renders one frame from an empty queue along the given path and returns its pixels. The queue
    // is emptied again before the pixels are read, which does no harm because they are already in
    // the back buffer, and LastDrawCalls still describes this frame afterwards.
    std::vector<unsigned char> Frame(Graphics::DrawPath path, Sprite& text, Sprite& skeleton, bool skipHidden = false) {
        graphics->drawPath = path;
        // No amount of cover reaches 1e30, so that value turns the opaque pass and the hiding off,
        // while 0 lets them start at once.
        graphics->skipAboveCover = skipHidden ? 0.0f : 1e30f;
        graphics->Update(0.0f);
        graphics->ClearQueue();
        SubmitScene(text, skeleton);
        graphics->RenderQueue();
        graphics->ClearQueue();
        return ReadFrame(graphics->WindowWidth(), graphics->WindowHeight());
    }
};

TEST_F(BatchedDrawTest, TheBatchedFrameEqualsThePerItemFrameByteForByte) {
    ScopedWorkingFolder folder;
    WriteRig();
    SpineObject skeleton(SpineMember("Rig"), "Rig", 250.0f, -260.0f, 1.0f);
    skeleton.base.transform->rotation = 0.6f;
    skeleton.base.transform->scale = {1.3f, 0.8f};
    // The rotation and scale were written straight into the fields, so the flag has to be raised
    // by hand for the transform to be taken as changed.
    skeleton.base.transform->dirty = true;
    // A step of zero readies the skeleton without moving time on, so every later frame draws the
    // same pose.
    skeleton.sprite().Update(0.0f);
    SpriteObject text(-600.0f, 300.0f, 0.0f, 40.0f, 40.0f);
    text.Sheet(sheets[2], 2, 4);
    text.sprite->text = "%&'()*+";
    text.sprite->color = {1.0f, 0.5f, 0.25f, 1.0f};

    struct Case {
        float scale;
        Vec2 camera;
    };
    // The cameras with fractional offsets put edges between pixel centres, where a small
    // difference in the computed positions would change which pixels are covered.
    for (const Case& c : {Case{1.0f, {0.0f, 0.0f}}, Case{0.5f, {13.3f, -7.9f}}, Case{2.0f, {-141.7f, 63.1f}}}) {
        graphics->cameraScale = c.scale;
        graphics->cameraPosition = c.camera;
        const std::vector<unsigned char> single = Frame(Graphics::DrawPath::PerItem, *text.sprite, skeleton.sprite());
        // Saved now, because the batched frames below overwrite the counter.
        const int singleCalls = graphics->LastDrawCalls();
        // Shows that the reference frame really was drawn item by item; otherwise the comparison
        // would set batching against itself.
        EXPECT_GT(singleCalls, 100) << "scale " << c.scale;
        // In order, and with the opaque pass and hidden items left out.
        for (const bool skipHidden : {false, true}) {
            const std::vector<unsigned char> batched =
                Frame(Graphics::DrawPath::Batched, *text.sprite, skeleton.sprite(), skipHidden);
            size_t differing = 0;
            // Steps through whole pixels of four bytes, so a pixel wrong in several channels is
            // counted once.
            for (size_t i = 0; i + 3 < single.size(); i += 4) {
                if (single[i] != batched[i] || single[i + 1] != batched[i + 1] || single[i + 2] != batched[i + 2] ||
                    single[i + 3] != batched[i + 3])
                    ++differing;
            }
            EXPECT_EQ(differing, 0u) << "scale " << c.scale << " skip " << skipHidden;
            EXPECT_LT(graphics->LastDrawCalls(), singleCalls) << "scale " << c.scale << " skip " << skipHidden;
            // Equal pixels alone would also pass if the shortcut never ran. These two checks
            // require opaque runs and skipped items exactly when hiding is on.
            EXPECT_EQ(graphics->LastDrawList().opaqueRuns > 0, skipHidden) << "scale " << c.scale;
            EXPECT_EQ(graphics->LastSkippedCount() > 0, skipHidden) << "scale " << c.scale;
        }
    }
}

TEST_F(BatchedDrawTest, AMeshWithoutAHostCopyIsDrawnAloneInItsPlace) {
    // Each vertex is x, y, u, v. Scaled by 200 the triangle runs from (-100, -100) and (100, -100)
    // up to (0, 100).
    const float vertices[] = {-0.5f, -0.5f, 0.0f, 1.0f, 0.5f, -0.5f, 1.0f, 1.0f, 0.0f, 0.5f, 0.5f, 0.0f};
    const unsigned indices[] = {0, 1, 2};
    Mesh triangle = Mesh::Create(graphics->program, vertices, 3, indices, 3, GL_STATIC_DRAW);
    graphics->SetBackgroundColor(0.0f, 0.0f, 0.0f);
    graphics->Update(0.0f);
    // Green square, the host-less triangle over it in red, then a blue square over the triangle's top.
    Quad(0.0f, 0.0f, 0.0f, 200.0f, {0.0f, 1.0f, 0.0f, 1.0f});
    graphics->Submit(Matrix4::Translation(0.0f, 0.0f, 1.0f) * Matrix4::Scale(200.0f, 200.0f, 1.0f), 1.0f,
                     {1.0f, 0.0f, 0.0f, 1.0f}, 0, {}, {1.0f, 1.0f}, &triangle);
    Quad(0.0f, 80.0f, 2.0f, 20.0f, {0.0f, 0.0f, 1.0f, 1.0f});
    // The first point lies inside the triangle only. The second lies in the triangle's tip but
    // under the blue square, which covers y 70 to 90, and the third is a corner of the green
    // square that the triangle leaves free.
    EXPECT_TRUE(Near(PixelAt(0.0f, -60.0f), ColorBytes(1.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(Near(ReadPixel(0.0f, 80.0f), ColorBytes(0.0f, 0.0f, 1.0f)));
    EXPECT_TRUE(Near(ReadPixel(-90.0f, 90.0f), ColorBytes(0.0f, 1.0f, 0.0f)));
    // The squares are both untextured and could share a run, but the triangle between them has to
    // be drawn alone, so it ends the first run and the blue square opens another.
    EXPECT_EQ(graphics->LastDrawCalls(), 3);
    // The queue holds a pointer to the local triangle, so it is emptied before the mesh is
    // released and goes out of scope.
    graphics->ClearQueue();
    triangle.Release();
}

TEST_F(BatchedDrawTest, HeadlessFramesRecordTheDrawListAndLeaveTheBufferAlone) {
    // Turns the opaque pass on, so the list being compared has an opaque run as well as a
    // see-through one.
    graphics->skipAboveCover = 0.0f;
    graphics->SetBackgroundColor(0.0f, 0.0f, 1.0f);
    graphics->Update(0.0f);
    Quad(0.0f, 0.0f, 0.0f, 200.0f, {0.0f, 1.0f, 0.0f, 1.0f});
    Quad(10.0f, 0.0f, 1.0f, 200.0f, {0.0f, 1.0f, 0.0f, 1.0f}, 1.0f, sheets[0]);
    graphics->RenderQueue();
    // Kept from the drawn frame before the empty frame below resets the counter.
    const int drawnCalls = graphics->LastDrawCalls();
    graphics->ClearQueue();
    graphics->Update(0.0f);
    graphics->RenderQueue();  // the blue clear
    graphics->headless = true;
    // A third colour, unlike the blue already in the buffer and the green of the squares, so that
    // even a stray clear would be seen.
    graphics->SetBackgroundColor(1.0f, 0.0f, 0.0f);
    graphics->Update(0.0f);
    Quad(0.0f, 0.0f, 0.0f, 200.0f, {0.0f, 1.0f, 0.0f, 1.0f});
    Quad(10.0f, 0.0f, 1.0f, 200.0f, {0.0f, 1.0f, 0.0f, 1.0f}, 1.0f, sheets[0]);
    graphics->Draw();
    EXPECT_EQ(graphics->QueuedCount(), 0u);
    EXPECT_EQ(graphics->LastItemCount(), 2u);
    // The same list as the drawn frame: the opaque square's run, then the see-through sheet's.
    EXPECT_EQ(graphics->LastDrawCalls(), drawnCalls);
    EXPECT_EQ(drawnCalls, 2);
    // Still the blue of the empty frame: neither the red clear nor the green squares reached the
    // buffer.
    EXPECT_TRUE(Near(ReadPixel(0.0f, 0.0f), ColorBytes(0.0f, 0.0f, 1.0f)));
    graphics->headless = false;
}

// Runs of the draw list: one per texture change in order; untextured items join the open run.
TEST(DrawListTest, RunsFollowTextureChangesInOrder) {
    Mesh quad;
    // The positions are all zero because only the grouping is tested. What matters is that the
    // quad has host arrays to copy from, while the GPU-only mesh has none.
    static const float vertices[16] = {};
    static const unsigned indices[6] = {0, 1, 2, 2, 3, 0};
    quad.hostVertices = vertices;
    quad.hostIndices = indices;
    quad.vertexCount = 4;
    quad.indexCount = 6;
    Mesh gpuOnly;
    gpuOnly.indexCount = 6;

    struct Case {
        std::vector<int> textures;  // -1: a mesh kept only on the GPU
        int runs;
    };
    // In {0, 5, 0, 5} the untextured item opens a run and the first 5 gives it its texture, so one
    // run is enough. In {5, 0, 6, 0, 6} only the change from 5 to 6 breaks the run, which makes
    // two.
    const Case cases[] = {
        {{}, 0},
        {{5, 5, 5, 5}, 1},
        {{0, 0, 0}, 1},
        {{0, 5, 0, 5}, 1},
        {{5, 6, 5}, 3},
        {{5, 0, 6, 0, 6}, 2},
        {{5, -1, 5}, 3},
        {{-1, -1}, 2},
    };
    for (const Case& c : cases) {
        std::vector<RenderItem> queue;
        std::vector<uint32_t> order;
        for (const int texture : c.textures) {
            // The GPU-only item gets texture 5 as well, so in {5, -1, 5} it is the mesh and not a
            // texture change that splits the list into three.
            queue.push_back(Item(texture < 0 ? 5u : static_cast<unsigned>(texture), texture < 0 ? &gpuOnly : &quad));
            order.push_back(static_cast<uint32_t>(order.size()));
        }
        DrawList list;
        list.Build(queue, order);
        EXPECT_EQ(list.DrawCalls(), c.runs) << ::testing::PrintToString(c.textures);
        int drawnIndices = 0;
        for (const DrawList::Run& run : list.runs) {
            if (!run.single) {
                // Batched runs must follow each other in the index buffer without gaps, and single
                // runs take no room in it. For {5, -1, 5} the batches start at 0 and 6, and the
                // total is 12.
                EXPECT_EQ(run.firstIndex, drawnIndices);
                drawnIndices += run.indexCount;
            }
        }
        EXPECT_EQ(drawnIndices, static_cast<int>(list.indices.size()));
    }
}

TEST(DrawListTest, VerticesCarryTheWorldPositionCellAndItemState) {
    RenderItem item;
    item.model = Matrix4::Translation(10.0f, -20.0f, 7.0f) * Matrix4::RotationZ(0.5f) * Matrix4::Scale(30.0f, 40.0f, 1.0f);
    item.texture = 3;
    item.frameCounts = {2.0f, 4.0f};
    item.texOffset = {0.25f, 0.5f};
    // The tint's own alpha and the item's alpha differ on purpose: they have to arrive as two
    // separate values and not as their product.
    item.color = {0.1f, 0.2f, 0.3f, 0.4f};
    item.alpha = 0.6f;
    struct Case {
        float x, y, u, v;
    };
    for (const Case& c : {Case{-0.5f, -0.5f, 0.0f, 1.0f}, Case{0.5f, 0.5f, 1.0f, 0.0f}, Case{0.25f, -0.1f, 0.3f, 0.7f}}) {
        const DrawList::Vertex out = DrawList::Transform(item, c.x, c.y, c.u, c.v);
        const std::array<float, 4> expected = item.model.Apply(c.x, c.y, 0.0f);
        // Compared with a tolerance, as the same position may be rounded differently when the
        // arithmetic is done in another order.
        EXPECT_NEAR(out.x, expected[0], 1e-4f);
        EXPECT_NEAR(out.y, expected[1], 1e-4f);
        // The second frame count, 4, divides u and the first, 2, divides v. For the inner point u
        // becomes 0.3 / 4 + 0.25 = 0.325 and v becomes 0.7 / 2 + 0.5 = 0.85.
        EXPECT_FLOAT_EQ(out.u, c.u * 0.25f + 0.25f);
        EXPECT_FLOAT_EQ(out.v, c.v * 0.5f + 0.5f);
        EXPECT_FLOAT_EQ(out.r, 0.1f);
        EXPECT_FLOAT_EQ(out.a, 0.4f);
        EXPECT_FLOAT_EQ(out.alpha, 0.6f);
        EXPECT_FLOAT_EQ(out.textured, 1.0f);
    }
    item.texture = 0;
    EXPECT_FLOAT_EQ(DrawList::Transform(item, 0.0f, 0.0f, 0.0f, 0.0f).textured, 0.0f);
}

// The opaque pass: opaque items nearest first, then the see-through ones in order, every item's
// vertices carrying a depth-test value that falls as the item comes later in order; items drawn
// alone make the pass give up.
TEST(DrawListTest, TheOpaquePassPutsOpaqueItemsNearestFirstThenTheRestInOrder) {
    Mesh quad;
    static const float vertices[16] = {};
    static const unsigned indices[6] = {0, 1, 2, 2, 3, 0};
    quad.hostVertices = vertices;
    quad.hostIndices = indices;
    quad.vertexCount = 4;
    quad.indexCount = 6;
    Mesh gpuOnly;
    gpuOnly.indexCount = 6;

    struct Case {
        const char* kinds;  // per item in order: 'o' opaque, 't' see-through, 'g' a GPU-only mesh
        bool built;
        std::vector<int> drawn;  // items in the order the list draws them
        int opaqueRuns;
    };
    // In "otot" the opaque items 0 and 2 are drawn from the nearest, so 2 then 0, and the
    // see-through 1 and 3 follow in their old order. A list without opaque items is still built,
    // but one GPU-only mesh makes the build fail.
    const Case cases[] = {
        {"", true, {}, 0},
        {"ooo", true, {2, 1, 0}, 1},
        {"ttt", true, {0, 1, 2}, 0},
        {"otot", true, {2, 0, 1, 3}, 1},
        {"ttoo", true, {3, 2, 0, 1}, 1},
        {"ogo", false, {}, 0},
    };
    for (const Case& c : cases) {
        std::vector<RenderItem> queue;
        std::vector<uint32_t> order;
        for (const char* kind = c.kinds; *kind; ++kind) {
            RenderItem item = Item(0, *kind == 'g' ? &gpuOnly : &quad);
            item.color = {static_cast<float>(queue.size()), 0.0f, 0.0f, *kind == 't' ? 0.5f : 1.0f};  // r names the item
            queue.push_back(item);
            order.push_back(static_cast<uint32_t>(order.size()));
        }
        DrawList list;
        // The caller decides what counts as opaque; here it is a tint alpha of exactly 1, which
        // only the 't' items lack.
        const bool built = list.BuildOpaqueFirst(queue, order, [](const RenderItem& item) { return item.color.w == 1.0f; });
        EXPECT_EQ(built, c.built) << c.kinds;
        if (!built) continue;
        EXPECT_TRUE(list.depthTested) << c.kinds;
        EXPECT_EQ(list.opaqueRuns, c.opaqueRuns) << c.kinds;
        std::vector<int> drawn;
        // Indexed by the item's place in order and not by when it is drawn, so the depths can be
        // compared in order below.
        std::vector<float> depth(queue.size(), 0.0f);
        // Each item is one quad, so every fourth vertex starts a new item and its red channel
        // tells which.
        for (size_t v = 0; v < list.vertices.size(); v += 4) {
            const int item = static_cast<int>(list.vertices[v].r);
            drawn.push_back(item);
            depth[static_cast<size_t>(item)] = list.vertices[v].z;
            for (size_t k = v; k < v + 4; ++k) EXPECT_EQ(list.vertices[k].z, list.vertices[v].z) << c.kinds;
        }
        EXPECT_EQ(drawn, c.drawn) << c.kinds;
        for (size_t i = 1; i < depth.size(); ++i) {
            // The fall must be strict, since two items with the same value could not be told apart
            // by the depth test. In "otot" item 2 is drawn first yet must have a smaller value
            // than items 0 and 1.
            EXPECT_LT(depth[i], depth[i - 1]) << c.kinds << " item " << i;
            // The values also stay strictly between -1 and 1, so no item falls on or beyond the
            // clip planes.
            EXPECT_GT(depth[i], -1.0f) << c.kinds;
            EXPECT_LT(depth[i - 1], 1.0f) << c.kinds;
        }
    }
}

// The coverage grid hides a box only when every cell it touches lies inside a marked quad with
// room to spare, and hides what lies off the viewport.
TEST(CoverageGridTest, OnlyBoxesWhollyUnderMarkedQuadsOrOffTheViewportAreHidden) {
    CoverageGrid grid;
    // World units are pixels on an 800 x 600 viewport.
    grid.Reset(Matrix4::Orthographic(0.0f, 800.0f, 0.0f, 600.0f, -1.0f, 1.0f), 0, 0, 800, 600);
    // Corners as x, y pairs going round the quad; the other quads are given in the same form.
    const float square[8] = {100, 100, 303, 100, 303, 300, 100, 300};
    grid.MarkQuad(square);
    // A turned square whose bounds are much larger than itself, so a grid that marked the bounds
    // would hide too much.
    const float diamond[8] = {600, 100, 700, 200, 600, 300, 500, 200};
    grid.MarkQuad(diamond);
    // Across the 64th cell, where a row's bits pass into their next word; wound the other way.
    const float band[8] = {400, 400, 400, 500, 700, 500, 700, 400};
    grid.MarkQuad(band);
    struct Case {
        const char* name;
        float minX, minY, maxX, maxY;
        bool hidden;
    };
    // No comparison with a NaN holds, so a box with such a corner cannot be shown to be covered
    // and must stay visible.
    const float nan = std::nanf("");
    // The slack case ends at 301, inside the square's edge at 303 but too close to it to be
    // hidden. The box in the diamond's bounds comes nearest the centre at (540, 140), which is 60
    // + 60 = 120 away along the axes where the diamond reaches only 100.
    const Case cases[] = {
        {"well inside", 120, 120, 280, 280, true},
        {"across the left edge", 95, 150, 200, 200, false},
        {"within the slack of the right edge", 297, 150, 301, 200, false},
        {"beside the square", 310, 150, 320, 200, false},
        {"off the viewport", 900, 100, 1000, 200, true},
        {"below the viewport", 100, -80, 200, -10, true},
        {"centre of the diamond", 590, 190, 610, 210, true},
        {"in the diamond's bounds, outside its corner", 510, 110, 540, 140, false},
        {"a broken vertex", nan, 150, 200, 200, false},
        {"across the band's word boundary", 480, 420, 540, 480, true},
        {"the band's whole width but its edge cells", 412, 412, 688, 488, true},
        {"out over the band's left edge", 395, 420, 540, 480, false},
        {"out over the band's top edge", 480, 420, 540, 505, false},
    };
    for (const Case& c : cases) {
        // The box is passed as four corner points, so a NaN in minX spoils the first and the last
        // of them.
        const float box[8] = {c.minX, c.minY, c.maxX, c.minY, c.maxX, c.maxY, c.minX, c.maxY};
        EXPECT_EQ(grid.Hidden(box, 4), c.hidden) << c.name;
    }
    float x = 0.0f, y = 0.0f;
    // The projection spans the same 800 by 600 as the viewport, so a world point must map to
    // pixels with the same numbers.
    grid.ToPixels(250.0f, 125.0f, x, y);
    EXPECT_FLOAT_EQ(x, 250.0f);
    EXPECT_FLOAT_EQ(y, 125.0f);
}
