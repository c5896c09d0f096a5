#pragma once

#include <vector>

#include "engine/Matrix4.h"

// Which 8-pixel cells of the viewport are already hidden under opaque quads, filled nearest
// first, so an item that would only draw into hidden cells (or off the viewport) can be left
// out without changing a pixel. Cells are marked only when they lie wholly inside a quad with a
// pixel to spare, so rounding at a quad's edge never hides a pixel that shows.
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
    Matrix4 toClip = Matrix4::Identity();
    float width = 0.0f, height = 0.0f;
    int columns = 0, rows = 0;
    std::vector<unsigned char> hidden;
};
