#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Collider;

// A uniform grid over a collider list's static level lines, so a mover is tested only against
// the lines near it. Entries are indices into the list the grid was built from; every query
// answers in list order. Colliders that are not placed lines (boxes, circles, lines without a
// transform) are not gridded: they are always candidates.
class StaticLineGrid {
public:
    static constexpr float CellSize = 256.0f;
    // Past this many cells a side the cells grow, so a stray far line costs no memory.
    static constexpr int MaxSide = 2048;

    void Build(const std::vector<Collider*>& statics);
    // Ascending indices of every candidate whose line bounds meet [minX, maxX] x [minY, maxY],
    // merged with the ungridded ones, all greater than `after` (-1 for all).
    void Query(float minX, float minY, float maxX, float maxY, long after, std::vector<uint32_t>& out) const;
    // Ascending indices of the ungridded entries greater than `after`.
    void Ungridded(long after, std::vector<uint32_t>& out) const;
    // The size of the list at the build; later entries are not in the grid.
    size_t BuiltSize() const { return built; }
    size_t GriddedCount() const { return entries.size(); }

private:
    float originX = 0.0f;
    float originY = 0.0f;
    float cell = CellSize;
    int columns = 0;
    int rows = 0;
    std::vector<uint32_t> cellStart;  // per cell, its first entry; one more at the end
    std::vector<uint32_t> entries;
    std::vector<uint32_t> always;
    size_t built = 0;
    mutable std::vector<uint32_t> seen;  // per index, the query that last took it
    mutable uint32_t queryStamp = 0;
};
