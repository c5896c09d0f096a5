/*
 * Flattens a posed skeleton into shared vertex and index arrays, with one DrawSlot per drawn slot
 * marking its ranges. Slots are visited in draw order, so the entries come out in the order to
 * paint them. The arrays grow in step: two floats in positions and uvs, and one colour, for each
 * vertex.
 */
#include "Internal.h"

namespace tarn::skel {

// Clearing vectors keeps their capacity, so reusing one list avoids most new allocations.
void DrawList::Clear() {
    positions.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
    slots.clear();
}

namespace {

Color Tint(const Color& skeleton, const Color& slot, const Color& attachment) {
    return {skeleton.r * slot.r * attachment.r, skeleton.g * slot.g * attachment.g, skeleton.b * slot.b * attachment.b,
            skeleton.a * slot.a * attachment.a};
}

}  // namespace

void BuildDrawList(const Skeleton& skeleton, DrawList& list) {
    list.Clear();
    const std::vector<Slot>& slots = skeleton.Slots();
    for (int slotIndex : skeleton.DrawOrder()) {
        const Slot& slot = slots[static_cast<size_t>(slotIndex)];
        const Attachment* attachment = slot.attachment;
        if (!attachment || !skeleton.Bones()[static_cast<size_t>(slot.bone)].active) continue;
        DrawSlot draw;
        draw.slot = slotIndex;
        draw.attachment = attachment;
        draw.blendMode = slot.data->blendMode;
        // colors has one entry per vertex, so its size is the number of vertices so far.
        draw.firstVertex = static_cast<uint32_t>(list.colors.size());
        draw.firstIndex = static_cast<uint32_t>(list.indices.size());
        Color color;
        if (attachment->type == AttachmentType::Region) {
            const auto& region = static_cast<const RegionAttachment&>(*attachment);
            draw.page = region.region ? region.region->page : nullptr;
            draw.vertexCount = 4;
            const size_t at = list.positions.size();
            list.positions.resize(at + 8);
            // The address is taken after the resize, which may move the array.
            region.ComputeWorldVertices(skeleton.Bones()[static_cast<size_t>(slot.bone)], &list.positions[at]);
            list.uvs.insert(list.uvs.end(), region.uvs, region.uvs + 8);
            static const uint32_t quad[6] = {0, 1, 2, 2, 3, 0};
            // Indices count from the start of the whole list: a second quad, starting at vertex 4,
            // adds 4, 5, 6, 6, 7, 4.
            for (uint32_t q : quad) list.indices.push_back(draw.firstVertex + q);
            color = Tint(skeleton.color, slot.color, region.color);
        } else if (attachment->type == AttachmentType::Mesh) {
            const auto& mesh = static_cast<const MeshAttachment&>(*attachment);
            draw.page = mesh.region ? mesh.region->page : nullptr;
            draw.vertexCount = static_cast<uint32_t>(mesh.vertexCount);
            const size_t at = list.positions.size();
            list.positions.resize(at + static_cast<size_t>(mesh.vertexCount) * 2);
            // data() + at stays valid for a mesh with no vertices, where element at would not
            // exist.
            mesh.ComputeWorldVertices(skeleton, slot, list.positions.data() + at);
            list.uvs.insert(list.uvs.end(), mesh.uvs.begin(), mesh.uvs.end());
            for (uint32_t t : mesh.triangles) list.indices.push_back(draw.firstVertex + t);
            color = Tint(skeleton.color, slot.color, mesh.color);
        } else {
            // Nothing has been appended yet, so other attachment types leave no trace in the list.
            continue;
        }
        list.colors.insert(list.colors.end(), draw.vertexCount, color);
        draw.indexCount = static_cast<uint32_t>(list.indices.size()) - draw.firstIndex;
        list.slots.push_back(draw);
    }
}

}  // namespace tarn::skel
