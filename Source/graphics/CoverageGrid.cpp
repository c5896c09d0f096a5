#include "graphics/CoverageGrid.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A pixel of slack around every bound, well over the renderer's rounding.
constexpr float kSlack = 1.5f;

// Floor and ceiling to int for values well inside int's range, without a library call.
int FloorInt(float x) {
    const int i = static_cast<int>(x);
    return static_cast<float>(i) > x ? i - 1 : i;
}
int CeilInt(float x) {
    const int i = static_cast<int>(x);
    return static_cast<float>(i) < x ? i + 1 : i;
}

// Bits first..last (inclusive, both within one 64-bit word) set.
uint64_t Bits(int first, int last) {
    const uint64_t upTo = last >= 63 ? ~uint64_t{0} : (uint64_t{1} << (last + 1)) - 1;
    return upTo & ~((uint64_t{1} << first) - 1);
}

}  // namespace

void CoverageGrid::Reset(const Matrix4& worldToClip, int, int, int viewportWidth, int viewportHeight) {
    toClip = worldToClip;
    width = static_cast<float>(std::max(viewportWidth, 0));
    height = static_cast<float>(std::max(viewportHeight, 0));
    columns = (std::max(viewportWidth, 0) + CellPixels - 1) / CellPixels;
    rows = (std::max(viewportHeight, 0) + CellPixels - 1) / CellPixels;
    words = (columns + 63) / 64;
    // An orthographic camera (w always 1) maps world to pixels by one affine step, whose
    // rounding the slack covers.
    flat = toClip(3, 0) == 0.0f && toClip(3, 1) == 0.0f && toClip(3, 3) == 1.0f;
    const float halfWidth = 0.5f * width, halfHeight = 0.5f * height;
    pixelFromWorld[0] = toClip(0, 0) * halfWidth;
    pixelFromWorld[1] = toClip(0, 1) * halfWidth;
    pixelFromWorld[2] = (toClip(0, 3) + 1.0f) * halfWidth;
    pixelFromWorld[3] = toClip(1, 0) * halfHeight;
    pixelFromWorld[4] = toClip(1, 1) * halfHeight;
    pixelFromWorld[5] = (toClip(1, 3) + 1.0f) * halfHeight;
    hidden.assign(static_cast<size_t>(words) * static_cast<size_t>(rows), 0);
}

void CoverageGrid::ToPixels(float worldX, float worldY, float& pixelX, float& pixelY) const {
    if (flat) {
        pixelX = pixelFromWorld[0] * worldX + pixelFromWorld[1] * worldY + pixelFromWorld[2];
        pixelY = pixelFromWorld[3] * worldX + pixelFromWorld[4] * worldY + pixelFromWorld[5];
        return;
    }
    const std::array<float, 4> clip = toClip.Apply(worldX, worldY, 0.0f);
    const float w = clip[3] != 0.0f ? clip[3] : 1.0f;
    pixelX = (clip[0] / w + 1.0f) * 0.5f * width;
    pixelY = (clip[1] / w + 1.0f) * 0.5f * height;
}

bool CoverageGrid::RowCovered(int row, int firstColumn, int lastColumn) const {
    const uint64_t* bits = &hidden[static_cast<size_t>(row) * static_cast<size_t>(words)];
    for (int word = firstColumn / 64; word <= lastColumn / 64; ++word) {
        const int from = std::max(firstColumn - word * 64, 0), to = std::min(lastColumn - word * 64, 63);
        const uint64_t want = Bits(from, to);
        if ((bits[word] & want) != want) return false;
    }
    return true;
}

void CoverageGrid::MarkRow(int row, int firstColumn, int lastColumn) {
    uint64_t* bits = &hidden[static_cast<size_t>(row) * static_cast<size_t>(words)];
    for (int word = firstColumn / 64; word <= lastColumn / 64; ++word) {
        bits[word] |= Bits(std::max(firstColumn - word * 64, 0), std::min(lastColumn - word * 64, 63));
    }
}

bool CoverageGrid::Hidden(const float* pixelXY, int count) const {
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
    minX -= kSlack;
    minY -= kSlack;
    maxX += kSlack;
    maxY += kSlack;
    if (maxX < 0.0f || maxY < 0.0f || minX > width || minY > height) return true;
    // Past the viewport's sides the bounds are clamped before they are rounded.
    const float w = width + CellPixels, h = height + CellPixels;
    const int c0 = std::clamp(FloorInt(std::clamp(minX, 0.0f, w) / CellPixels), 0, columns - 1);
    const int c1 = std::clamp(FloorInt(std::clamp(maxX, 0.0f, w) / CellPixels), 0, columns - 1);
    const int r0 = std::clamp(FloorInt(std::clamp(minY, 0.0f, h) / CellPixels), 0, rows - 1);
    const int r1 = std::clamp(FloorInt(std::clamp(maxY, 0.0f, h) / CellPixels), 0, rows - 1);
    for (int r = r0; r <= r1; ++r) {
        if (!RowCovered(r, c0, c1)) return false;
    }
    return true;
}

void CoverageGrid::MarkQuad(const float* p) {
    if (columns == 0 || rows == 0) return;
    for (int i = 0; i < 8; ++i) {
        if (!std::isfinite(p[i])) return;
    }
    float minX = p[0], maxX = p[0], minY = p[1], maxY = p[1];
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
        area += p[2 * i] * p[2 * j + 1] - p[2 * j] * p[2 * i + 1];
    }
    if (area == 0.0f) return;
    const float sign = area > 0.0f ? 1.0f : -1.0f;
    // Each edge as a * x + b * y >= c: inside it by the slack, measured along its normal.
    struct Edge {
        float a, b, c;
    } edges[4];
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const float ex = p[2 * j] - p[2 * i], ey = p[2 * j + 1] - p[2 * i + 1];
        const float length = std::sqrt(ex * ex + ey * ey);
        if (length == 0.0f) return;
        edges[i] = {-sign * ey, sign * ex, kSlack * length + sign * (ex * p[2 * i + 1] - ey * p[2 * i])};
    }
    // Each edge as a bound on x along a row: x >= start + slope * y (left), x <= ... (right),
    // or, for a level edge, slope * y >= start.
    struct Bound {
        enum Kind { Left, Right, Level } kind;
        float start, slope;
    } bounds[4];
    for (int i = 0; i < 4; ++i) {
        const Edge& e = edges[i];
        // A nearly level edge counts as level: what its slight tilt moves across the viewport
        // is far inside the slack.
        if (std::fabs(e.a) <= 1e-6f * std::fabs(e.b)) {
            bounds[i] = {Bound::Level, e.c, e.b};
            continue;
        }
        bounds[i] = {e.a > 0.0f ? Bound::Left : Bound::Right, e.c / e.a, -e.b / e.a};
        if (!std::isfinite(bounds[i].start) || !std::isfinite(bounds[i].slope)) return;  // mark nothing
    }
    const float w = width + CellPixels, h = height + CellPixels;
    const int c0 = std::max(FloorInt(std::clamp(minX, -1.0f, w) / CellPixels), 0);
    const int c1 = std::min(FloorInt(std::clamp(maxX, -1.0f, w) / CellPixels), columns - 1);
    const int r0 = std::max(FloorInt(std::clamp(minY, -1.0f, h) / CellPixels), 0);
    const int r1 = std::min(FloorInt(std::clamp(maxY, -1.0f, h) / CellPixels), rows - 1);
    for (int r = r0; r <= r1; ++r) {
        // A convex quad holds a cell when it holds the cell's corners: along this row of cells
        // every edge bounds the cells' left or right side, at the row's top or bottom, whichever
        // the edge leans toward.
        const float y0 = static_cast<float>(r * CellPixels), y1 = y0 + CellPixels;
        float left = static_cast<float>(c0 * CellPixels), right = static_cast<float>((c1 + 1) * CellPixels);
        bool empty = false;
        for (const Bound& bound : bounds) {
            const float at = bound.start + bound.slope * (bound.slope > 0.0f ? y0 : y1);
            if (bound.kind == Bound::Left) {
                left = std::max(left, bound.start + bound.slope * (bound.slope < 0.0f ? y0 : y1));
            } else if (bound.kind == Bound::Right) {
                right = std::min(right, at);
            } else if (bound.slope * y0 < bound.start || bound.slope * y1 < bound.start) {
                empty = true;  // a level edge: slope * y >= start must hold at both
            }
        }
        if (empty) continue;
        // Cells wholly within [left, right], with a hair more slack for the division's rounding.
        const float span = static_cast<float>((c1 + 2) * CellPixels);
        const int first = std::max(CeilInt(std::min(left + 0.01f, span) / CellPixels), c0);
        const int last = std::min(FloorInt(std::max(right - 0.01f, -static_cast<float>(CellPixels)) / CellPixels) - 1, c1);
        if (first <= last) MarkRow(r, first, last);
    }
}
