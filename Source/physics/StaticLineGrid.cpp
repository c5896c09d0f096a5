/*
 * Buckets static lines into a uniform grid, stored as one flat index array with a start offset per
 * cell. Build puts each non-null collider either in the grid or in the always list, sizes the
 * cells from the joint bounds, then fills them by counting, summing and placing. Query starts from
 * the always list, walks the cells under the box and adds each line once. It marks lines in
 * mutable state, so queries on one grid must not overlap in time. Bounds are taken at Build, so a
 * moved line needs a new Build.
 */
#include "physics/StaticLineGrid.h"

#include <algorithm>
#include <cmath>

#include "physics/Collider.h"
#include "physics/VectorMath.h"

namespace {

struct Bounds {
    float minX, minY, maxX, maxY;
};

// The bounds of a placed line, from the same sums the overlap test makes.
bool LineBounds(const Collider& collider, Bounds& bounds) {
    if (collider.shape != Collider::Line || collider.segments.empty() || !collider.OwnerTransform()) return false;
    const Vec2 at = collider.WorldPosition();
    const Vec2 a = collider.segments.front().p0 + at;
    const Vec2 b = collider.segments.front().p1 + at;
    bounds = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    // A bound that is not finite has no cell, so such a line goes to the always list instead.
    return std::isfinite(bounds.minX) && std::isfinite(bounds.minY) && std::isfinite(bounds.maxX) &&
           std::isfinite(bounds.maxY);
}

}  // namespace

void StaticLineGrid::Build(const std::vector<Collider*>& statics) {
    built = statics.size();
    entries.clear();
    always.clear();
    cellStart.clear();
    seen.assign(built, 0);
    queryStamp = 0;
    columns = rows = 0;

    std::vector<Bounds> bounds(built);
    std::vector<char> gridded(built, 0);
    Bounds all{0.0f, 0.0f, 0.0f, 0.0f};
    bool any = false;
    for (size_t i = 0; i < built; ++i) {
        // A null slot is in neither list but still uses up its index, so indices stay positions in
        // `statics`.
        if (!statics[i]) continue;
        if (!LineBounds(*statics[i], bounds[i])) {
            always.push_back(static_cast<uint32_t>(i));
            continue;
        }
        gridded[i] = 1;
        const Bounds& b = bounds[i];
        // The first line replaces the zero box outright; otherwise a level far from the origin
        // would stretch the grid back to (0, 0).
        all = any ? Bounds{std::min(all.minX, b.minX), std::min(all.minY, b.minY), std::max(all.maxX, b.maxX),
                           std::max(all.maxY, b.maxY)}
                  : b;
        any = true;
    }
    if (!any) return;

    originX = all.minX;
    originY = all.minY;
    const double extent = std::max(static_cast<double>(all.maxX) - all.minX, static_cast<double>(all.maxY) - all.minY);
    // Dividing by MaxSide - 1 leaves room for the + 1 below. An extent of 1048064 gives 1048064 /
    // 2047 = 512 per cell and 2048 cells; an extent of 100000 stays at 256.
    cell = static_cast<float>(std::max(static_cast<double>(CellSize), extent / (MaxSide - 1)));
    columns = static_cast<int>((static_cast<double>(all.maxX) - originX) / cell) + 1;
    rows = static_cast<int>((static_cast<double>(all.maxY) - originY) / cell) + 1;
    columns = std::clamp(columns, 1, MaxSide);
    rows = std::clamp(rows, 1, MaxSide);

    const auto column = [&](float x) {
        return std::clamp(static_cast<int>(std::floor((x - originX) / cell)), 0, columns - 1);
    };
    const auto row = [&](float y) { return std::clamp(static_cast<int>(std::floor((y - originY) / cell)), 0, rows - 1); };
    // Two passes: count per cell, then place, so each cell's entries stay in list order.
    cellStart.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows) + 1, 0);
    for (size_t i = 0; i < built; ++i) {
        if (!gridded[i]) continue;
        // A line enters each cell its bounding box touches, even those a diagonal misses. Both
        // passes must walk the same cells, or the counts would not match the placements.
        for (int r = row(bounds[i].minY); r <= row(bounds[i].maxY); ++r) {
            for (int c = column(bounds[i].minX); c <= column(bounds[i].maxX); ++c) {
                ++cellStart[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c) + 1];
            }
        }
    }
    // Counts sit one slot late, so the running sum turns them into starts: counts 2, 0, 3 are
    // stored as 0, 2, 0, 3 and become 0, 2, 2, 5, giving the third cell entries 2 to 4.
    for (size_t k = 1; k < cellStart.size(); ++k) cellStart[k] += cellStart[k - 1];
    entries.assign(cellStart.back(), 0);
    // These are the write cursors; cellStart itself must stay unchanged for Query.
    std::vector<uint32_t> fill(cellStart.begin(), cellStart.end() - 1);
    for (size_t i = 0; i < built; ++i) {
        if (!gridded[i]) continue;
        for (int r = row(bounds[i].minY); r <= row(bounds[i].maxY); ++r) {
            for (int c = column(bounds[i].minX); c <= column(bounds[i].maxX); ++c) {
                entries[fill[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)]++] =
                    static_cast<uint32_t>(i);
            }
        }
    }
}

void StaticLineGrid::Ungridded(long after, std::vector<uint32_t>& out) const {
    out.clear();
    for (const uint32_t index : always) {
        if (static_cast<long>(index) > after) out.push_back(index);
    }
}

void StaticLineGrid::Query(float minX, float minY, float maxX, float maxY, long after,
                           std::vector<uint32_t>& out) const {
    Ungridded(after, out);
    if (columns == 0 || rows == 0) return;
    // A unit of slack: a line the exact tests meet may round to just outside a box's edge.
    minX -= 1.0f;
    minY -= 1.0f;
    maxX += 1.0f;
    maxY += 1.0f;
    const float lastX = originX + cell * static_cast<float>(columns);
    const float lastY = originY + cell * static_cast<float>(rows);
    // The negated form also catches a NaN box, which then gets the ungridded entries only. Past
    // this point the edges are cut to the grid before the cast, so a huge box cannot overflow int.
    if (!(maxX >= originX && maxY >= originY && minX <= lastX && minY <= lastY)) return;
    const int c0 = std::clamp(static_cast<int>(std::floor((std::max(minX, originX) - originX) / cell)), 0, columns - 1);
    const int c1 = std::clamp(static_cast<int>(std::floor((std::min(maxX, lastX) - originX) / cell)), 0, columns - 1);
    const int r0 = std::clamp(static_cast<int>(std::floor((std::max(minY, originY) - originY) / cell)), 0, rows - 1);
    const int r1 = std::clamp(static_cast<int>(std::floor((std::min(maxY, lastY) - originY) / cell)), 0, rows - 1);
    // Stamp 0 means never taken. When the counter wraps, old stamps could match new ones, so all
    // are wiped and counting restarts at 1.
    if (++queryStamp == 0) {
        std::fill(seen.begin(), seen.end(), 0);
        queryStamp = 1;
    }
    const size_t ungridded = out.size();
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            const size_t k = static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c);
            for (uint32_t e = cellStart[k]; e < cellStart[k + 1]; ++e) {
                const uint32_t index = entries[e];
                // A line spanning several cells is met once per cell; the stamp lets only the
                // first through.
                if (static_cast<long>(index) <= after || seen[index] == queryStamp) continue;
                seen[index] = queryStamp;
                out.push_back(index);
            }
        }
    }
    // The ungridded and the gridded indices never repeat each other, so one sort orders both (a
    // merge would take a buffer from the heap on every query).
    if (out.size() > ungridded) std::sort(out.begin(), out.end());
}
