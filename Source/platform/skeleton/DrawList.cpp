/*
 * Flattens a posed skeleton into shared vertex and index arrays plus a list of draw entries, in
 * draw order. BuildDrawList walks the draw order twice: the first pass totals vertices and
 * indices, the second fills the arrays through running offsets. Positions come from the bones'
 * world matrices, so Skeleton::UpdateWorldTransform has to run after the last pose change and
 * before this. Draw entries point at attachments instead of copying them.
 */
#include "Internal.h"

#include <algorithm>

namespace tarn::skel {

// Clearing a vector drops its elements but keeps its capacity, so the list can be refilled without
// allocating.
void DrawList::Clear() {
    positions.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
    slots.clear();
}

namespace {

// Multiplies channel by channel without clamping: alphas of 0.5, 0.5 and 1 give 0.25.
Color Tint(const Color& skeleton, const Color& slot, const Color& attachment) {
    return {skeleton.r * slot.r * attachment.r, skeleton.g * slot.g * attachment.g, skeleton.b * slot.b * attachment.b,
            skeleton.a * slot.a * attachment.a};
}

}  // namespace

void BuildDrawList(const Skeleton& skeleton, DrawList& list) {
    // Sized once from the attachments shown, then written in place: the lists keep their storage
    // from frame to frame, so a pose that draws the same slots allocates and shifts nothing.
    const std::vector<Slot>& slots = skeleton.Slots();
    const std::vector<Bone>& bones = skeleton.Bones();
    size_t drawn = 0, vertexCount = 0, indexCount = 0;
    for (int slotIndex : skeleton.DrawOrder()) {
        const Slot& slot = slots[static_cast<size_t>(slotIndex)];
        const Attachment* attachment = slot.attachment;
        // Inactive bones are skipped by UpdateWorldTransform, so their matrices may be stale. The
        // second loop has to skip exactly the same slots, or its writes would no longer match the
        // sizes counted here.
        if (!attachment || !bones[static_cast<size_t>(slot.bone)].active) continue;
        if (attachment->type == AttachmentType::Region) {
            vertexCount += 4;
            indexCount += 6;
        } else if (attachment->type == AttachmentType::Mesh) {
            const auto& mesh = static_cast<const MeshAttachment&>(*attachment);
            vertexCount += static_cast<size_t>(mesh.vertexCount);
            indexCount += mesh.triangles.size();
        } else {
            continue;
        }
        ++drawn;
    }
    list.positions.resize(vertexCount * 2);
    list.uvs.resize(vertexCount * 2);
    list.colors.resize(vertexCount);
    list.indices.resize(indexCount);
    list.slots.resize(drawn);
    // Taken only after the resizes, which may move the storage.
    float* positions = list.positions.data();
    float* uvs = list.uvs.data();
    Color* colors = list.colors.data();
    uint32_t* indices = list.indices.data();
    DrawSlot* out = list.slots.data();
    // After a region and then a mesh with 5 vertices and 9 indices, these go from 0, 0 to 4, 6 and
    // then to 9, 15.
    uint32_t firstVertex = 0, firstIndex = 0;
    for (int slotIndex : skeleton.DrawOrder()) {
        const Slot& slot = slots[static_cast<size_t>(slotIndex)];
        const Attachment* attachment = slot.attachment;
        if (!attachment || !bones[static_cast<size_t>(slot.bone)].active) continue;
        DrawSlot draw;
        draw.slot = slotIndex;
        draw.attachment = attachment;
        draw.blendMode = slot.data->blendMode;
        draw.firstVertex = firstVertex;
        draw.firstIndex = firstIndex;
        Color color;
        if (attachment->type == AttachmentType::Region) {
            const auto& region = static_cast<const RegionAttachment&>(*attachment);
            draw.page = region.region ? region.region->page : nullptr;
            draw.vertexCount = 4;
            draw.indexCount = 6;
            region.ComputeWorldVertices(bones[static_cast<size_t>(slot.bone)], positions + size_t{firstVertex} * 2);
            std::copy(region.uvs, region.uvs + 8, uvs + size_t{firstVertex} * 2);
            static const uint32_t quad[6] = {0, 1, 2, 2, 3, 0};
            // Indices are absolute in the shared vertex array: with firstVertex 4 the quad becomes
            // 4, 5, 6, 6, 7, 4.
            for (int q = 0; q < 6; ++q) indices[firstIndex + static_cast<uint32_t>(q)] = firstVertex + quad[q];
            color = Tint(skeleton.color, slot.color, region.color);
        } else if (attachment->type == AttachmentType::Mesh) {
            const auto& mesh = static_cast<const MeshAttachment&>(*attachment);
            draw.page = mesh.region ? mesh.region->page : nullptr;
            draw.vertexCount = static_cast<uint32_t>(mesh.vertexCount);
            draw.indexCount = static_cast<uint32_t>(mesh.triangles.size());
            mesh.ComputeWorldVertices(skeleton, slot, positions + size_t{firstVertex} * 2);
            // Bounded by the mesh's own uv count and by its share of the array, so neither is
            // overrun.
            std::copy_n(mesh.uvs.begin(), std::min(mesh.uvs.size(), size_t{draw.vertexCount} * 2), uvs + size_t{firstVertex} * 2);
            uint32_t* at = indices + firstIndex;
            for (uint32_t t : mesh.triangles) *at++ = firstVertex + t;
            color = Tint(skeleton.color, slot.color, mesh.color);
        } else {
            continue;
        }
        std::fill(colors + firstVertex, colors + firstVertex + draw.vertexCount, color);
        firstVertex += draw.vertexCount;
        firstIndex += draw.indexCount;
        *out++ = draw;
    }
}

}  // namespace tarn::skel
