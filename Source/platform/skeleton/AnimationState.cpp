/*
 * Plays animations on numbered tracks and writes their blended pose into a skeleton. Setting or
 * queueing an animation makes an entry; Update moves the clocks, starts queued entries and ends
 * finished ones, and Apply poses the skeleton track by track, lower tracks first. Entries of a
 * track are linked two ways: next leads to those waiting, mixingFrom to those being faded out. The
 * two calls depend on each other, since Apply marks an entry as mixed out and the following Update
 * removes it. Listener calls are queued during the work and made by Drain once the tracks are no
 * longer being walked.
 */
#include "Internal.h"

#include <algorithm>
#include <cfloat>

namespace tarn::skel {

using namespace detail;

namespace {

// One object shared by every state, so an entry's animation can be recognised as the empty one by
// comparing pointers; it belongs to no skeleton's data.
const Animation& Empty() {
    static const Animation empty("<empty>", 0);
    return empty;
}

// The pose value behind a property number.
struct PropertyRef {
    float* value = nullptr;  // continuous properties
    float setup = 0;
    bool angle = false;
    Slot* slot = nullptr;    // attachment property
    int slotIndex = -1;
    bool drawOrder = false;
};

// Property numbers run through all bone channels, then all slot channels, then the draw order.
// With 2 bones, number 2 * BoneChannelCount is channel 0 of slot 0. Exactly one of value, slot and
// drawOrder is set in the result, and its pointers lead into the skeleton itself, so writing
// through them changes the pose.
PropertyRef Resolve(Skeleton& skeleton, int property) {
    const SkeletonData& data = skeleton.Data();
    const int boneProperties = static_cast<int>(data.bones.size()) * BoneChannelCount;
    PropertyRef ref;
    if (property < boneProperties) {
        Bone& bone = skeleton.Bones()[static_cast<size_t>(property / BoneChannelCount)];
        const int channel = property % BoneChannelCount;
        ref.value = &BoneChannelRef(bone, channel);
        ref.setup = BoneSetupValue(*bone.data, channel);
        ref.angle = channel == Rotate;
    } else if (property < DrawOrderProperty(data)) {
        const int slotIndex = (property - boneProperties) / SlotChannelCount;
        const int channel = (property - boneProperties) % SlotChannelCount;
        Slot& slot = skeleton.Slots()[static_cast<size_t>(slotIndex)];
        if (channel == AttachmentChannel) {
            ref.slot = &slot;
            ref.slotIndex = slotIndex;
        } else {
            ref.value = &SlotChannelRef(slot, channel);
            ref.setup = SlotSetupValue(*slot.data, channel);
        }
    } else {
        ref.drawOrder = true;
    }
    return ref;
}

bool Keys(const std::vector<uint8_t>& keyed, int property) {
    // The table may be shorter than the property count; a number past its end is simply not keyed.
    return static_cast<size_t>(property) < keyed.size() && keyed[static_cast<size_t>(property)] != 0;
}

// When a looping entry next completes, or a non-looping one ends, in its track time.
float TrackComplete(const TrackEntry& entry) {
    const float duration = entry.animationEnd - entry.animationStart;
    if (duration <= 0) return entry.trackTime;
    // The end of the pass now playing: with a duration of 2 and a track time of 5, floor(2.5) + 1
    // is 3 passes, so 6. Exactly on a boundary it gives the next one.
    if (entry.loop) return duration * (std::floor(entry.trackTime / duration) + 1);
    return duration;
}

}  // namespace

float TrackEntry::AnimationTime() const {
    const float duration = animationEnd - animationStart;
    if (loop) {
        // fmod by zero would give NaN and spoil the pose. Otherwise a range from 1 to 3 at track
        // time 5 gives 1 + fmod(5, 2) = 2.
        if (duration <= 0) return animationStart;
        return animationStart + std::fmod(trackTime, duration);
    }
    // Without a loop the last frame is held for as long as the entry stays on the track.
    return std::min(animationStart + trackTime, animationEnd);
}

// Stays true for a looping entry from the end of its first pass on.
bool TrackEntry::IsComplete() const { return trackTime >= animationEnd - animationStart; }

// No mix duration means a full weight at once, which also avoids dividing by zero.
float TrackEntry::MixWeight() const { return mixDuration > 0 ? std::min(1.0f, mixTime / mixDuration) : 1.0f; }

const Animation* AnimationState::EmptyAnimation() { return &Empty(); }

AnimationState::AnimationState(const AnimationStateData& data) : data(&data) {
    // A state made at load has room for a few mixes and their events, so the first change of
    // animation in play (a cheer, a trick) takes nothing from the heap.
    pool.reserve(kKeptEntries);
    freeEntries.reserve(kKeptEntries);
    toFree.reserve(kKeptEntries);
    chain.reserve(kKeptEntries);
    // The pool owns the entries for the life of the state; the free list, the tracks and the links
    // between entries hold plain pointers to them.
    for (size_t i = 0; i < kKeptEntries; ++i) {
        pool.push_back(std::make_unique<TrackEntry>());
        freeEntries.push_back(pool.back().get());
    }
    queue.reserve(kKeptEvents);
}

// Entries still on a track go with the pool, and no listener hears an End or Dispose for them.
AnimationState::~AnimationState() = default;

// Reuses a disposed entry when there is one, wiped to its defaults first so no link or flag of its
// former use survives. The mix duration is looked up for the pair of animations and is 0 when
// there is nothing to mix from. FLT_MAX as track end keeps the entry until something replaces or
// clears it.
TrackEntry* AnimationState::NewEntry(int track, const Animation* animation, bool loop, const TrackEntry* last) {
    TrackEntry* entry;
    if (!freeEntries.empty()) {
        entry = freeEntries.back();
        freeEntries.pop_back();
        *entry = TrackEntry();
    } else {
        pool.push_back(std::make_unique<TrackEntry>());
        entry = pool.back().get();
    }
    entry->animation = animation;
    entry->trackIndex = track;
    entry->loop = loop;
    entry->trackEnd = FLT_MAX;
    entry->animationEnd = animation->Duration();
    entry->mixDuration = last ? data->GetMix(last->animation, animation) : 0;
    return entry;
}

void AnimationState::Queue(EventType type, TrackEntry* entry, const Event* event) {
    // The event is copied, so the queue does not depend on the scratch list it came from.
    queue.push_back(Queued{type, entry, event ? *event : Event()});
}

// Calls the listeners in the order things were queued, the entry's own before the state's. The
// loop goes by index and checks the size on each turn, so whatever a listener queues is delivered
// in the same run.
void AnimationState::Drain() {
    if (draining) return;  // a listener's own calls are drained by the loop below
    draining = true;
    for (size_t i = 0; i < queue.size(); ++i) {
        const Queued item = queue[i];  // listeners may queue more and move the vector
        TrackEntry& entry = *item.entry;
        const Event* event = item.type == EventType::Event ? &item.event : nullptr;
        if (entry.listener) {
            const TrackListener call = entry.listener;  // the listener may replace itself
            call(*this, entry, item.type, event);
        }
        if (listener) listener(*this, entry, item.type, event);
        // Recycling waits until the queue is empty: a listener may ask for a new entry meanwhile,
        // and must not be given one that is still being reported. After this, pointers the caller
        // kept to the entry may lead to a different animation.
        if (item.type == EventType::Dispose) toFree.push_back(item.entry);
    }
    queue.clear();
    for (TrackEntry* entry : toFree) {
        entry->listener = nullptr;
        freeEntries.push_back(entry);
    }
    toFree.clear();
    draining = false;
}

// Waiting entries never started, so they get a Dispose but no End.
void AnimationState::DisposeNext(TrackEntry* entry) {
    for (TrackEntry* next = entry->next; next; next = next->next) {
        if (next->disposed) continue;
        next->disposed = true;
        Queue(EventType::Dispose, next);
    }
    entry->next = nullptr;
}

void AnimationState::EndEntry(TrackEntry* entry) {
    // An entry can be reached along more than one path; the flag keeps it from entering the free
    // list twice.
    if (entry->disposed) return;
    Queue(EventType::End, entry);
    DisposeNext(entry);
    entry->disposed = true;
    Queue(EventType::Dispose, entry);
}

// Puts the entry on the track and makes the former one its mixingFrom. The former entry keeps its
// own mixingFrom, so changes in quick succession build a chain that ApplyTrack blends from the
// oldest up. Its next link is cut because the caller has already disposed of the queue or is
// promoting that very entry.
void AnimationState::SetCurrent(int track, TrackEntry* entry, bool interrupt) {
    TrackEntry*& slot = tracks[static_cast<size_t>(track)];
    TrackEntry* from = slot;
    slot = entry;
    entry->previous = nullptr;
    if (from) {
        if (interrupt) Queue(EventType::Interrupt, from);
        from->next = nullptr;
        from->mixingTo = entry;
        entry->mixingFrom = from;
        entry->mixTime = 0;
    }
    Queue(EventType::Start, entry);
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    return SetAnimation(track, data->Data().FindAnimation(name), loop);
}

// Replaces what the track plays and drops its queue. Returns null for a null animation, a track
// out of range or an animation that is not part of this state's data. Listeners hear of the change
// at the next Drain, not during this call, unless a Drain is already running.
TrackEntry* AnimationState::SetAnimation(int track, const Animation* animation, bool loop) {
    if (!animation || track < 0 || track >= MaxTracks) return nullptr;
    if (animation != EmptyAnimation()) {
        const auto& owned = data->Data().animations;
        if (std::none_of(owned.begin(), owned.end(), [&](const auto& a) { return a.get() == animation; })) return nullptr;
    }
    if (tracks.size() <= static_cast<size_t>(track)) tracks.resize(static_cast<size_t>(track) + 1, nullptr);
    bool interrupt = true;
    TrackEntry* current = tracks[static_cast<size_t>(track)];
    if (current) {
        if (current->appliedTrackTime < 0) {
            // Never applied, so nothing of it shows: drop it rather than mix from it.
            TrackEntry* from = current->mixingFrom;
            // The new entry mixes from whatever the dropped one was mixing from. That older entry
            // was already interrupted when the dropped one took over, so interrupt turns false to
            // avoid reporting it twice.
            tracks[static_cast<size_t>(track)] = from;
            if (from) from->mixingTo = nullptr;
            current->mixingFrom = nullptr;
            Queue(EventType::Interrupt, current);
            EndEntry(current);
            current = from;
            interrupt = false;
        } else {
            DisposeNext(current);
        }
    }
    TrackEntry* entry = NewEntry(track, animation, loop, current);
    SetCurrent(track, entry, interrupt);
    return entry;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    return AddAnimation(track, data->Data().FindAnimation(name), loop, delay);
}

// Appends to the track's queue, or starts the entry at once when the track is empty; in that case
// Start is queued now even if a delay still holds the entry back.
TrackEntry* AnimationState::AddAnimation(int track, const Animation* animation, bool loop, float delay) {
    if (!animation || track < 0 || track >= MaxTracks || !std::isfinite(delay)) return nullptr;
    if (animation != EmptyAnimation()) {
        const auto& owned = data->Data().animations;
        if (std::none_of(owned.begin(), owned.end(), [&](const auto& a) { return a.get() == animation; })) return nullptr;
    }
    if (tracks.size() <= static_cast<size_t>(track)) tracks.resize(static_cast<size_t>(track) + 1, nullptr);
    TrackEntry* last = tracks[static_cast<size_t>(track)];
    while (last && last->next) last = last->next;
    TrackEntry* entry = NewEntry(track, animation, loop, last);
    if (!last) {
        SetCurrent(track, entry, true);
        entry->delay = std::max(0.0f, delay);
    } else {
        last->next = entry;
        entry->previous = last;
        // A delay of 0 or less counts back from the last entry's completion, so the mix ends just
        // as it completes: completing at 2 with a mix of 0.5 and a delay of 0 gives 1.5. A
        // positive delay is used as it is, in the previous entry's track time.
        if (delay <= 0) delay = std::max(0.0f, TrackComplete(*last) - entry->mixDuration + delay);
        entry->delay = delay;
    }
    return entry;
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    TrackEntry* entry = SetAnimation(track, EmptyAnimation(), false);
    if (entry) {
        entry->mixDuration = std::max(0.0f, mixDuration);
        // The track may be cleared as soon as the fade is over, since the empty animation has
        // nothing further to show.
        entry->trackEnd = entry->mixDuration;
    }
    return entry;
}

TrackEntry* AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    TrackEntry* entry = AddAnimation(track, EmptyAnimation(), false, delay);
    if (entry) {
        entry->mixDuration = std::max(0.0f, mixDuration);
        entry->trackEnd = entry->mixDuration;
        if (delay <= 0 && entry->previous) {
            // AddAnimation worked out the delay with the mix duration from the data; it is done
            // again here with the one asked for. The parameter still holds the caller's value
            // because it was passed by copy.
            entry->delay = std::max(0.0f, TrackComplete(*entry->previous) - entry->mixDuration + delay);
        }
    }
    return entry;
}

void AnimationState::SetEmptyAnimations(float mixDuration) {
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (tracks[i]) SetEmptyAnimation(static_cast<int>(i), mixDuration);
    }
}

// Ends the current entry and all it was mixing from, newest first, and tells listeners before
// returning unless a Drain is already running. The skeleton is not touched and keeps its last
// pose.
void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks.size() || !tracks[static_cast<size_t>(track)]) return;
    TrackEntry* entry = tracks[static_cast<size_t>(track)];
    tracks[static_cast<size_t>(track)] = nullptr;
    while (entry) {
        TrackEntry* from = entry->mixingFrom;
        EndEntry(entry);
        entry = from;
    }
    Drain();
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks.size(); ++i) ClearTrack(static_cast<int>(i));
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks.size()) return nullptr;
    return tracks[static_cast<size_t>(track)];
}

// Looks from the newest entry down for one that Apply marked as fully covered, then ends it and
// everything older, since nothing below a full weight shows.
void AnimationState::DropMixedOut(TrackEntry* current) {
    for (TrackEntry* entry = current; entry->mixingFrom; entry = entry->mixingFrom) {
        if (!entry->mixingFrom->mixedOut) continue;
        TrackEntry* from = entry->mixingFrom;
        entry->mixingFrom = nullptr;
        while (from) {
            TrackEntry* older = from->mixingFrom;
            EndEntry(from);
            from = older;
        }
        return;
    }
}

void AnimationState::Update(float delta) {
    // A NaN or infinite step would stay in every clock it was added to.
    if (!std::isfinite(delta)) return;
    delta *= timeScale;
    for (size_t i = 0; i < tracks.size(); ++i) {
        TrackEntry* current = tracks[i];
        if (!current) continue;
        DropMixedOut(current);
        float step = delta * current->timeScale;
        if (current->delay > 0) {
            current->delay -= step;
            if (current->delay > 0) continue;
            // Only the time left after the delay counts: a delay of 0.3 and a step of 0.5 leave a
            // step of 0.2.
            step = -current->delay;
            current->delay = 0;
        }
        if (TrackEntry* next = current->next) {
            // The queued entry starts once the current one has run past its delay; it gets the
            // time that overran the delay as well as this update's.
            const float over = current->trackTime - next->delay;
            if (over >= 0) {
                next->delay = 0;
                // The overrun is in the current entry's track time, so it is divided by that
                // entry's scale before the next one's is applied. With scales of 1, a track time
                // of 1.05 against a delay of 1 and a delta of 0.02 starts the next entry at 0.07.
                // A stopped entry has no rate to divide by and passes on nothing.
                next->trackTime += (current->timeScale == 0 ? 0 : over / current->timeScale + delta) * next->timeScale;
                current->trackTime += step;
                SetCurrent(static_cast<int>(i), next, true);
                for (TrackEntry* entry = next; entry->mixingFrom; entry = entry->mixingFrom) entry->mixTime += delta;
                continue;
            }
        } else if (current->trackTime >= current->trackEnd && !current->mixingFrom) {
            // An entry that is still mixing from another stays past its track end, so a fade to
            // the empty animation is not cut off before Apply has shown it complete.
            tracks[i] = nullptr;
            EndEntry(current);
            continue;
        }
        for (TrackEntry* entry = current; entry->mixingFrom; entry = entry->mixingFrom) {
            // Entries being faded out go on playing at their own speed, while mixTime follows the
            // state's scaled delta alone; an entry's timeScale does not lengthen its mix.
            entry->mixingFrom->trackTime += delta * entry->mixingFrom->timeScale;
            entry->mixTime += delta;
        }
        current->trackTime += step;
    }
    Drain();
}

void AnimationState::EnsureBuffers(const SkeletonData& skeletonData) {
    const size_t count = static_cast<size_t>(skeletonData.PropertyCount());
    // The buffers are indexed by property number and kept until the property count changes, so
    // later calls to Apply do not allocate them again.
    if (appliedStamp.size() == count) return;
    appliedStamp.assign(count, 0);
    trackStamp.assign(count, 0);
    baseValues.assign(count, 0);
    baseAttachments.assign(skeletonData.slots.size(), nullptr);
    baseDrawOrder.assign(skeletonData.slots.size(), 0);
    trackProperties.reserve(count);  // each property is listed at most once per track
    applyStamp = 0;
    trackApplyStamp = 0;
}

// Returns false when the skeleton was made from other data, whose property numbers would not
// match, and also when no track had anything to play.
bool AnimationState::Apply(Skeleton& skeleton) {
    if (&skeleton.Data() != &data->Data()) return false;
    EnsureBuffers(skeleton.Data());
    // Raising the stamp makes all marks of the former Apply stale without clearing the array. At
    // wraparound old marks could match again, so they are wiped, and 0 remains the value for never
    // touched.
    if (++applyStamp == 0) {
        std::fill(appliedStamp.begin(), appliedStamp.end(), 0);
        applyStamp = 1;
    }
    bool applied = false;
    for (TrackEntry* current : tracks) {
        if (!current || current->delay > 0) continue;
        applied = true;
        ApplyTrack(skeleton, current);
    }
    // After the loop, because a listener may set an animation on a new track and resize the vector
    // being walked.
    Drain();
    return applied;
}

// A track is its current entry over the entries it is still mixing from. Each property starts
// from the pose below the track (the setup pose for the first track to touch it in this apply);
// then, oldest entry first, each entry moves the properties it keys toward its values by its mix
// weight, and moves the properties only older entries key back toward the pose below. Only the
// current entry sets attachments and the draw order.
void AnimationState::ApplyTrack(Skeleton& skeleton, TrackEntry* current) {
    chain.clear();
    for (TrackEntry* entry = current; entry; entry = entry->mixingFrom) chain.push_back(entry);
    std::reverse(chain.begin(), chain.end());
    if (++trackApplyStamp == 0) {
        std::fill(trackStamp.begin(), trackStamp.end(), 0);
        trackApplyStamp = 1;
    }
    trackProperties.clear();
    const MixBase base{baseValues.data(), baseAttachments.data(), baseDrawOrder.data()};
    for (size_t k = 0; k < chain.size(); ++k) {
        TrackEntry* entry = chain[k];
        const bool isCurrent = entry == current;
        const Animation& animation = *entry->animation;
        // The oldest entry has nothing older to mix with and counts in full. With B at mixTime 0.1
        // of 0.4 over A, A has weight 1 and B 0.25; an alpha of 0.5 on B makes that 0.125.
        float weight = k == 0 ? 1 : entry->MixWeight();
        if (isCurrent) weight *= entry->alpha;
        if (k > 0) {
            for (int property : trackProperties) {
                // trackProperties holds only what older entries key at this point, because this
                // entry's own properties are registered further down.
                if (!Keys(animation.keyed, property)) FadeToBase(skeleton, property, weight, isCurrent);
            }
            // Tests the mix alone and not the weight with alpha in it; otherwise a
            // half-transparent entry would never let go of the one before it.
            if (entry->MixWeight() >= 1) chain[k - 1]->mixedOut = true;
        }
        // All of them before any timeline runs, so the base values are saved before this entry
        // changes the pose.
        for (int property : animation.properties) RegisterProperty(skeleton, property);
        const float time = entry->AnimationTime();
        for (const auto& timeline : animation.timelines) timeline->Apply(skeleton, time, weight, &base, isCurrent);
        QueueEntryEvents(entry, isCurrent);
    }
}

// Saves the pose below the track for one property, once per track. The first track to touch the
// property in this Apply puts it back to its setup value; a later track finds what the lower ones
// left and keeps that as its base.
void AnimationState::RegisterProperty(Skeleton& skeleton, int property) {
    const size_t p = static_cast<size_t>(property);
    if (trackStamp[p] == trackApplyStamp) return;
    trackStamp[p] = trackApplyStamp;
    trackProperties.push_back(property);
    PropertyRef ref = Resolve(skeleton, property);
    const bool reset = appliedStamp[p] != applyStamp;
    appliedStamp[p] = applyStamp;
    if (ref.value) {
        if (reset) *ref.value = ref.setup;
        baseValues[p] = *ref.value;
    } else if (ref.slot) {
        if (reset) {
            const std::string& key = ref.slot->data->attachmentName;
            ref.slot->attachment = key.empty() ? nullptr : skeleton.GetAttachment(ref.slotIndex, key);
        }
        baseAttachments[static_cast<size_t>(ref.slotIndex)] = ref.slot->attachment;
    } else {
        std::vector<int>& order = skeleton.DrawOrder();
        if (reset) {
            for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        }
        std::copy(order.begin(), order.end(), baseDrawOrder.begin());
    }
}

void AnimationState::FadeToBase(Skeleton& skeleton, int property, float weight, bool discrete) {
    PropertyRef ref = Resolve(skeleton, property);
    if (ref.value) {
        Blend(*ref.value, baseValues[static_cast<size_t>(property)], weight, ref.angle);
    } else if (!discrete) {
        // Attachments and draw order cannot be moved part of the way, so only the current entry
        // puts them back, and does so whatever its weight.
        return;
    } else if (ref.slot) {
        ref.slot->attachment = baseAttachments[static_cast<size_t>(ref.slotIndex)];
    } else {
        std::copy(baseDrawOrder.begin(), baseDrawOrder.end(), skeleton.DrawOrder().begin());
    }
}

// Queues the entry's events keyed since its last apply, and its completion: events before the
// end, then complete, then events after a loop restart.
void AnimationState::QueueEntryEvents(TrackEntry* entry, bool fireEvents) {
    const float last = entry->appliedTrackTime, now = entry->trackTime;
    entry->appliedTrackTime = now;
    // Nothing is queued when the clock stood still or went back, so applying twice without an
    // Update fires no event twice. A negative last time marks an entry not applied before.
    if (last >= 0 && now <= last) return;
    const Animation& animation = *entry->animation;
    // Entries being faded out fire no keyed events, but their completion is still queued.
    const bool collect = fireEvents && animation.events;
    const float start = entry->animationStart, end = entry->animationEnd;
    const float duration = end - start;
    eventScratch.clear();
    bool complete = false;
    size_t beforeComplete = 0;
    if (entry->loop && duration > 0) {
        const float lastLoop = last < 0 ? 0 : std::floor(last / duration);
        const float nowLoop = std::floor(now / duration);
        const float from = last < 0 ? start : start + std::fmod(last, duration);
        const float to = start + std::fmod(now, duration);
        // With a duration of 1, going from 0.75 to 1.25 changes the pass from 0 to 1: events from
        // 0.75 to 1 are collected, then Complete, then those from 0 to 0.25. One Complete is
        // queued however many passes the step crossed.
        if (nowLoop == lastLoop) {
            if (collect) animation.events->Collect(from, to, last < 0, eventScratch);
        } else {
            if (collect) animation.events->Collect(from, end, last < 0, eventScratch);
            complete = true;
            beforeComplete = eventScratch.size();
            if (collect) animation.events->Collect(start, to, true, eventScratch);
        }
    } else {
        const float from = last < 0 ? start : std::min(start + last, end);
        const float to = std::min(start + now, end);
        if (collect) animation.events->Collect(from, to, last < 0, eventScratch);
        // True on just one apply, the one that reaches the end. With a duration of 0, the first
        // apply completes at once, as the last time is still negative.
        complete = now >= duration && last < duration;
        beforeComplete = eventScratch.size();
    }
    for (size_t i = 0; i < eventScratch.size(); ++i) {
        if (complete && i == beforeComplete) Queue(EventType::Complete, entry);
        Queue(EventType::Event, entry, &eventScratch[i]);
    }
    // The loop places Complete only in front of a later event; with none after it, or no events at
    // all, it is queued here.
    if (complete && beforeComplete == eventScratch.size()) Queue(EventType::Complete, entry);
}

}  // namespace tarn::skel
