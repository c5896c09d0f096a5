#pragma once

#include <string>

#include "engine/JsonRead.h"
#include "engine/Vector.h"

class Graphics;

// A sprite's texture and the grid of cells it is cut into.
struct SpriteSource {
    std::string textureName;
    int numRows = 0;
    int numCols = 0;
    unsigned texture = 0;

    // Reads "Texture", "NumRows" and "NumCols"; the texture is loaded through `graphics`.
    void Read(const JsonValue& own, Graphics* graphics);
    // Top-left texture coordinate of cell `frame`, counted row by row from the top-left.
    Vec2 CellOffset(int frame) const;
    // (rows, columns) as the graphics system takes them.
    Vec2 FrameCounts() const;
};
