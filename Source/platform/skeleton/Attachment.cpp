/*
 * Fits attachments to their atlas regions and places their vertices in the world. The work has two
 * stages: UpdateRegion and UpdateUVs store corner offsets and page coordinates, and the
 * ComputeWorldVertices methods then apply the current bone transforms to stored geometry. The
 * first stage must run again when the region or the placement fields change, since the second does
 * not look at them.
 */
#include "Internal.h"

namespace tarn::skel {

namespace {

// The page corners in the attachment's corner order: bottom-left, top-left, top-right,
// bottom-right, with v pointing down the page.
void FootprintCorners(const AtlasRegion& region, float (&corners)[8]) {
    const float u = region.u, v = region.v, u2 = region.u2, v2 = region.v2;
    const float page[8] = {u, v2, u, v, u2, v, u2, v2};
    // An image stored turned counter-clockwise by k quarter turns has its corner i at the page's
    // corner i - k: turning moves each corner one place back round the list.
    const int k = region.degrees / 90;
    for (int i = 0; i < 4; ++i) {
        // Adding 4 before the second remainder keeps the index from going negative, as -1 % 4 is
        // -1 in C++. At 90 degrees k is 1, so corner 0 takes page corner 3, which is (u2, v2).
        const int p = ((i - k) % 4 + 4) % 4;
        corners[i * 2] = page[p * 2];
        corners[i * 2 + 1] = page[p * 2 + 1];
    }
}

}  // namespace

void RegionAttachment::UpdateRegion() {
    float packedWidth = width, packedHeight = height;
    float left = 0, bottom = 0;
    if (region && region->originalWidth > 0 && region->originalHeight > 0) {
        // The attachment covers the original image; the packed part sits inside it.
        const float ratioX = width / static_cast<float>(region->originalWidth);
        const float ratioY = height / static_cast<float>(region->originalHeight);
        // Scales packed pixels to attachment units. With width 100 and an original width of 50 the
        // ratio is 2, so an offset of 5 gives left 10 and 40 packed pixels span 80; at scale 1 the
        // part runs from -40 to 40.
        left = static_cast<float>(region->offsetX) * ratioX;
        bottom = static_cast<float>(region->offsetY) * ratioY;
        packedWidth = static_cast<float>(region->width) * ratioX;
        packedHeight = static_cast<float>(region->height) * ratioY;
    }
    const float x1 = (-width / 2 + left) * scaleX;
    const float y1 = (-height / 2 + bottom) * scaleY;
    const float x2 = x1 + packedWidth * scaleX;
    const float y2 = y1 + packedHeight * scaleY;
    const float corners[8] = {x1, y1, x1, y2, x2, y2, x2, y1};
    const float radians = rotation * detail::DegRad;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    for (int i = 0; i < 4; ++i) {
        const float cx = corners[i * 2], cy = corners[i * 2 + 1];
        // Scale is already in the corners, so the order is scale, rotate, then move by x and y.
        offsets[i * 2] = x + cx * cosine - cy * sine;
        offsets[i * 2 + 1] = y + cx * sine + cy * cosine;
    }
    if (region) {
        FootprintCorners(*region, uvs);
    } else {
        // Without a region the whole 0..1 image is used, in the same corner order as the offsets.
        const float whole[8] = {0, 1, 0, 0, 1, 0, 1, 1};
        for (int i = 0; i < 8; ++i) uvs[i] = whole[i];
    }
}

// stride counts floats from one vertex to the next, and only the first two of each step are
// written.
void RegionAttachment::ComputeWorldVertices(const Bone& bone, float* out, int stride) const {
    for (int i = 0; i < 4; ++i) {
        const float ox = offsets[i * 2], oy = offsets[i * 2 + 1];
        out[i * stride] = bone.a * ox + bone.b * oy + bone.worldX;
        out[i * stride + 1] = bone.c * ox + bone.d * oy + bone.worldY;
    }
}

void MeshAttachment::UpdateUVs() {
    uvs.resize(regionUVs.size());
    if (!region || region->originalWidth <= 0 || region->originalHeight <= 0 || !region->page) {
        uvs = regionUVs;
        return;
    }
    // Mesh uvs span the original image; find each point on the packed image, then on the page.
    const AtlasRegion& r = *region;
    const float pageWidth = static_cast<float>(r.page->width), pageHeight = static_cast<float>(r.page->height);
    const float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
    // offsetY is measured from the bottom of the original image but v runs down, so the gap above
    // the packed part is what remains: 100 - 10 - 60 = 30.
    const float top = static_cast<float>(r.originalHeight - r.offsetY - r.height);
    for (size_t i = 0; i + 1 < regionUVs.size(); i += 2) {
        const float qx = regionUVs[i] * static_cast<float>(r.originalWidth) - static_cast<float>(r.offsetX);
        const float qy = regionUVs[i + 1] * static_cast<float>(r.originalHeight) - top;
        float px = qx, py = qy;
        // Here w and h are the upright sizes. At 90 degrees with w 30 and h 10, the bottom-left
        // point (0, 10) goes to (10, 30), the lower right of the footprint, matching
        // FootprintCorners.
        switch (r.degrees) {
        case 90: px = qy; py = w - qx; break;
        case 180: px = w - qx; py = h - qy; break;
        case 270: px = h - qy; py = qx; break;
        default: break;
        }
        uvs[i] = (static_cast<float>(r.x) + px) / pageWidth;
        uvs[i + 1] = (static_cast<float>(r.y) + py) / pageHeight;
    }
}

void MeshAttachment::ComputeWorldVertices(const Skeleton& skeleton, const Slot& slot, float* out, int stride) const {
    // An unweighted mesh stores x, y pairs and follows the slot's bone alone.
    if (bones.empty()) {
        const Bone& bone = skeleton.Bones()[static_cast<size_t>(slot.bone)];
        for (int i = 0; i < vertexCount; ++i) {
            const float vx = vertices[static_cast<size_t>(i) * 2], vy = vertices[static_cast<size_t>(i) * 2 + 1];
            out[i * stride] = bone.a * vx + bone.b * vy + bone.worldX;
            out[i * stride + 1] = bone.c * vx + bone.d * vy + bone.worldY;
        }
        return;
    }
    const std::vector<Bone>& skeletonBones = skeleton.Bones();
    // Both cursors run on across vertices. bones holds a count and then that many bone indices per
    // vertex, and vertices holds x, y, weight for each. With bones {2, 4, 7, 1, 4}, the first
    // vertex blends bones 4 and 7 and the second follows bone 4. Weights are used as stored,
    // without being normalised.
    size_t b = 0, v = 0;
    for (int i = 0; i < vertexCount; ++i) {
        const int count = bones[b++];
        float wx = 0, wy = 0;
        for (int j = 0; j < count; ++j, v += 3) {
            const Bone& bone = skeletonBones[static_cast<size_t>(bones[b++])];
            const float vx = vertices[v], vy = vertices[v + 1], weight = vertices[v + 2];
            wx += (bone.a * vx + bone.b * vy + bone.worldX) * weight;
            wy += (bone.c * vx + bone.d * vy + bone.worldY) * weight;
        }
        out[i * stride] = wx;
        out[i * stride + 1] = wy;
    }
}

}  // namespace tarn::skel
