#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "graphics/CoverageGrid.h"
#include "graphics/RenderItem.h"

// One frame's queue turned into a single vertex and index list: positions already in world
// space, texture coordinates already addressing the item's cell, the item's colour, alpha and
// texture flag on every vertex. Consecutive items that share a texture form one run, drawn with
// one call; untextured items join whatever run is open. Items whose mesh keeps no copy of its
// vertices on the CPU get a run of their own and are drawn alone.
class DrawList {
public:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float alpha, textured;
        float z;  // depth-test value: nearer items lower; 0 without the opaque pass
    };
    struct Run {
        unsigned texture = 0;
        int firstIndex = 0;
        int indexCount = 0;
        const RenderItem* single = nullptr;  // drawn alone, from its own mesh
    };

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Run> runs;
    // With the opaque pass: the first `opaqueRuns` runs hold the items that cover every pixel
    // they touch, nearest first, writing depth; the see-through rest follow back to front (in
    // order), depth-tested, so the depth test skips whatever a nearer opaque item hides. The
    // pixels are the in-order frame's.
    int opaqueRuns = 0;
    bool depthTested = false;

    void Clear();
    // Appends the items of `queue` in the order given by `order`.
    void Build(const std::vector<RenderItem>& queue, const std::vector<uint32_t>& order);
    // The same items with the opaque pass, each vertex carrying its item's depth-test value
    // (later in order is nearer). With `coverage` (reset for this frame), items that would draw
    // only off the viewport or under nearer opaque quads are left out whole, so a software
    // renderer is not handed them at all. False (and nothing built) when an item must be drawn
    // alone, since it would not carry its depth-test value.
    bool BuildOpaqueFirst(const std::vector<RenderItem>& queue, const std::vector<uint32_t>& order,
                          const std::function<bool(const RenderItem&)>& opaque, CoverageGrid* coverage = nullptr);
    int SkippedItems() const { return skipped; }
    void Add(const RenderItem& item, float z = 0.0f);
    int DrawCalls() const { return static_cast<int>(runs.size()); }

    // Local vertex (x, y, u, v) of `item` as the batched shader receives it. The arithmetic is
    // the per-item shader's, term by term, so both paths rasterise the same pixels.
    static Vertex Transform(const RenderItem& item, float x, float y, float u, float v);

private:
    // Appends an item whose vertices are already transformed (its mesh's vertex count of them).
    void Append(const RenderItem& item, const Vertex* transformed, float z);

    int skipped = 0;
    std::vector<unsigned char> solid;  // per position in order: opaque, see-through or hidden
    std::vector<Vertex> scratch;       // one item's transformed vertices
    std::vector<float> pixels;         // the same in viewport pixels
};
