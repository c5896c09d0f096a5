/*
 * Poses a skeleton from a single animation, with no mixing, and collects its events in a separate
 * call. Apply first returns the properties the animation keys to their setup values and then runs
 * the timelines at full weight, so leftovers of an earlier pose are gone from those properties
 * before they run. Collecting events takes a time range and does not touch the skeleton.
 */
#include "Internal.h"

namespace tarn::skel {

Animation::Animation(std::string name, float duration) : name(std::move(name)), duration(duration) {}

Animation::~Animation() = default;

void Animation::Apply(Skeleton& skeleton, float time, bool loop) const {
    // A looping time of exactly one duration wraps to 0, so the first frame shows rather than the
    // last.
    if (loop && duration > 0) time = std::fmod(time, duration);
    const SkeletonData& data = skeleton.Data();
    if (keyed.size() != static_cast<size_t>(data.PropertyCount())) return;  // not this skeleton's animation
    // Everything the animation keys starts from the setup pose; what it does not key stays.
    for (int property : properties) {
        // Property numbers run through the channels of each bone, then those of each slot, and end
        // with the draw order. If BoneChannelCount were 5, number 23 would be channel 3 of bone 4.
        const int boneProperties = static_cast<int>(data.bones.size()) * detail::BoneChannelCount;
        if (property < boneProperties) {
            Bone& bone = skeleton.Bones()[static_cast<size_t>(property / detail::BoneChannelCount)];
            const int channel = property % detail::BoneChannelCount;
            detail::BoneChannelRef(bone, channel) = detail::BoneSetupValue(*bone.data, channel);
        } else if (property < detail::DrawOrderProperty(data)) {
            const int slotIndex = (property - boneProperties) / detail::SlotChannelCount;
            const int channel = (property - boneProperties) % detail::SlotChannelCount;
            Slot& slot = skeleton.Slots()[static_cast<size_t>(slotIndex)];
            if (channel == detail::AttachmentChannel) {
                slot.attachment = slot.data->attachmentName.empty() ? nullptr : skeleton.GetAttachment(slotIndex, slot.data->attachmentName);
            } else {
                detail::SlotChannelRef(slot, channel) = detail::SlotSetupValue(*slot.data, channel);
            }
        } else {
            std::vector<int>& order = skeleton.DrawOrder();
            for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        }
    }
    for (const auto& timeline : timelines) timeline->Apply(skeleton, time, 1, nullptr, true);
}

void Animation::CollectEvents(float lastTime, float time, std::vector<Event>& out) const {
    if (events) events->Collect(lastTime, time, false, out);
}

}  // namespace tarn::skel
