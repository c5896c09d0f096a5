#pragma once

#include <cstdint>
#include <vector>

#include "engine/Matrix4.h"

// Which 8-pixel cells of the viewport are already hidden under opaque quads, filled nearest
// first, so an item that would only draw into hidden cells (or off the viewport) can be left
// out without changing a pixel. Cells are marked only when they lie wholly inside a quad with a
// pixel to spare, so rounding at a quad's edge never hides a pixel that shows. It only spares
// the renderer whole quads: the depth test does the work per pixel. Rows are bit sets and a
// quad is marked a row of cells at a time, so the grid costs a few dozen operations per quad.
class CoverageGrid {
public:
    static constexpr int CellPixels = 8;

    // `worldToClip` is projection times view; the viewport is GL's, in pixels (cells count from
    // its corner, so only its size matters).
    void Reset(const Matrix4& worldToClip, int viewportX, int viewportY, int viewportWidth, int viewportHeight);
    void ToPixels(float worldX, float worldY, float& pixelX, float& pixelY) const;
    // Whether every pixel within the bounds of the points is off the viewport or hidden.
    bool Hidden(const float* pixelXY, int count) const;
    // Marks the cells inside a convex quad given by its 4 corners in order around it.
    void MarkQuad(const float* pixelXY);

private:
    bool RowCovered(int row, int firstColumn, int lastColumn) const;
    void MarkRow(int row, int firstColumn, int lastColumn);

    Matrix4 toClip = Matrix4::Identity();
    bool flat = false;            // w is 1 everywhere: pixelFromWorld holds the whole mapping
    float pixelFromWorld[6] = {};  // x = [0] wx + [1] wy + [2], y = [3] wx + [4] wy + [5]
    float width = 0.0f, height = 0.0f;
    int columns = 0, rows = 0;
    int words = 0;  // 64-cell words per row
    std::vector<uint64_t> hidden;
};
