/*
 * Keeps attachments in one flat entries list, with bySlot holding indices into it, so a lookup by
 * slot and key scans only that slot's indices. SetAttachment keeps both in step.
 */
#include "skeleton/Skeleton.h"

namespace tarn::skel {

const Attachment* Skin::GetAttachment(int slot, std::string_view key) const {
    if (slot < 0 || static_cast<size_t>(slot) >= bySlot.size()) return nullptr;
    for (uint32_t index : bySlot[static_cast<size_t>(slot)]) {
        const Attachment* attachment = entries[index].attachment.get();
        if (attachment->key == key) return attachment;
    }
    return nullptr;
}

Attachment* Skin::GetAttachment(int slot, std::string_view key) {
    return const_cast<Attachment*>(static_cast<const Skin*>(this)->GetAttachment(slot, key));
}

void Skin::SetAttachment(int slot, std::unique_ptr<Attachment> attachment) {
    if (slot < 0 || !attachment) return;
    if (static_cast<size_t>(slot) >= bySlot.size()) bySlot.resize(static_cast<size_t>(slot) + 1);
    for (uint32_t index : bySlot[static_cast<size_t>(slot)]) {
        if (entries[index].attachment->key == attachment->key) {
            // Replacing in place keeps the stored index valid but destroys the old attachment, so
            // pointers GetAttachment returned for it must not be used afterwards.
            entries[index].attachment = std::move(attachment);
            return;
        }
    }
    // The size is read before the push, so it equals the new entry's index.
    bySlot[static_cast<size_t>(slot)].push_back(static_cast<uint32_t>(entries.size()));
    entries.push_back(Entry{slot, std::move(attachment)});
}

}  // namespace tarn::skel
