/*
 * Answers lookups by exact name with linear scans that return the first match. Bones and slots
 * come back as an index or -1, the other kinds as a pointer that the skeleton keeps owning, or
 * null.
 */
#include "Internal.h"

namespace tarn::skel {

SkeletonData::~SkeletonData() = default;

int SkeletonData::FindBone(std::string_view name) const {
    for (const BoneData& bone : bones) {
        if (bone.name == name) return bone.index;
    }
    return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
    for (const SlotData& slot : slots) {
        if (slot.name == name) return slot.index;
    }
    return -1;
}

const Skin* SkeletonData::FindSkin(std::string_view name) const {
    for (const auto& skin : skins) {
        if (skin->Name() == name) return skin.get();
    }
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& animation : animations) {
        if (animation->Name() == name) return animation.get();
    }
    return nullptr;
}

const EventData* SkeletonData::FindEvent(std::string_view name) const {
    for (const auto& event : events) {
        if (event->name == name) return event.get();
    }
    return nullptr;
}

// The draw order holds the highest property id, so the count is one past it. Finish sizes an
// animation's keyed flags with this.
int SkeletonData::PropertyCount() const { return detail::DrawOrderProperty(*this) + 1; }

}  // namespace tarn::skel
