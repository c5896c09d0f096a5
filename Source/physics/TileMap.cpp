/*
 * Turns a level document into layers of tile ids and, from those, into collision lines, drawn
 * tiles and placed objects. The constructors run Parse, which stores the size and the tile sets'
 * first ids before ReadLayer copies each known layer. The building methods then subtract a first
 * id from a cell's global id to get its local one, and take positions from CellCentre.
 * LoadTextures has to run before tiles are made, because they are handed the texture ids it
 * stores. The methods that make tiles and objects count ids beyond their sets and report them once
 * per layer.
 */
#include "physics/TileMap.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/Trace.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/CollisionObjects.h"
#include "scenes/JsonDocuments.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

namespace {

// Cell positions are centres, so a cell's edges lie 64 units to each side.
constexpr float kHalf = TileMap::TileSize / 2.0f;
// The highest local id that makes lines. The set itself is larger, so ids 36 to 63 can be drawn
// but never collide.
constexpr int kMaxCollisionLocal = 35;
// Tile counts of the tile sets the maps use.
constexpr int64_t kArtSheetCells = 1024;
constexpr int64_t kCollisionSetTiles = 64;
constexpr int64_t kObjectsSetTiles = 16;

// Ids and first ids come from the file: any int, so differences are taken in 64 bits.
int64_t LocalId(int id, int firstId) { return static_cast<int64_t>(id) - firstId; }

void TraceOutsideTileSets(const std::string& mapName, int layer, int count) {
    if (count == 0) return;
    TraceError("TileMap", "TileMap",
               "Layer \"" + std::string(TileMap::LayerNames[static_cast<size_t>(layer)]) + "\" of \"" + mapName +
                   "\" holds " + std::to_string(count) + " ids outside its tile sets; they are left out");
}

// This is an equality test on the last ten characters, so a tail must be exactly ten long to match
// inside a longer path. "Level2.tsx" is ten, and the other set names are cut to that length, as in
// "lision.tsx".
bool EndsWith(const std::string& text, const char* tail) {
    // Only the last ten characters count, or the whole text when it is shorter.
    const std::string last = text.size() > 10 ? text.substr(text.size() - 10) : text;
    return last == tail;
}

bool In(std::initializer_list<int> set, int value) { return std::find(set.begin(), set.end(), value) != set.end(); }

// The collision tileset's classes of local ids.
const std::initializer_list<int> kTop = {0, 3, 9, 10, 16, 17, 21, 24, 25};
const std::initializer_list<int> kLeft = {0, 2, 10, 11, 17, 24, 29, 34};
const std::initializer_list<int> kBottom = {0, 1, 2, 12, 30, 32, 33, 34, 35};
const std::initializer_list<int> kRight = {0, 1, 4, 9, 22, 24, 25, 33};
const std::initializer_list<int> kRisingSlope = {1, 5, 19};
// Same diagonal as the rising slope but run from right to left, which makes it a ceiling instead
// of a floor.
const std::initializer_list<int> kRisingUnderside = {10, 14, 28};
const std::initializer_list<int> kFallingSlope = {2, 6, 20};
const std::initializer_list<int> kFallingUnderside = {9, 13, 27};
// These four are in kTop as well, so such a cell gets both an upper edge and a line at half
// height.
const std::initializer_list<int> kMiddle = {16, 17, 24, 25};
// Ids inside the valid range that make no lines at all.
const std::initializer_list<int> kSkip = {7, 8, 15, 18, 23, 26, 31};
const std::initializer_list<int> kRail = {5, 6, 13, 14, 21, 22, 29, 30};
// 5, 6 and 21 are rails too, and the rail test comes first, so only 3, 19 and 20 end up as plain
// one-way lines.
const std::initializer_list<int> kOneWay = {3, 5, 6, 19, 20, 21};

// BuildLines compares a base kind with this exact value to know that the underside bit must
// survive the rail and one-way modifiers.
constexpr int kUndersideKind = LineSegment::NonVertical | LineSegment::Underside;

}  // namespace

// The order must match the Layer enum: ReadLayer uses a name's position here as the layer index.
const std::array<const char*, TileMap::LayerCount> TileMap::LayerNames = {
    "Background", "Middleground", "Foreground", "ObjectsBack", "ObjectsFront", "Collision"};

// A null document leaves an empty map without a trace here, while any other non-object is
// reported. Either way the size stays 0 x 0 and no cell is ever visited.
TileMap::TileMap(const std::string& mapName) : name(mapName) {
    const JsonDocument document = LoadDocument(mapName);
    if (document.IsObject()) {
        Parse(document);
    } else if (!document.IsNull()) {
        TraceError("TileMap", "TileMap", "Map \"" + mapName + "\" does not hold an object");
    }
}

TileMap::TileMap(const std::string& mapName, const JsonValue& document) : name(mapName) {
    if (document.IsObject()) Parse(document);
}

// The size is read before the layers because ReadLayer checks each layer's length against it.
void TileMap::Parse(const JsonValue& document) {
    ReadInt(document, "height", height);
    ReadInt(document, "width", width);
    // With both sides at most 4096 a grid has at most 16,777,216 cells, so cell indices and counts
    // fit an int. Zeroing both sides on failure makes CellCount answer 0, which stops every later
    // loop.
    if (height < 0 || width < 0 || height > MaxSide || width > MaxSide) {
        TraceError("TileMap", "TileMap",
                   "Map \"" + name + "\" has an impossible size " + std::to_string(width) + " x " +
                       std::to_string(height));
        height = 0;
        width = 0;
    }

    if (const JsonValue* tilesets = JsonArray(document, "tilesets")) {
        for (const JsonValue& tileset : tilesets->GetArray()) {
            std::string source;
            if (!ReadString(tileset, "source", source)) continue;
            int firstId = 0;
            ReadInt(tileset, "firstgid", firstId);
            // The first level sheet has no entry here; CreateArtTiles takes its ids to start at 1.
            if (EndsWith(source, "Level2.tsx")) level2FirstId = firstId;
            if (EndsWith(source, "Level3.tsx")) level3FirstId = firstId;
            if (EndsWith(source, "lision.tsx")) collisionFirstId = firstId;
            if (EndsWith(source, "bjects.tsx")) objectsFirstId = firstId;
        }
    }

    if (const JsonValue* list = JsonArray(document, "layers")) {
        for (const JsonValue& layer : list->GetArray()) ReadLayer(layer);
    }
}

void TileMap::ReadLayer(const JsonValue& layer) {
    std::string layerName;
    if (!ReadString(layer, "name", layerName)) return;
    const auto found = std::find_if(LayerNames.begin(), LayerNames.end(),
                                    [&](const char* known) { return layerName == known; });
    if (found == LayerNames.end()) return;
    const auto index = static_cast<size_t>(found - LayerNames.begin());

    std::vector<int>& cells = layers[index];
    // If a name occurs twice, the later layer replaces the earlier one.
    cells.clear();
    if (const JsonValue* data = JsonArray(layer, "data")) {
        cells.reserve(data->Size());
        for (const JsonValue& entry : data->GetArray()) {
            // An entry that is not an int is dropped, so the layer comes out short and the count
            // check below reports it.
            if (entry.IsInt()) cells.push_back(entry.GetInt());
        }
    }
    // A mismatch is only a warning. The layer is kept, and CellCount later limits loops to the
    // cells that both the grid and the data have.
    const int64_t expected = static_cast<int64_t>(width) * height;
    if (static_cast<int64_t>(cells.size()) != expected) {
        TraceWarning("TileMap", "TileMap",
                     "Layer \"" + layerName + "\" of \"" + name + "\" holds " + std::to_string(cells.size()) +
                         " tiles, not " + std::to_string(expected));
    }

    if (index != Collision) return;
    if (const JsonValue* properties = JsonArray(layer, "properties")) {
        for (const JsonValue& property : properties->GetArray()) {
            std::string propertyName;
            if (ReadString(property, "name", propertyName) && propertyName == "DrawInGame") {
                ReadBool(property, "value", drawCollision);
            }
        }
    }
}

void TileMap::LoadTextures(const TileArt& art) {
    if (!art.sheetTexture) return;
    // The position in the array is the sheet number handed to the art, so 3 is the collision sheet
    // that BuildLineMap uses.
    for (size_t i = 0; i < textures.size(); ++i) textures[i] = art.sheetTexture(static_cast<int>(i));
}

// An unknown layer answers 0 quietly, while an index outside the stored cells is traced first.
int TileMap::GetTile(int row, int column, int layer) const {
    if (layer < 0 || layer >= LayerCount) return 0;
    const std::vector<int>& cells = layers[static_cast<size_t>(layer)];
    // Cells are stored row by row: in a map 10 wide, row 2, column 3 is index 23. The product is
    // taken in 64 bits so that large arguments cannot overflow.
    const int64_t index = static_cast<int64_t>(row) * width + column;
    if (index < 0 || index >= static_cast<int64_t>(cells.size())) {
        TraceError("TileMap", "GetTile",
                   "Tile " + std::to_string(index) + " is outside layer \"" + LayerNames[static_cast<size_t>(layer)] +
                       "\" of " + std::to_string(cells.size()));
        return 0;
    }
    return cells[static_cast<size_t>(index)];
}

Vec2 TileMap::CellCentre(int row, int column) const {
    // Rows count downwards while y grows upwards. In a map 10 high, row 0 is centred at y 1280 and
    // row 9 at 128. Column 0 is centred at x 0, so the map's left edge is at -64.
    return {static_cast<float>(column) * TileSize, static_cast<float>(height) * TileSize - static_cast<float>(row) * TileSize};
}

int TileMap::CellCount(int layer) const {
    // A result above 0 implies a positive width, which callers rely on when they divide an index
    // by it.
    if (layer < 0 || layer >= LayerCount || width <= 0) return 0;
    const int64_t grid = static_cast<int64_t>(width) * height;
    // A 10 x 10 grid gives 95 for a layer of 95 ids and 100 for one of 120.
    return static_cast<int>(std::min<int64_t>(grid, static_cast<int64_t>(layers[static_cast<size_t>(layer)].size())));
}

// Walks the collision cells row by row and drops edges shared by touching cells, so that a block
// of solid tiles keeps only its outline. A cancelled line is flagged, not erased, because the
// per-cell tables hold positions in the built list and erasing would shift them.
std::vector<LineSegment> TileMap::BuildLines() const {
    struct Built {
        LineSegment line;
        bool removed = false;
    };
    std::vector<Built> built;
    // Returns the line's position in the list; a pointer would dangle when the vector grows.
    const auto add = [&](Vec2 from, Vec2 to, int kind, const char* lineName) {
        LineSegment line(from, to, lineName);
        line.kind = kind;
        built.push_back({line, false});
        return static_cast<int>(built.size() - 1);
    };

    // The side borders are the outer edges of the first and last columns: for width 10 the right
    // one is at 1216, which is 9 * 128 + 64. The top border runs through the centres of row 0.
    const float w = static_cast<float>(width) * TileSize - kHalf;
    const float h = static_cast<float>(height) * TileSize;
    // Directions matter. With y up, the border runs anticlockwise and a cell's own edges
    // clockwise, so the bottom border goes left to right just as a tile's top does.
    add({w, h}, {-kHalf, h}, LineSegment::Boundary, "LineMapBoundary");
    add({-kHalf, 0.0f}, {w, 0.0f}, LineSegment::Boundary, "LineMapBoundary");
    add({-kHalf, h}, {-kHalf, 0.0f}, LineSegment::Boundary, "LineMapBoundary");
    add({w, 0.0f}, {w, h}, LineSegment::Boundary, "LineMapBoundary");

    const int count = CellCount(Collision);
    // Per cell, the edge lines it made, so a neighbour can cancel a shared edge.
    std::vector<int> topOf(static_cast<size_t>(count), -1), bottomOf(topOf), leftOf(topOf), rightOf(topOf);
    for (int index = 0; index < count; ++index) {
        const int row = index / width;
        const int column = index % width;
        const int64_t wide = LocalId(layers[Collision][static_cast<size_t>(index)], collisionFirstId);
        // An empty cell, id 0, falls below the set when its first id is positive, and is skipped
        // here without a report.
        if (wide < 0 || wide > kMaxCollisionLocal) continue;
        const int local = static_cast<int>(wide);
        if (In(kSkip, local)) continue;

        const Vec2 centre = CellCentre(row, column);
        const float left = centre.x - kHalf, right = centre.x + kHalf;
        const float top = centre.y + kHalf, bottom = centre.y - kHalf, mid = centre.y;
        const bool rail = In(kRail, local);
        const bool oneWay = In(kOneWay, local);
        const auto kind = [&](int base) {
            const bool underside = base == kUndersideKind;
            // The modifiers replace the direction bits: 12 and 44 for rails, 4 and 36 for one-way.
            const int under = underside ? LineSegment::Underside : 0;
            // Rail is tested before one-way because some ids are in both sets. For example, local
            // 5 gives 12, local 14, an underside, gives 44, and local 3 gives 4.
            if (rail) return under | LineSegment::OneWay | LineSegment::Rail;
            if (oneWay) return under | LineSegment::OneWay;
            return base;
        };
        const auto line = [&](Vec2 from, Vec2 to, int base) { return add(from, to, kind(base), "LineMap"); };
        const size_t cell = static_cast<size_t>(index);

        if (In(kTop, local)) {
            const int above = index - width;
            // The cell above was handled a row earlier, so its bottom edge, if it has one, is
            // already known. That edge and this top would coincide inside solid ground, so the old
            // one is removed and the new one is not made. The row test must come first, since in
            // row 0 the index above is negative.
            if (row > 0 && bottomOf[static_cast<size_t>(above)] >= 0) {
                built[static_cast<size_t>(bottomOf[static_cast<size_t>(above)])].removed = true;
                bottomOf[static_cast<size_t>(above)] = -1;
            } else {
                topOf[cell] = line({left, top}, {right, top}, LineSegment::NonVertical);
            }
        }
        if (In(kLeft, local)) {
            // The same cancelling sideways: the left neighbour's right edge was made one step
            // earlier. The column test keeps column 0 from looking at the last cell of the
            // previous row.
            if (column > 0 && rightOf[cell - 1] >= 0) {
                built[static_cast<size_t>(rightOf[cell - 1])].removed = true;
                rightOf[cell - 1] = -1;
            } else {
                leftOf[cell] = line({left, bottom}, {left, top}, LineSegment::Vertical);
            }
        }
        // Bottom and right edges are made without looking at a neighbour; the cell below or to the
        // right comes later and cancels them if it has a matching edge.
        if (In(kBottom, local)) bottomOf[cell] = line({right, bottom}, {left, bottom}, LineSegment::NonVertical);
        if (In(kRight, local)) rightOf[cell] = line({right, top}, {right, bottom}, LineSegment::Vertical);
        // Diagonals and half-height lines are not entered in the tables, so no neighbour can
        // cancel them.
        if (In(kRisingSlope, local)) line({left, bottom}, {right, top}, LineSegment::NonVertical);
        if (In(kRisingUnderside, local)) line({right, top}, {left, bottom}, kUndersideKind);
        if (In(kFallingSlope, local)) line({left, top}, {right, bottom}, LineSegment::NonVertical);
        if (In(kFallingUnderside, local)) line({right, bottom}, {left, top}, kUndersideKind);
        // Half-steep ramps span two cells: 32 climbs 64 units to mid height and 33 goes on from
        // there to the top. 34 and 35 do the same downwards.
        if (local == 32) line({left, bottom}, {right, mid}, LineSegment::NonVertical);
        if (local == 33) line({left, mid}, {right, top}, LineSegment::NonVertical);
        if (local == 34) line({left, top}, {right, mid}, LineSegment::NonVertical);
        if (local == 35) line({left, mid}, {right, bottom}, LineSegment::NonVertical);
        if (In(kMiddle, local)) line({right, mid}, {left, mid}, LineSegment::NonVertical);
    }

    std::vector<LineSegment> lines;
    lines.reserve(built.size());
    // Filtering in place of sorting keeps creation order, with the border first.
    for (const Built& entry : built) {
        if (!entry.removed) lines.push_back(entry.line);
    }
    return lines;
}

void TileMap::BuildLineMap(Scene& scene, const TileArt& art) {
    if (drawCollision && art.createTile) {
        const int count = CellCount(Collision);
        int outside = 0;
        for (int index = 0; index < count; ++index) {
            const Vec2 centre = CellCentre(index / width, index % width);
            const int id = layers[Collision][static_cast<size_t>(index)];
            const int64_t local = LocalId(id, collisionFirstId);
            // An empty cell keeps its (empty) frame below the set; anything else must be in it.
            if (id != 0 && (local < 0 || local >= kCollisionSetTiles)) {
                ++outside;
                continue;
            }
            if (local < std::numeric_limits<int>::min()) continue;
            // Depth -39 puts these between the middleground art at -40 and the foreground at 20.
            // An empty cell passes a negative frame: with a first id of 3073 it is -3073.
            art.createTile(scene, name, centre.x, centre.y, -39.0f, static_cast<int>(local), textures[3], true);
        }
        TraceOutsideTileSets(name, Collision, outside);
    }
    // This is outside the drawing branch, so a map without art still gets its collision.
    CreateCollisionObjects(scene, BuildLines(), name);
}

void TileMap::CreateArtTiles(Scene& scene, const TileArt& art) const {
    if (!art.createTile) return;
    // Indexed by layer, which works because Background, Middleground and Foreground are 0, 1 and
    // 2.
    static constexpr float depths[3] = {-60.0f, -40.0f, 20.0f};
    for (int layer = Background; layer <= Foreground; ++layer) {
        const int count = CellCount(layer);
        int outside = 0;
        for (int index = 0; index < count; ++index) {
            const int id = layers[static_cast<size_t>(layer)][static_cast<size_t>(index)];
            if (id == 0) continue;
            unsigned texture = textures[0];
            int64_t cell = LocalId(id, 1);
            // The highest set is tested first, which relies on the third sheet's ids starting
            // above the second's. With first ids 1025 and 2049, id 2050 is cell 1 of the third
            // sheet, 1030 is cell 5 of the second and 7 is cell 6 of the first.
            if (id >= level3FirstId) {
                texture = textures[2];
                cell = LocalId(id, level3FirstId);
            } else if (id >= level2FirstId) {
                texture = textures[1];
                cell = LocalId(id, level2FirstId);
            }
            if (cell < 0 || cell >= kArtSheetCells) {
                ++outside;
                continue;
            }
            const Vec2 centre = CellCentre(index / width, index % width);
            if (GameObject* tile = art.createTile(scene, name, centre.x, centre.y, depths[layer], static_cast<int>(cell),
                                                  texture, false)) {
                tile->fromTileMap = true;
            }
        }
        TraceOutsideTileSets(name, layer, outside);
    }
}

void TileMap::CreateLayerObjects(SceneSystem& scenes, Scene& scene) const {
    for (int layer : {ObjectsBack, ObjectsFront}) {
        const int count = CellCount(layer);
        int outside = 0;
        for (int index = 0; index < count; ++index) {
            const int id = layers[static_cast<size_t>(layer)][static_cast<size_t>(index)];
            if (id == 0) continue;
            const int64_t local = LocalId(id, objectsFirstId);
            if (local < 0) continue;  // art of the other sets on an objects layer
            if (local >= kObjectsSetTiles) {
                ++outside;
                continue;
            }
            const int d = static_cast<int>(local);
            const char* fixed[3] = {"Object_Player", "EndGoal", "DeliveryPoint"};
            // Local ids 0 to 2 have fixed names; a higher one is named by its number, so 5 becomes
            // "Object_5".
            const std::string objectName = d < 3 ? fixed[d] : "Object_" + std::to_string(d);
            GameObject* object = scenes.CreateObjectIn(scene, objectName);
            if (!object) continue;
            // Marked before the transform is looked up, so an object without one is still known to
            // come from the map, though it is not moved.
            object->fromTileMap = true;
            auto* transform = object->Get<Transform>();
            if (!transform) continue;
            const Vec2 centre = CellCentre(index / width, index % width);
            // The cell's position is added to x and y, which keeps any offset the object was
            // created with, whereas z is overwritten. The three named objects are raised by half a
            // tile, 64 units.
            transform->translation.x += centre.x;
            transform->translation.y += centre.y + (d < 3 ? kHalf : 0.0f);
            // Local id 0 sits at depth 0 whichever layer holds it; the others go to -10 or 10 by
            // layer.
            transform->translation.z = d == 0 ? 0.0f : (layer == ObjectsBack ? -10.0f : 10.0f);
            transform->dirty = true;
        }
        TraceOutsideTileSets(name, layer, outside);
    }
}
