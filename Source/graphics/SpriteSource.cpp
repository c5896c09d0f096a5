#include "graphics/SpriteSource.h"

#include <GL/glew.h>

#include "graphics/Graphics.h"

void SpriteSource::Read(const JsonValue& own, Graphics* graphics) {
    if (ReadString(own, "Texture", textureName) && graphics) texture = graphics->GetTexture(textureName);
    ReadInt(own, "NumRows", numRows);
    ReadInt(own, "NumCols", numCols);
}

Vec2 SpriteSource::CellOffset(int frame) const {
    // A grid of 0 would divide by zero; such a sheet is treated as one cell.
    const unsigned columns = numCols > 0 ? static_cast<unsigned>(numCols) : 1u;
    const unsigned rows = numRows > 0 ? static_cast<unsigned>(numRows) : 1u;
    // Negative frames wrap through the texture's repeat mode, as any frame beyond the grid does.
    const unsigned f = static_cast<unsigned>(frame);
    return {static_cast<float>(f % columns) / static_cast<float>(columns),
            static_cast<float>(f / columns) / static_cast<float>(rows)};
}

Vec2 SpriteSource::FrameCounts() const {
    return {numRows > 0 ? static_cast<float>(numRows) : 1.0f, numCols > 0 ? static_cast<float>(numCols) : 1.0f};
}
