#include "graphics/DrawList.h"

#include <cmath>

#include "engine/FusedMultiplyAdd.h"
#include "graphics/Mesh.h"

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    runs.clear();
    opaqueRuns = 0;
    depthTested = false;
    skipped = 0;
}

void DrawList::Build(const std::vector<RenderItem>& queue, const std::vector<uint32_t>& order) {
    Clear();
    for (const uint32_t index : order) Add(queue[index]);
}

bool DrawList::BuildOpaqueFirst(const std::vector<RenderItem>& queue, const std::vector<uint32_t>& order,
                                const std::function<bool(const RenderItem&)>& opaque, CoverageGrid* coverage) {
    Clear();
    const size_t count = order.size();
    // 24 depth bits tell this many items apart with room to spare.
    if (count + 2 > (size_t{1} << 22)) return false;
    for (const uint32_t index : order) {
        const Mesh* mesh = queue[index].mesh;
        if (mesh && mesh->indexCount > 0 && (!mesh->hostVertices || !mesh->hostIndices)) return false;
    }
    const auto depthOf = [&](size_t position) {
        return 1.0f - 2.0f * static_cast<float>(position + 1) / static_cast<float>(count + 2);
    };
    // Per position in order: 1 opaque, 0 see-through, 2 left out as hidden.
    solid.resize(count);
    for (size_t k = 0; k < count; ++k) solid[k] = opaque(queue[order[k]]) ? 1 : 0;
    vertices.reserve(count * 4);
    indices.reserve(count * 6);
    // Nearest first, so the depth test rejects every pixel a nearer opaque item already covers;
    // the coverage then holds exactly the opaque quads in front of the item looked at.
    for (size_t k = count; k-- > 0;) {
        const RenderItem& item = queue[order[k]];
        const Mesh* mesh = item.mesh;
        if (!mesh || mesh->indexCount <= 0) continue;
        const int n = mesh->vertexCount;
        scratch.resize(static_cast<size_t>(n));
        for (int v = 0; v < n; ++v) {
            const float* p = mesh->hostVertices + static_cast<size_t>(v) * 4;
            scratch[static_cast<size_t>(v)] = Transform(item, p[0], p[1], p[2], p[3]);
        }
        if (coverage && n > 0) {
            pixels.resize(static_cast<size_t>(n) * 2);
            for (int v = 0; v < n; ++v) {
                const Vertex& world = scratch[static_cast<size_t>(v)];
                coverage->ToPixels(world.x, world.y, pixels[static_cast<size_t>(v) * 2], pixels[static_cast<size_t>(v) * 2 + 1]);
            }
            if (coverage->Hidden(pixels.data(), n)) {
                solid[k] = 2;
                ++skipped;
                continue;
            }
            // Only the quad is known to be convex; its corners go round as 0, 1, 3, 2.
            if (solid[k] == 1 && n == 4) {
                const float quad[8] = {pixels[0], pixels[1], pixels[2], pixels[3], pixels[6], pixels[7], pixels[4], pixels[5]};
                coverage->MarkQuad(quad);
            }
        }
        if (solid[k] == 1) Append(item, scratch.data(), depthOf(k));
    }
    opaqueRuns = DrawCalls();
    // The see-through rest back to front, as in order; the in-order pass starts a run of its own.
    runs.push_back(Run{});
    runs.back().firstIndex = static_cast<int>(indices.size());
    for (size_t k = 0; k < count; ++k) {
        if (solid[k] == 0) Add(queue[order[k]], depthOf(k));
    }
    if (runs.back().indexCount == 0) runs.pop_back();
    depthTested = true;
    return true;
}

void DrawList::Add(const RenderItem& item, float z) {
    const Mesh* mesh = item.mesh;
    if (!mesh || mesh->indexCount <= 0) return;
    if (!mesh->hostVertices || !mesh->hostIndices) {
        Run run;
        run.texture = item.texture;
        run.single = &item;
        runs.push_back(run);
        return;
    }
    scratch.resize(static_cast<size_t>(mesh->vertexCount));
    for (int v = 0; v < mesh->vertexCount; ++v) {
        const float* p = mesh->hostVertices + static_cast<size_t>(v) * 4;
        scratch[static_cast<size_t>(v)] = Transform(item, p[0], p[1], p[2], p[3]);
    }
    Append(item, scratch.data(), z);
}

void DrawList::Append(const RenderItem& item, const Vertex* transformed, float z) {
    const Mesh* mesh = item.mesh;
    const bool open = !runs.empty() && !runs.back().single;
    if (!open || (item.texture != 0 && runs.back().texture != 0 && runs.back().texture != item.texture)) {
        Run run;
        run.texture = item.texture;
        run.firstIndex = static_cast<int>(indices.size());
        runs.push_back(run);
    } else if (item.texture != 0) {
        runs.back().texture = item.texture;
    }
    const auto base = static_cast<uint32_t>(vertices.size());
    for (int v = 0; v < mesh->vertexCount; ++v) {
        vertices.push_back(transformed[v]);
        vertices.back().z = z;
    }
    for (int i = 0; i < mesh->indexCount; ++i) indices.push_back(base + mesh->hostIndices[i]);
    runs.back().indexCount += mesh->indexCount;
}

DrawList::Vertex DrawList::Transform(const RenderItem& item, float x, float y, float u, float v) {
    const Matrix4& m = item.model;
    // model * (x, y, 0, 1) in the order the shader compiler evaluates it: the translation
    // first, then the x and the y columns fused on; the z column meets a constant 0 and drops
    // out. Another order rounds differently at a few edge pixels. The translation z never
    // reaches the shader.
    const float wx = FusedMultiplyAdd(m(0, 1), y, FusedMultiplyAdd(m(0, 0), x, m(0, 3)));
    const float wy = FusedMultiplyAdd(m(1, 1), y, FusedMultiplyAdd(m(1, 0), x, m(1, 3)));
    const float rows = item.frameCounts.x != 0.0f ? item.frameCounts.x : 1.0f;
    const float columns = item.frameCounts.y != 0.0f ? item.frameCounts.y : 1.0f;
    const float su = 1.0f / columns, sv = 1.0f / rows;
    Vertex out{};
    out.x = wx;
    out.y = wy;
    out.u = FusedMultiplyAdd(u, su, item.texOffset.x);
    out.v = FusedMultiplyAdd(v, sv, item.texOffset.y);
    out.r = item.color.x;
    out.g = item.color.y;
    out.b = item.color.z;
    out.a = item.color.w;
    out.alpha = item.alpha;
    out.textured = item.texture != 0 ? 1.0f : 0.0f;
    out.z = 0.0f;
    return out;
}
