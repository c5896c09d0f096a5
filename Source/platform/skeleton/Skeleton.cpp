/*
 * Holds the pose of one skeleton and turns local bone values into world matrices. The constructor
 * links bones and slots to the shared SkeletonData, which must outlive the skeleton, and loads the
 * setup pose. Later bone changes reach the world matrices only when UpdateWorldTransform runs
 * UpdateBone over the active bones. The current skin affects both which attachment a key resolves
 * to and which skin-only bones are active, so changing it recomputes activity.
 */
#include "Internal.h"

#include <algorithm>

namespace tarn::skel {

using detail::DegRad;
using detail::RadDeg;

void Bone::SetToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
    shearX = data->shearX;
    shearY = data->shearY;
}

float Bone::WorldRotationX() const { return std::atan2(c, a) * RadDeg; }
float Bone::WorldScaleX() const { return std::sqrt(a * a + c * c); }
float Bone::WorldScaleY() const { return std::sqrt(b * b + d * d); }

void Bone::LocalToWorld(float localX, float localY, float& outX, float& outY) const {
    outX = a * localX + b * localY + worldX;
    outY = c * localX + d * localY + worldY;
}

namespace {

struct Matrix {
    float a, b, c, d;  // columns (a, c) and (b, d)
};

inline Matrix Multiply(const Matrix& p, const Matrix& l) {
    return {p.a * l.a + p.b * l.c, p.a * l.b + p.b * l.d, p.c * l.a + p.d * l.c, p.c * l.b + p.d * l.d};
}

// Axes rotated to rx and ry degrees with the given lengths.
inline Matrix Axes(float rx, float ry, float sx, float sy) {
    const float x = rx * DegRad, y = ry * DegRad;
    return {std::cos(x) * sx, std::cos(y) * sy, std::sin(x) * sx, std::sin(y) * sy};
}

// The world transform of one bone whose parent (if any) is already done. The skeleton's own scale
// S applies to roots and to every bone that drops part of its parent's transform; parent matrices
// are taken back out of S before anything is read from them.
void UpdateBone(Bone& bone, const Bone* parent, const Skeleton& skeleton) {
    const float sx = skeleton.scaleX, sy = skeleton.scaleY;
    const Matrix local = Axes(bone.rotation + bone.shearX, bone.rotation + 90 + bone.shearY, bone.scaleX, bone.scaleY);
    Matrix world;
    if (!parent) {
        world = {local.a * sx, local.b * sx, local.c * sy, local.d * sy};
        bone.worldX = bone.x * sx + skeleton.x;
        bone.worldY = bone.y * sy + skeleton.y;
    } else {
        const Matrix p = {parent->a, parent->b, parent->c, parent->d};
        // The position goes through the full parent matrix in every mode; inherit affects only the
        // axes.
        bone.worldX = p.a * bone.x + p.b * bone.y + parent->worldX;
        bone.worldY = p.c * bone.x + p.d * bone.y + parent->worldY;
        // A zero scale has no inverse; using 0 keeps infinities out of the modes that read q.
        const float isx = sx != 0 ? 1 / sx : 0, isy = sy != 0 ? 1 / sy : 0;
        const Matrix q = {p.a * isx, p.b * isx, p.c * isy, p.d * isy};  // parent without S
        Matrix own = local;
        switch (bone.data->inherit) {
        case Inherit::Normal:
            own = Multiply(p, local);
            break;
        case Inherit::OnlyTranslation:
            break;
        case Inherit::NoRotationOrReflection: {
            // Keep the parent's scale along its own axes, drop its rotation and any mirroring.
            const float lengthSquared = q.a * q.a + q.c * q.c;
            float angle;
            Matrix kept;
            // When the parent's x axis has nearly collapsed its angle means nothing, so the other
            // branch takes it from the y axis, less 90 degrees.
            if (lengthSquared > 1e-4f) {
                // The absolute value removes mirroring, as the kept y axis is then built a quarter
                // turn on from x. Example: a parent turned 90 degrees with x scale 2 has q = {0,
                // -1, 2, 0}, so det is 2 / 4 = 0.5, angle is 90 and kept is {0, -1, 2, 0}. An
                // unrotated, unscaled child gets turned = {0, 1, -1, 0} and own = {1, 0, 0, 2}:
                // upright, with the parent's stretch now along y.
                const float det = std::fabs(q.a * q.d - q.b * q.c) / lengthSquared;
                angle = std::atan2(q.c, q.a) * RadDeg;
                kept = {q.a, -q.c * det, q.c, q.a * det};
            } else {
                angle = std::atan2(q.d, q.b) * RadDeg - 90;
                kept = {0, q.b, 0, q.d};
            }
            const Matrix turned = Axes(bone.rotation + bone.shearX - angle, bone.rotation + bone.shearY - angle + 90,
                                       bone.scaleX, bone.scaleY);
            own = Multiply(kept, turned);
            break;
        }
        case Inherit::NoScale:
        case Inherit::NoScaleOrReflection: {
            // Follow the direction the parent turns the bone's rotation to, at unit scale; mirror
            // the y axis when the parent mirrors and the mode keeps reflection.
            const float r = bone.rotation * DegRad;
            float za = q.a * std::cos(r) + q.b * std::sin(r);
            float zc = q.c * std::cos(r) + q.d * std::sin(r);
            const float length = std::sqrt(za * za + zc * zc);
            // A direction too short to normalise falls back to the bone's own rotation.
            if (length > 1e-5f) {
                za /= length;
                zc /= length;
            } else {
                za = std::cos(r);
                zc = std::sin(r);
            }
            // A negative determinant means the parent mirrors. With parent x scale -1 and bone
            // rotation 0, za is -1: NoScale gives direction {-1, 0, 0, 1}, still mirrored, while
            // NoScaleOrReflection gives {-1, 0, 0, -1}, a plain half turn.
            const float flip = bone.data->inherit == Inherit::NoScale && q.a * q.d - q.b * q.c < 0 ? -1.0f : 1.0f;
            const Matrix direction = {za, -zc * flip, zc, za * flip};
            own = Multiply(direction, Axes(bone.shearX, 90 + bone.shearY, bone.scaleX, bone.scaleY));
            break;
        }
        }
        // A Normal bone already has S through its parent's matrix; applying it again would turn a
        // scale of 2 into 4.
        world = bone.data->inherit == Inherit::Normal ? own : Matrix{own.a * sx, own.b * sx, own.c * sy, own.d * sy};
    }
    bone.a = world.a;
    bone.b = world.b;
    bone.c = world.c;
    bone.d = world.d;
}

}  // namespace

Skeleton::Skeleton(const SkeletonData& data) : data(&data) {
    bones.resize(data.bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        bones[i].data = &data.bones[i];
        bones[i].parent = data.bones[i].parent;
        bones[i].SetToSetupPose();
    }
    slots.resize(data.slots.size());
    drawOrder.resize(data.slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i].data = &data.slots[i];
        slots[i].bone = data.slots[i].bone;
    }
    // Needs the data pointers set above. Activity then has to precede the world transform, which
    // skips inactive bones.
    SetSlotsToSetupPose();
    UpdateBoneActivity();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    const int index = data->FindBone(name);
    return index < 0 ? nullptr : &bones[static_cast<size_t>(index)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    const int index = data->FindSlot(name);
    return index < 0 ? nullptr : &slots[static_cast<size_t>(index)];
}

void Skeleton::UpdateWorldTransform() {
    // Relies on parents coming before children in the update order, since UpdateBone reads the
    // parent's finished matrix.
    for (int index : data->UpdateOrder()) {
        Bone& bone = bones[static_cast<size_t>(index)];
        if (!bone.active) continue;
        UpdateBone(bone, bone.parent < 0 ? nullptr : &bones[static_cast<size_t>(bone.parent)], *this);
    }
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& bone : bones) bone.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        drawOrder[i] = static_cast<int>(i);
        slot.color = slot.data->color;
        // Resolved through the current skin, so a skin has to be set before this call for its
        // attachments to be found.
        slot.attachment = slot.data->attachmentName.empty() ? nullptr : GetAttachment(static_cast<int>(i), slot.data->attachmentName);
    }
}

bool Skeleton::SetSkin(std::string_view name) {
    // An empty name removes the skin; an unknown one returns false and changes nothing.
    if (name.empty()) {
        SetSkin(static_cast<const Skin*>(nullptr));
        return true;
    }
    const Skin* found = data->FindSkin(name);
    if (!found) return false;
    SetSkin(found);
    return true;
}

// Swaps in only attachments the new skin defines. When replacing a skin, it looks up the key each
// slot shows now, so empty slots stay empty; with no earlier skin it looks up the setup names.
// Null leaves the slots' attachments alone.
void Skeleton::SetSkin(const Skin* newSkin) {
    if (newSkin == skin) return;
    if (newSkin) {
        for (size_t i = 0; i < slots.size(); ++i) {
            Slot& slot = slots[i];
            const int index = static_cast<int>(i);
            if (skin) {
                if (!slot.attachment) continue;
                const Attachment* replacement = newSkin->GetAttachment(index, slot.attachment->key);
                if (replacement) slot.attachment = replacement;
            } else if (!slot.data->attachmentName.empty()) {
                const Attachment* attachment = newSkin->GetAttachment(index, slot.data->attachmentName);
                if (attachment) slot.attachment = attachment;
            }
        }
    }
    // Assigned after the loop, which still tests the old skin, and before the activity update,
    // which reads the new one.
    skin = newSkin;
    UpdateBoneActivity();
}

const Attachment* Skeleton::GetAttachment(int slot, std::string_view key) const {
    if (skin) {
        if (const Attachment* attachment = skin->GetAttachment(slot, key)) return attachment;
    }
    // The current skin has priority; the second test avoids searching the default skin twice.
    if (data->defaultSkin && data->defaultSkin != skin) return data->defaultSkin->GetAttachment(slot, key);
    return nullptr;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view key) {
    const int index = data->FindSlot(slotName);
    if (index < 0) return false;
    Slot& slot = slots[static_cast<size_t>(index)];
    if (key.empty()) {
        slot.attachment = nullptr;
        return true;
    }
    const Attachment* attachment = GetAttachment(index, key);
    if (!attachment) return false;
    slot.attachment = attachment;
    return true;
}

void Skeleton::UpdateBoneActivity() {
    // Going parent first lets inactivity spread down a whole branch in one pass: a child of an
    // inactive bone is switched off even if the skin lists it.
    for (int index : data->UpdateOrder()) {
        Bone& bone = bones[static_cast<size_t>(index)];
        bool active = true;
        if (bone.data->skinRequired) {
            active = skin && std::find(skin->bones.begin(), skin->bones.end(), index) != skin->bones.end();
        }
        if (bone.parent >= 0 && !bones[static_cast<size_t>(bone.parent)].active) active = false;
        bone.active = active;
    }
}

}  // namespace tarn::skel
