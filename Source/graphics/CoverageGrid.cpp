/*
 * Keeps one byte for each cell of the viewport and tells whether a shape's bounding box falls
 * entirely on marked cells. Reset must come first, as it sets the matrix and the grid size the
 * other calls use. For each item the caller converts vertices with ToPixels, asks Hidden, and only
 * then marks an opaque quad, working from the nearest item back. That order matters, because a
 * mark stands for something in front of whatever is asked about next.
 */
#include "graphics/CoverageGrid.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A pixel of slack around every bound, well over the renderer's rounding.
constexpr float kSlack = 1.5f;

}  // namespace

void CoverageGrid::Reset(const Matrix4& worldToClip, int, int, int viewportWidth,
                         int viewportHeight) {
    toClip = worldToClip;
    width = static_cast<float>(std::max(viewportWidth, 0));
    height = static_cast<float>(std::max(viewportHeight, 0));
    // Rounds up so that a partial cell at the far edge is counted: 1281 pixels need 161 columns.
    // Negative sizes count as zero.
    columns = (std::max(viewportWidth, 0) + CellPixels - 1) / CellPixels;
    rows = (std::max(viewportHeight, 0) + CellPixels - 1) / CellPixels;
    // Resizes the grid and clears the marks of the previous frame in one go.
    hidden.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
}

void CoverageGrid::ToPixels(float worldX, float worldY, float& pixelX, float& pixelY) const {
    const std::array<float, 4> clip = toClip.Apply(worldX, worldY, 0.0f);
    const float w = clip[3] != 0.0f ? clip[3] : 1.0f;
    // Maps -1..1 to 0..width: a clip x of 0.5 with w at 1 and a width of 800 gives pixel 600.
    pixelX = (clip[0] / w + 1.0f) * 0.5f * width;
    pixelY = (clip[1] / w + 1.0f) * 0.5f * height;
}

bool CoverageGrid::Hidden(const float* pixelXY, int count) const {
    // No points or no viewport means nothing could be drawn.
    if (count <= 0 || columns == 0 || rows == 0) return true;
    float minX = pixelXY[0], maxX = pixelXY[0], minY = pixelXY[1], maxY = pixelXY[1];
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, pixelXY[2 * i]);
        maxX = std::max(maxX, pixelXY[2 * i]);
        minY = std::min(minY, pixelXY[2 * i + 1]);
        maxY = std::max(maxY, pixelXY[2 * i + 1]);
    }
    // A broken vertex may land anywhere: draw it.
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return false;
    // Growing the box can only bring in more cells to check, so it errs towards drawing. A box
    // from 10 to 30 becomes 8.5 to 31.5 and touches cells 1 to 3.
    minX -= kSlack;
    minY -= kSlack;
    maxX += kSlack;
    maxY += kSlack;
    // Must precede the clamps, which would pull a box outside the viewport onto the edge cells and
    // test those instead.
    if (maxX < 0.0f || maxY < 0.0f || minX > width || minY > height) return true;
    const int c0 = std::clamp(static_cast<int>(std::floor(minX / CellPixels)), 0, columns - 1);
    const int c1 = std::clamp(static_cast<int>(std::floor(maxX / CellPixels)), 0, columns - 1);
    const int r0 = std::clamp(static_cast<int>(std::floor(minY / CellPixels)), 0, rows - 1);
    const int r1 = std::clamp(static_cast<int>(std::floor(maxY / CellPixels)), 0, rows - 1);
    for (int r = r0; r <= r1; ++r) {
        const unsigned char* row = &hidden[static_cast<size_t>(r) * static_cast<size_t>(columns)];
        for (int c = c0; c <= c1; ++c) {
            // One unmarked cell is enough for the item to be drawn.
            if (!row[c]) return false;
        }
    }
    return true;
}

void CoverageGrid::MarkQuad(const float* p) {
    if (columns == 0 || rows == 0) return;
    float minX = p[0], maxX = p[0], minY = p[1], maxY = p[1];
    for (int i = 0; i < 8; ++i) {
        // Leaving out a mark costs only a missed saving, whereas a wrong one would hide visible
        // items.
        if (!std::isfinite(p[i])) return;
    }
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, p[2 * i]);
        maxX = std::max(maxX, p[2 * i]);
        minY = std::min(minY, p[2 * i + 1]);
        maxY = std::max(maxY, p[2 * i + 1]);
    }
    // The winding decides which side of each edge is inside.
    float area = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        // The sum is twice the signed area; zero means the corners enclose nothing that could be
        // marked.
        area += p[2 * i] * p[2 * j + 1] - p[2 * j] * p[2 * i + 1];
    }
    if (area == 0.0f) return;
    const float sign = area > 0.0f ? 1.0f : -1.0f;
    // Inside every edge by the slack, measured along the edge's normal.
    const auto inside = [&](float x, float y) {
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            const float ex = p[2 * j] - p[2 * i], ey = p[2 * j + 1] - p[2 * i + 1];
            const float length = std::sqrt(ex * ex + ey * ey);
            if (length == 0.0f) return false;
            // Cross divided by length is the distance from the edge, so scaling the slack by
            // length avoids the division. For an edge from (0,0) to (100,0), a point at y = 8
            // gives 800 against 150 and passes, while one on the edge gives 0 and fails.
            const float cross = ex * (y - p[2 * i + 1]) - ey * (x - p[2 * i]);
            if (sign * cross < kSlack * length) return false;
        }
        return true;
    };
    // Limited on one side each, unlike in Hidden, so a quad beyond the viewport yields an empty
    // range and marks nothing.
    const int c0 = std::max(static_cast<int>(std::floor(minX / CellPixels)), 0);
    const int c1 = std::min(static_cast<int>(std::floor(maxX / CellPixels)), columns - 1);
    const int r0 = std::max(static_cast<int>(std::floor(minY / CellPixels)), 0);
    const int r1 = std::min(static_cast<int>(std::floor(maxY / CellPixels)), rows - 1);
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            const float x0 = static_cast<float>(c * CellPixels), y0 = static_cast<float>(r * CellPixels);
            const float x1 = x0 + CellPixels, y1 = y0 + CellPixels;
            // A convex quad holds the cell when it holds the cell's corners.
            if (inside(x0, y0) && inside(x1, y0) && inside(x0, y1) && inside(x1, y1)) {
                // An upright quad from 0 to 32 on both axes marks cells 1 and 2 of each, as the
                // outer ones touch its edges. Marks add up over quads, but two quads that cover a
                // cell only between them leave it unmarked.
                hidden[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)] = 1;
            }
        }
    }
}
