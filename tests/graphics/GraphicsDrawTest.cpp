/*
 * Draws quads, debug shapes and sprites in a real window and checks the resulting colours, the
 * number of queued items and the drawn camera position. Typically a case submits to the queue,
 * lets PixelAt render it and compares a pixel within Near's tolerance; the screenshot case goes
 * through Draw and reads the saved PNG instead. Textures are small sheets written to temporary
 * files, loaded back through LoadTexture and deleted at the end of the test. Loops that queue
 * drawing empty the queue in every round, or items left from one case would count in the next.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "GraphicsFixture.h"
#include "SpriteObject.h"

namespace {

const Vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
const Vec4 green{0.0f, 1.0f, 0.0f, 1.0f};

// The process id keeps test processes running side by side from overwriting each other's files.
std::string DrawTestTempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("tarnwick_gfx_" + std::to_string(::getpid()) + "_" + name)).string();
}

// Every cell of the test sheets has its own colour.
Rgb CellColor(int cell) { return {(cell * 53 + 10) % 256, (cell * 29 + 200) % 256, (cell * 97 + 40) % 256}; }

// A sheet of columns x rows cells, each cellPixels square.
std::string WriteSheet(const std::string& name, int columns, int rows, int cellPixels) {
    const int width = columns * cellPixels, height = rows * cellPixels;
    std::vector<unsigned char> rgba(static_cast<size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Cells are numbered row by row from the top left. With 4 columns of 2-pixel cells,
            // pixel (2, 2) gives (2 / 2) * 4 + 2 / 2 = cell 5, whose colour is (19, 89, 13).
            const Rgb c = CellColor((y / cellPixels) * columns + x / cellPixels);
            unsigned char* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
            p[0] = static_cast<unsigned char>(c.r);
            p[1] = static_cast<unsigned char>(c.g);
            p[2] = static_cast<unsigned char>(c.b);
            p[3] = 255;
        }
    }
    const std::string path = DrawTestTempPath(name);
    EXPECT_TRUE(FrameCapture::WritePng(path, width, height, rgba));
    return path;
}

}  // namespace

using DrawQueueTest = GraphicsFixture;

// Both quads share a centre, so the pixel there belongs to whichever is drawn last. Red at 5
// against green at 1 is the telling case: green is submitted later, yet it is sorted to the front
// of the queue and red covers it.
TEST_F(DrawQueueTest, EqualDepthsDrawInSubmissionOrderAndLowerDepthFirst) {
    struct Case {
        const char* name;
        float firstDepth, secondDepth;
        Rgb shown;  // the first is red, the second green
    } cases[] = {
        {"same depth: the later covers", 3.0f, 3.0f, {0, 255, 0}},
        {"second is further back", 5.0f, 1.0f, {255, 0, 0}},
        {"second is nearer", -2.0f, 4.0f, {0, 255, 0}},
    };
    for (const Case& c : cases) {
        graphics->Update(0.0f);
        graphics->ClearQueue();
        Quad(0.0f, 0.0f, c.firstDepth, 100.0f, red);
        Quad(0.0f, 0.0f, c.secondDepth, 100.0f, green);
        EXPECT_TRUE(Near(PixelAt(0.0f, 0.0f), c.shown)) << c.name;
    }
}

TEST_F(DrawQueueTest, ManyEqualDepthsKeepTheirOrder) {
    // A long run of equal keys would expose an unstable sort.
    for (int i = 0; i < 50; ++i) Quad(0.0f, 0.0f, 0.0f, 100.0f, i % 2 ? green : red);
    // The loop ends on green at i = 49. If sorting moved a green quad behind this last red one,
    // the pixel would come out green.
    Quad(0.0f, 0.0f, 0.0f, 100.0f, red);
    EXPECT_TRUE(Near(PixelAt(0.0f, 0.0f), Rgb{255, 0, 0}));
}

TEST_F(DrawQueueTest, DrawPresentsTheFrameAndTakesTheScreenshotOfWhatItDrew) {
    graphics->SetBackgroundColor(0.0f, 0.0f, 1.0f);
    graphics->Update(0.0f);
    Quad(0.0f, 0.0f, 0.0f, 100.0f, green);
    const std::string shot = DrawTestTempPath("shot.png");
    // The request must be in place before Draw, which writes the file. The back buffer could not
    // be read instead, since its contents are undefined once the frame has been presented.
    FrameCapture::Request(shot);
    graphics->Draw();
    EXPECT_EQ(graphics->QueuedCount(), 0u);
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    // Rows run from the top of the image, and the 4 passed to stbi_load makes every pixel four
    // bytes whatever the file stores.
    auto at = [&](int x, int y) {
        const unsigned char* p = pixels + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return Rgb{p[0], p[1], p[2]};
    };
    EXPECT_TRUE(Near(at(w / 2, h / 2), Rgb{0, 255, 0}));
    EXPECT_TRUE(Near(at(5, 5), Rgb{0, 0, 255}));
    stbi_image_free(pixels);
    std::filesystem::remove(shot);
}

TEST_F(DrawQueueTest, CameraScaleTwoShowsTwiceAsMuchOfTheWorld) {
    const int halfWidth = graphics->WindowWidth() / 2;
    // Reads at an offset in window pixels rather than through ReadPixel, which divides by
    // cameraScale itself; the expected place is thus worked out independently of the fixture.
    auto pixelX = [&](float column) {
        std::array<unsigned char, 4> p{};
        glReadPixels(halfWidth + static_cast<int>(column), graphics->WindowHeight() / 2, 1, 1, GL_RGBA,
                     GL_UNSIGNED_BYTE, p.data());
        return Rgb{p[0], p[1], p[2]};
    };
    for (float scale : {1.0f, 2.0f}) {
        graphics->cameraScale = scale;
        graphics->Update(0.0f);
        graphics->ClearQueue();
        Quad(300.0f, 0.0f, 0.0f, 100.0f, green);
        graphics->RenderQueue();
        // The quad's centre lands 300 / scale pixels right of the middle, 100 / scale wide.
        EXPECT_TRUE(Near(pixelX(300.0f / scale), Rgb{0, 255, 0})) << scale;
        // Just past the quad's right edge: at scale 1 the edge is at 350 and the probe at 360, at
        // scale 2 they are at 175 and 180.
        EXPECT_TRUE(Near(pixelX(300.0f / scale + 60.0f / scale), Rgb{0, 0, 0})) << scale;
    }
}

TEST_F(DrawQueueTest, HalfAlphaBlendsWithWhatIsBehind) {
    graphics->SetBackgroundColor(0.0f, 0.0f, 1.0f);
    graphics->Update(0.0f);
    Quad(0.0f, 0.0f, 0.0f, 100.0f, red, 0.5f);
    // Half of red plus half of the blue behind it, about (128, 0, 128).
    EXPECT_TRUE(Near(PixelAt(0.0f, 0.0f), ColorBytes(0.5f, 0.0f, 0.5f)));
}

// The reach is one window width and includes the limit itself. One unit further is refused, so the
// rectangle's own size of 10 does not extend the reach as it does for sprites.
TEST_F(DrawQueueTest, DrawRectFarFromTheCameraSubmitsNothing) {
    const float reach = static_cast<float>(graphics->WindowWidth());
    graphics->DrawRect({reach, 0.0f}, red, 10.0f, 10.0f, 0.0f);
    EXPECT_EQ(graphics->QueuedCount(), 1u);
    graphics->DrawRect({reach + 1.0f, 0.0f}, red, 10.0f, 10.0f, 0.0f);
    // Distance counts from the camera, not from the world's origin: a rectangle at the origin is
    // now 5000 away and is dropped.
    graphics->cameraPosition = {5000.0f, 0.0f};
    graphics->DrawRect({0.0f, 0.0f}, red, 10.0f, 10.0f, 0.0f);
    EXPECT_EQ(graphics->QueuedCount(), 1u);
}

TEST_F(DrawQueueTest, DebugPrimitivesDrawAtTheirDepths) {
    graphics->DrawCircle({0.0f, 0.0f}, red, 10.0f);
    graphics->DrawArrow({0.0f, 0.0f}, {100.0f, 0.0f}, green, 4.0f);
    EXPECT_EQ(graphics->QueuedCount(), 4u);
    // The line is 100 long and 4 thick, from 0 to 100 along x, drawn over the circle.
    EXPECT_TRUE(Near(PixelAt(50.0f, 0.0f), Rgb{0, 255, 0}));
    // The line extends 2 units either side of its axis, so 8 units up is background. PixelAt has
    // already rendered the queue, so reading is enough.
    EXPECT_TRUE(Near(ReadPixel(50.0f, 8.0f), Rgb{0, 0, 0}));
}

using SpriteDrawTest = GraphicsFixture;

// Without a texture, text is not split into characters: "Hi" queues one quad, just as an empty
// text does, and only the colour differs.
TEST_F(SpriteDrawTest, SpritesWithoutArtShowTheirPlaceholderColours) {
    struct Case {
        const char* text;
        Rgb shown;
    } cases[] = {{"", ColorBytes(0.9f, 0.109f, 1.0f)}, {"Hi", ColorBytes(1.0f, 0.56f, 1.0f)}};
    for (const Case& c : cases) {
        graphics->Update(0.0f);
        SpriteObject object(0.0f, 0.0f, 0.0f, 100.0f, 100.0f);
        object.sprite->text = c.text;
        object.sprite->Draw();
        EXPECT_EQ(graphics->QueuedCount(), 1u) << c.text;
        EXPECT_TRUE(Near(PixelAt(0.0f, 0.0f), c.shown)) << '"' << c.text << '"';
        graphics->ClearQueue();
    }
}

TEST_F(SpriteDrawTest, CellFiveOfAFourByTwoSheetShowsThatCell) {
    const std::string path = WriteSheet("sheet.png", 4, 2, 2);
    SpriteObject object(0.0f, 0.0f, 0.0f, 100.0f, 100.0f);
    // Sheet takes rows before columns, the reverse of WriteSheet.
    object.Sheet(graphics->LoadTexture(path), 2, 4);
    // The first cell, the last, and one that needs both axes: 5 is row 5 / 4 = 1, column 5 % 4 =
    // 1.
    for (int cell : {0, 5, 7}) {
        graphics->Update(0.0f);
        object.sprite->frameIndex = cell;
        object.sprite->Draw();
        EXPECT_TRUE(Near(PixelAt(0.0f, 0.0f), CellColor(cell))) << cell;
        graphics->ClearQueue();
    }
    std::filesystem::remove(path);
}

TEST_F(SpriteDrawTest, TextDrawsACellPerCharacterHalfAScaleApart) {
    // A 16 x 6 font sheet from ASCII 32, one pixel per cell.
    const std::string path = WriteSheet("font.png", 16, 6, 1);
    SpriteObject object(0.0f, 0.0f, 0.0f, 40.0f, 40.0f);
    object.Sheet(graphics->LoadTexture(path), 6, 16);
    object.sprite->text = "AB";
    object.sprite->Draw();
    EXPECT_EQ(graphics->QueuedCount(), 2u);
    // Drawing text overwrites frameIndex, which is left at the last character's cell, here 66 - 32
    // = 34.
    EXPECT_EQ(object.sprite->frameIndex, 'B' - 32);
    // A spans -20 to 20 and B, 20 further right, spans 0 to 40. They overlap between 0 and 20, so
    // each probe sits where only one of them reaches.
    EXPECT_TRUE(Near(PixelAt(-10.0f, 0.0f), CellColor('A' - 32)));
    EXPECT_TRUE(Near(ReadPixel(30.0f, 0.0f), CellColor('B' - 32)));
    std::filesystem::remove(path);
}

TEST_F(SpriteDrawTest, TextOffsetMovesTheFirstCharacter) {
    const std::string path = WriteSheet("font2.png", 16, 6, 1);
    SpriteObject object(0.0f, 0.0f, 0.0f, 40.0f, 40.0f);
    object.Sheet(graphics->LoadTexture(path), 6, 16);
    object.sprite->text = "A";
    // The offset is in world units, not multiples of the scale: the 40-wide glyph now covers -120
    // to -80 and leaves the origin empty.
    object.sprite->textOffsetX = -100.0f;
    object.sprite->Draw();
    EXPECT_TRUE(Near(PixelAt(-100.0f, 0.0f), CellColor('A' - 32)));
    EXPECT_TRUE(Near(ReadPixel(0.0f, 0.0f), Rgb{0, 0, 0}));
    std::filesystem::remove(path);
}

TEST_F(SpriteDrawTest, TexturedSpriteWithAlphaHalfBlends) {
    const std::string path = WriteSheet("alpha.png", 1, 1, 2);
    SpriteObject object(0.0f, 0.0f, 0.0f, 100.0f, 100.0f);
    object.Sheet(graphics->LoadTexture(path), 1, 1);
    object.sprite->alpha = 0.5f;
    object.sprite->Draw();
    const Rgb art = CellColor(0);
    // Over the black background only half the art's colour remains: (10, 200, 40) becomes (5, 100,
    // 20).
    EXPECT_TRUE(Near(PixelAt(0.0f, 0.0f), Rgb{art.r / 2, art.g / 2, art.b / 2}));
    std::filesystem::remove(path);
}

TEST_F(SpriteDrawTest, SpritesBeyondTheCullDistanceAreNotSubmitted) {
    // Reach: window width (scaled) plus the sprite's own size, measured from the camera.
    const float w = static_cast<float>(graphics->WindowWidth());
    // Width and size combine as squares, not as a plain sum: a window 1000 wide would give about
    // 1005, not 1100. The same limit holds vertically, and a camera scale of 2 doubles the width's
    // share, which brings edge + 1 back within reach.
    const float edge = std::sqrt(w * w + 100.0f * 100.0f);
    struct Case {
        float x, y, cameraScale;
        size_t submitted;
    } cases[] = {
        {0.0f, 0.0f, 1.0f, 1},
        {edge - 1.0f, 0.0f, 1.0f, 1},
        {edge + 1.0f, 0.0f, 1.0f, 0},
        {0.0f, -(edge + 1.0f), 1.0f, 0},
        {edge + 1.0f, 0.0f, 2.0f, 1},
    };
    for (const Case& c : cases) {
        graphics->ClearQueue();
        graphics->cameraScale = c.cameraScale;
        SpriteObject object(c.x, c.y, 0.0f, 100.0f, 100.0f);
        object.sprite->Draw();
        EXPECT_EQ(graphics->QueuedCount(), c.submitted) << c.x << ", " << c.y << " at scale " << c.cameraScale;
    }
}

TEST_F(SpriteDrawTest, HiddenSpritesAndUvShift) {
    const std::string path = WriteSheet("shift.png", 4, 2, 2);
    SpriteObject object(0.0f, 0.0f, 0.0f, 100.0f, 100.0f);
    object.Sheet(graphics->LoadTexture(path), 2, 4);
    object.sprite->doDraw = false;
    object.sprite->Draw();
    EXPECT_EQ(graphics->QueuedCount(), 0u);
    // Shifting back by one cell shows the next cell.
    object.sprite->doDraw = true;
    // A quarter of the sheet is one of its 4 columns. The shift is subtracted, so a negative value
    // moves the sampled area to the right.
    object.sprite->uvShift = {-0.25f, 0.0f};
    object.sprite->Draw();
    EXPECT_TRUE(Near(PixelAt(0.0f, 0.0f), CellColor(1)));
    std::filesystem::remove(path);
}

namespace {

// Each Update with a tick's length records a camera position, and tickFraction blends the last
// two: a quarter of the way from 0 to 20 is 5. SnapCamera, or a move as large as 2000 in one tick,
// skips the blend, which would otherwise sweep the view across the level.
TEST_F(DrawQueueTest, TheCameraIsDrawnBetweenItsLastTwoTicksAndAJumpAtOnce) {
    const struct {
        const char* what;
        Vec2 from, to;
        bool snapped;
        float fraction;
        Vec2 drawn;
    } cases[] = {
        {"a quarter of the way", {0.0f, 0.0f}, {20.0f, 10.0f}, false, 0.25f, {5.0f, 2.5f}},
        {"a scene started", {0.0f, 0.0f}, {20.0f, 10.0f}, true, 0.25f, {20.0f, 10.0f}},
        {"a jump", {0.0f, 0.0f}, {2000.0f, 0.0f}, false, 0.5f, {2000.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        graphics->cameraPosition = c.from;
        graphics->Update(Engine::TickSeconds);
        graphics->cameraPosition = c.to;
        if (c.snapped) graphics->SnapCamera();
        graphics->Update(Engine::TickSeconds);
        GetEngine().tickFraction = c.fraction;
        EXPECT_FLOAT_EQ(graphics->DrawnCamera().x, c.drawn.x) << c.what;
        EXPECT_FLOAT_EQ(graphics->DrawnCamera().y, c.drawn.y) << c.what;
    }
    // Moved since the last tick (a tool, a test): drawn where it is.
    graphics->cameraPosition = {7.0f, 8.0f};
    // No Update has followed this move, so the blend is skipped even though tickFraction is still
    // 0.5 from the last case.
    EXPECT_FLOAT_EQ(graphics->DrawnCamera().x, 7.0f);
    GetEngine().tickFraction = 0.0f;
}

}  // namespace
