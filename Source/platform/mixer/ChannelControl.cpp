// The operations of channels and channel groups.
#include <algorithm>
#include <cmath>

#include "SystemImpl.h"

namespace tarn::mix {

using detail::Command;
using detail::CommandType;
using detail::GroupImpl;
using detail::SystemImpl;

// Lets the free functions below ask which kind of handle they hold. The answer decides which of
// the two downcasts is valid.
struct ControlAccess {
    static bool IsGroup(const ChannelControl* control) { return control->isGroup_; }
};

namespace {

// What Resolve learns about a handle. When result is OK, system, shadow and mix are set, together
// with either group or slot, not both. On failure the pointers stay null, so result has to be
// tested first.
struct Target {
    Result result = OK;
    SystemImpl* system = nullptr;
    detail::ControlShadow* shadow = nullptr;
    detail::MixControl* mix = nullptr;
    GroupImpl* group = nullptr;  // set for groups
    int slot = -1;               // set for channels
    // A channel's generation; it stays 0 for groups, which are checked by their released flag
    // instead.
    uint32_t gen = 0;
};

// An unchecked downcast, valid only when IsGroup has answered false. AsGroup is its counterpart
// for true.
detail::ChannelImpl* AsChannel(ChannelControl* control) {
    return static_cast<detail::ChannelImpl*>(static_cast<Channel*>(control));
}

GroupImpl* AsGroup(ChannelControl* control) { return static_cast<GroupImpl*>(static_cast<ChannelGroup*>(control)); }

// Turns a public handle into the main-side shadow and the mixer-side control that the operations
// work on. Groups are refused once released; channels are refused once their slot has another
// generation or no longer plays.
Target Resolve(ChannelControl* control) {
    Target target;
    if (ControlAccess::IsGroup(control)) {
        GroupImpl* group = AsGroup(control);
        // The flag is read from the group object itself, so a released group must stay allocated
        // for as long as handles to it may be used.
        if (group->released) {
            target.result = ERR_INVALID_HANDLE;
            return target;
        }
        target.system = group->system;
        target.shadow = &group->shadow;
        target.mix = group->mix;
        target.group = group;
        return target;
    }
    detail::ChannelImpl* channel = AsChannel(control);
    SystemImpl* system = channel->system;
    // The order matters: the slot index is compared with the table size before it is used to
    // index. The generation ties the handle to one use of the slot, so a handle with slot 3 and
    // gen 7 is refused once slot 3 carries gen 8.
    if (!system->initialized || channel->slot >= static_cast<int>(system->slots.size()) ||
        system->slots[static_cast<size_t>(channel->slot)].gen != channel->gen || !system->Playing(channel->slot)) {
        target.result = ERR_INVALID_HANDLE;
        return target;
    }
    target.system = system;
    target.shadow = &system->slots[static_cast<size_t>(channel->slot)].shadow;
    target.mix = &system->VoiceAt(channel->slot);
    target.slot = channel->slot;
    target.gen = channel->gen;
    return target;
}

// Fills in the address part of a command. The payload fields keep their defaults, so each caller
// sets those its command type reads.
Command CommandFor(const Target& target, CommandType type) {
    Command command;
    command.type = type;
    command.control = target.mix;
    command.gen = target.gen;
    return command;
}

// Runs `body` on the resolved control, or answers why the handle cannot be used. Templates,
// not std::function, so no call allocates.
template <typename Body>
Result WithTarget(ChannelControl* control, Body&& body) {
    const Target target = Resolve(control);
    return target.result != OK ? target.result : body(target);
}

// For getters: a missing out pointer is refused before the handle is looked at.
template <typename T, typename Body>
Result Answer(ChannelControl* control, T* out, Body&& body) {
    if (out == nullptr) {
        return ERR_INVALID_PARAM;
    }
    return WithTarget(control, body);
}

// The same, but `*out` holds `cleared` even when the handle turns out to be gone.
template <typename T, typename Body>
Result AnswerCleared(ChannelControl* control, T* out, T cleared, Body&& body) {
    if (out == nullptr) {
        return ERR_INVALID_PARAM;
    }
    *out = cleared;
    // A body that fails without writing leaves the cleared value in place as well, as getDSP does
    // for an index out of range.
    return WithTarget(control, body);
}

// Common path of the volume, pitch and pan setters. The shadow is written on the calling side and
// the command carries the same value to the mixer, so a getter sees the new value before the mixer
// has applied it.
Result SendValue(ChannelControl* control, CommandType type, float value, float detail::ControlShadow::*field) {
    return WithTarget(control, [&](const Target& target) {
        // Tested before the shadow is touched, so a refused NaN or infinity leaves the old value
        // on both sides. A dead handle is reported first, since the body runs only after Resolve.
        if (!std::isfinite(value)) {
            return ERR_INVALID_FLOAT;
        }
        target.shadow->*field = value;
        Command command = CommandFor(target, type);
        command.value[0] = value;
        target.system->Send(command);
        return OK;
    });
}

// Answers from the shadow, so it reports the last value set and not where a ramp in the mixer
// currently stands.
template <typename T>
Result Read(ChannelControl* control, T* out, T detail::ControlShadow::*field) {
    return Answer(control, out, [&](const Target& target) {
        *out = target.shadow->*field;
        return OK;
    });
}

// Whether the group, or any group below it, holds a playing channel.
bool AnyPlaying(SystemImpl* system, const GroupImpl* group, bool directOnly, int* count) {
    // Walks the whole slot table. A null count asks only for the yes or no answer; otherwise count
    // is added to and never reset, so the caller must start it at zero.
    bool any = false;
    for (int i = 0; i < static_cast<int>(system->slots.size()); ++i) {
        const detail::Slot& slot = system->slots[static_cast<size_t>(i)];
        if (!slot.busy || slot.group == nullptr) {
            continue;
        }
        // With directOnly a channel counts only if it is attached to this very group. Otherwise
        // Contains also accepts channels of nested groups.
        const bool inside = directOnly ? slot.group == group : group->Contains(slot.group);
        if (inside && system->Playing(i)) {
            any = true;
            if (count != nullptr) {
                ++*count;
            }
        }
    }
    return any;
}

}  // namespace

// Only finiteness is checked here. Unlike setPan, the value is not clamped.
Result ChannelControl::setVolume(float volume) {
    return SendValue(this, CommandType::SetVolume, volume, &detail::ControlShadow::volume);
}

Result ChannelControl::getVolume(float* volume) { return Read(this, volume, &detail::ControlShadow::volume); }

Result ChannelControl::setPitch(float pitch) {
    return SendValue(this, CommandType::SetPitch, pitch, &detail::ControlShadow::pitch);
}

Result ChannelControl::getPitch(float* pitch) { return Read(this, pitch, &detail::ControlShadow::pitch); }

Result ChannelControl::setPan(float pan) {
    // Infinity must skip the clamp, which would turn it into a valid -1 or 1. Passed on unchanged
    // it gets ERR_INVALID_FLOAT from SendValue, while a finite 1.5 becomes 1.0.
    return SendValue(this, CommandType::SetPan, std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : pan,
                     &detail::ControlShadow::pan);
}

Result ChannelControl::getPan(float* pan) { return Read(this, pan, &detail::ControlShadow::pan); }

Result ChannelControl::setPaused(bool paused) {
    return WithTarget(this, [&](const Target& target) {
        target.shadow->paused = paused;
        Command command = CommandFor(target, CommandType::SetPaused);
        command.flag = paused;
        target.system->Send(command);
        return OK;
    });
}

Result ChannelControl::getPaused(bool* paused) { return Read(this, paused, &detail::ControlShadow::paused); }

Result ChannelControl::isPlaying(bool* playing) {
    if (playing == nullptr) {
        return ERR_INVALID_PARAM;
    }
    *playing = false;
    // Resolve is called directly because a dead handle is not an error for a channel. A channel
    // that resolves is known to be playing, since Resolve has tested that; a group needs the scan,
    // nested groups included.
    Target target = Resolve(this);
    if (target.result != OK) {
        // A channel that has ended simply is not playing any more.
        return ControlAccess::IsGroup(this) ? target.result : OK;
    }
    *playing = target.group == nullptr || AnyPlaying(target.system, target.group, false, nullptr);
    return OK;
}

Result ChannelControl::stop() {
    return WithTarget(this, [](const Target& target) {
        SystemImpl* system = target.system;
        if (target.group == nullptr) {
            system->StopSlot(target.slot, false);
            return OK;
        }
        // Marks the channels of the group and its nested groups as stopped on the main side. The
        // null test has to come before Contains, and slots already marked are left alone.
        for (int i = 0; i < static_cast<int>(system->slots.size()); ++i) {
            const detail::Slot& slot = system->slots[static_cast<size_t>(i)];
            if (slot.busy && !slot.stopped && slot.group != nullptr && target.group->Contains(slot.group)) {
                system->slots[static_cast<size_t>(i)].stopped = true;
            }
        }
        // One command addressed to the group's own control stands for the whole subtree; the loop
        // above sends nothing per channel.
        system->Send(CommandFor(target, CommandType::Stop));
        return OK;
    });
}

// Puts a unit into this control's chain. Every check comes before the first change, so a refused
// call leaves the chain and the unit's owner fields as they were.
Result ChannelControl::addDSP(int index, Dsp* dsp) {
    return WithTarget(this, [&](const Target& target) {
        if (dsp == nullptr) {
            return ERR_INVALID_PARAM;
        }
        auto* unit = static_cast<detail::DspImpl*>(dsp);
        if (unit->system != target.system) {
            return ERR_INVALID_PARAM;
        }
        if (unit->released) {
            return ERR_INVALID_HANDLE;
        }
        // Has to run before the in-use test below, or a unit last used on an ended channel would
        // still look owned.
        if (unit->ownerSlot >= 0) {
            target.system->Finished(unit->ownerSlot);  // lets go of it if that channel has ended
        }
        if (unit->ownerGroup != nullptr || unit->ownerSlot >= 0) {
            return ERR_DSP_INUSE;
        }
        auto& chain = target.shadow->chain;
        const int count = static_cast<int>(chain.size());
        int position = index;
        // Reduces the special indices to a plain position. In a chain of 3 units, DSP_TAIL and -2
        // both give 3, index 1 puts the unit ahead of the present second one, and index 4 is
        // refused.
        if (index == DSP_HEAD) {
            position = 0;
        } else if (index == DSP_TAIL || index == -2) {
            position = count;
        } else if (index < 0 || index > count) {
            return ERR_INVALID_PARAM;
        }
        chain.insert(chain.begin() + position, unit);
        // Only one of these names an owner; the other gets the target's default, null or -1. The
        // in-use test above and removeDSP rely on that.
        unit->ownerGroup = target.group;
        unit->ownerSlot = target.slot;
        unit->active = true;
        Command command = CommandFor(target, CommandType::ChainInsert);
        // The node is passed as a bare pointer and stays owned by the unit, so it must live until
        // the mixer is done with it. The index sent is the resolved position, which keeps the
        // mixer's chain in the same order as the shadow.
        command.node = unit->node.get();
        command.index = position;
        target.system->Send(command);
        return OK;
    });
}

Result ChannelControl::removeDSP(Dsp* dsp) {
    return WithTarget(this, [&](const Target& target) {
        if (dsp == nullptr) {
            return ERR_INVALID_PARAM;
        }
        auto& chain = target.shadow->chain;
        auto* unit = static_cast<detail::DspImpl*>(dsp);
        // Membership is decided by this control's own shadow chain. DetachDsp then does the
        // removal, so the chain is not edited here.
        if (std::find(chain.begin(), chain.end(), unit) != chain.end()) {
            target.system->DetachDsp(unit);
            return OK;
        }
        // The unit is not in this chain. If its recorded channel has ended, settling that first
        // makes it count as free, which gives OK; a unit still owned by another control gives
        // ERR_DSP_NOTFOUND.
        if (unit->ownerSlot >= 0) {
            target.system->Finished(unit->ownerSlot);
        }
        // Not in any chain (already disconnected, or its channel ended): nothing to take out.
        return unit->ownerGroup == nullptr && unit->ownerSlot < 0 ? OK : ERR_DSP_NOTFOUND;
    });
}

Result ChannelControl::getNumDSPs(int* count) {
    return Answer(this, count, [&](const Target& target) {
        *count = static_cast<int>(target.shadow->chain.size());
        return OK;
    });
}

Result ChannelControl::getDSP(int index, Dsp** dsp) {
    return AnswerCleared(this, dsp, static_cast<Dsp*>(nullptr), [&](const Target& target) {
        const auto& chain = target.shadow->chain;
        if (index == DSP_HEAD) {
            index = 0;
        } else if (index == DSP_TAIL) {
            index = static_cast<int>(chain.size()) - 1;
        }
        // Also covers the empty chain, where DSP_TAIL has become -1 and DSP_HEAD 0; both are
        // refused and the caller is left with null.
        if (index < 0 || index >= static_cast<int>(chain.size())) {
            return ERR_INVALID_PARAM;
        }
        *dsp = chain[static_cast<size_t>(index)];
        return OK;
    });
}

Result ChannelControl::getDSPClock(unsigned long long* dspClock, unsigned long long* parentClock) {
    return WithTarget(this, [&](const Target& target) {
        // Read once, so both answers are the same even if the clock moves on meanwhile. Either
        // pointer may be null.
        const unsigned long long now = target.system->engine->Clock();
        if (dspClock != nullptr) {
            *dspClock = now;
        }
        if (parentClock != nullptr) {
            *parentClock = now;
        }
        return OK;
    });
}

// The two clocks and the flag travel in one command, so the mixer never sees a new start with an
// old end. The shadow copy serves getDelay.
Result ChannelControl::setDelay(unsigned long long startClock, unsigned long long endClock, bool stopChannels) {
    return WithTarget(this, [&](const Target& target) {
        target.shadow->delayStart = startClock;
        target.shadow->delayEnd = endClock;
        target.shadow->delayStops = stopChannels;
        Command command = CommandFor(target, CommandType::SetDelay);
        command.start = startClock;
        command.end = endClock;
        command.flag = stopChannels;
        target.system->Send(command);
        return OK;
    });
}

// Each out pointer is optional; a null one is skipped and does not make the call fail.
Result ChannelControl::getDelay(unsigned long long* startClock, unsigned long long* endClock, bool* stopChannels) {
    return WithTarget(this, [&](const Target& target) {
        if (startClock != nullptr) *startClock = target.shadow->delayStart;
        if (endClock != nullptr) *endClock = target.shadow->delayEnd;
        if (stopChannels != nullptr) *stopChannels = target.shadow->delayStops;
        return OK;
    });
}

// Does not go through Resolve, so it still answers for a channel that has ended or a group that
// was released.
Result ChannelControl::getSystemObject(System** system) {
    if (system == nullptr) {
        return ERR_INVALID_PARAM;
    }
    *system = ControlAccess::IsGroup(this) ? static_cast<System*>(AsGroup(this)->system)
                                           : static_cast<System*>(AsChannel(this)->system);
    return OK;
}

// Channel.

namespace {
// Shared by setMode and setLoopCount; a null argument means keep the present value. VoiceLoop
// carries both settings, so the unchanged one is sent again from the slot.
Result SendLoop(Channel* channel, const unsigned* mode, const int* loopCount) {
    return WithTarget(channel, [&](const Target& target) {
        detail::Slot& slot = target.system->slots[static_cast<size_t>(target.slot)];
        if (mode != nullptr) {
            // Only the loop choice is kept from the mode bits. A mode with neither loop flag
            // counts as MODE_LOOP_OFF.
            slot.mode = (*mode & MODE_LOOP_NORMAL) != 0 ? MODE_LOOP_NORMAL : MODE_LOOP_OFF;
        }
        if (loopCount != nullptr) {
            slot.loopCount = *loopCount;
        }
        Command command = CommandFor(target, CommandType::VoiceLoop);
        command.voice = static_cast<detail::Voice*>(target.mix);
        command.mode = slot.mode;
        command.loopCount = slot.loopCount;
        target.system->Send(command);
        return OK;
    });
}

// For channel targets only: a group's slot is -1, which is no valid index.
const detail::Slot& SlotOf(const Target& target) { return target.system->slots[static_cast<size_t>(target.slot)]; }
}  // namespace

Result Channel::setMode(unsigned mode) {
    // Contradictory flags are refused before the handle is looked at, so even a dead channel gets
    // ERR_INVALID_PARAM here.
    if ((mode & MODE_LOOP_OFF) != 0 && (mode & MODE_LOOP_NORMAL) != 0) {
        return ERR_INVALID_PARAM;
    }
    return SendLoop(this, &mode, nullptr);
}

Result Channel::getMode(unsigned* mode) {
    return Answer(this, mode, [&](const Target& target) {
        *mode = SlotOf(target).mode;
        return OK;
    });
}

Result Channel::setLoopCount(int count) {
    if (count < -1) {
        return ERR_INVALID_PARAM;
    }
    return SendLoop(this, nullptr, &count);
}

Result Channel::getLoopCount(int* count) {
    return Answer(this, count, [&](const Target& target) {
        *count = SlotOf(target).loopCount;
        return OK;
    });
}

Result Channel::getPosition(unsigned* position, unsigned timeUnit) {
    return AnswerCleared(this, position, 0u, [&](const Target& target) {
        const detail::SoundImpl* sound = SlotOf(target).sound;
        // A running count of frames at kRate, published by the mixer, that keeps growing across
        // loops. Relaxed order is enough because no other data is read on the strength of it.
        int64_t frames = static_cast<detail::Voice*>(target.mix)->publishedPosition.load(std::memory_order_relaxed);
        if (sound->sample) {
            // Folds the count back into one pass: 100000 frames played of a 48000 frame sample
            // give position 4000.
            frames %= sound->sample->frames;
        } else if (sound->playback) {
            const int64_t pass = sound->playback->PassEnd(1);
            if (pass > 0) {
                // Passes of a stream may differ in length, so the quotient is only a first guess
                // that the two loops correct. With passes ending at 1000 and 1999, frame 1999
                // first gives k = 1, then moves to 2, and the position is 0.
                int64_t k = frames / pass;
                while (k > 0 && sound->playback->PassEnd(k) > frames) --k;
                while (sound->playback->PassEnd(k + 1) <= frames) ++k;
                frames -= sound->playback->PassEnd(k);
            }
        }
        // Converts to the file's own rate, multiplying first to keep precision: 48000 frames of a
        // 44100 Hz file become 44100. Milliseconds are taken from the unconverted count, and bytes
        // count 4 per channel and frame.
        const int64_t source = frames * sound->sourceRate / detail::kRate;
        switch (timeUnit) {
        case TIMEUNIT_MS: *position = static_cast<unsigned>(frames * 1000 / detail::kRate); return OK;
        case TIMEUNIT_PCM: *position = static_cast<unsigned>(source); return OK;
        case TIMEUNIT_PCMBYTES: *position = static_cast<unsigned>(source * sound->fileChannels * 4); return OK;
        default: return ERR_INVALID_PARAM;
        }
    });
}

Result Channel::getCurrentSound(Sound** sound) {
    return AnswerCleared(this, sound, static_cast<Sound*>(nullptr), [&](const Target& target) {
        *sound = SlotOf(target).sound;
        return OK;
    });
}

Result Channel::getChannelGroup(ChannelGroup** group) {
    return AnswerCleared(this, group, static_cast<ChannelGroup*>(nullptr), [&](const Target& target) {
        *group = SlotOf(target).group;
        return OK;
    });
}

// ChannelGroup.

Result ChannelGroup::addGroup(ChannelGroup* child, bool propagateDspClock) {
    (void)propagateDspClock;  // every clock here is the output clock
    return WithTarget(this, [&](const Target& target) {
        if (child == nullptr) {
            return ERR_INVALID_PARAM;
        }
        auto* c = static_cast<GroupImpl*>(child);
        if (c->system != target.system) {
            return ERR_INVALID_PARAM;
        }
        if (c->released) {
            return ERR_INVALID_HANDLE;
        }
        // If A holds B, adding A to B is refused because A contains the target. The master group
        // can never become a child.
        if (c->master || c->Contains(target.group)) {
            return ERR_DSP_CONNECTION;  // would make a cycle
        }
        // Leaves the old parent first, so a group is listed under one parent at a time. Adding it
        // again to the same parent moves it to the end of the list.
        if (c->parent != nullptr) {
            auto& siblings = c->parent->children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), c), siblings.end());
        }
        c->parent = target.group;
        target.group->children.push_back(c);
        // In this command control is the new parent and group is the child being attached.
        Command command = CommandFor(target, CommandType::GroupAttach);
        command.group = c->mix;
        target.system->Send(command);
        return OK;
    });
}

Result ChannelGroup::getNumGroups(int* count) {
    return Answer(this, count, [&](const Target& target) {
        *count = static_cast<int>(target.group->children.size());
        return OK;
    });
}

Result ChannelGroup::getGroup(int index, ChannelGroup** group) {
    return AnswerCleared(this, group, static_cast<ChannelGroup*>(nullptr), [&](const Target& target) {
        if (index < 0 || index >= static_cast<int>(target.group->children.size())) {
            return ERR_INVALID_PARAM;
        }
        *group = target.group->children[static_cast<size_t>(index)];
        return OK;
    });
}

// A group without a parent answers OK with null, so null alone does not mean failure.
Result ChannelGroup::getParentGroup(ChannelGroup** group) {
    return AnswerCleared(this, group, static_cast<ChannelGroup*>(nullptr), [&](const Target& target) {
        *group = target.group->parent;
        return OK;
    });
}

// Counts directly attached channels only: 2 of its own and 3 in a child group give 2, although
// isPlaying looks at all 5. The clearing to 0 is needed because AnyPlaying adds to the count.
Result ChannelGroup::getNumChannels(int* count) {
    return AnswerCleared(this, count, 0, [&](const Target& target) {
        AnyPlaying(target.system, target.group, true, count);
        return OK;
    });
}

Result ChannelGroup::setSidechainSend(int key) {
    return WithTarget(this, [&](const Target& target) {
        // Valid keys run from 0 to SIDECHAIN_KEYS - 1. The extra value -1 is also what
        // getSidechainSend leaves behind when the handle is gone.
        if (key < -1 || key >= SIDECHAIN_KEYS) {
            return ERR_INVALID_PARAM;
        }
        target.group->sidechainSend = key;
        Command command = CommandFor(target, CommandType::GroupSidechain);
        command.group = target.group->mix;
        command.index = key;
        target.system->Send(command);
        return OK;
    });
}

Result ChannelGroup::getSidechainSend(int* key) {
    return AnswerCleared(this, key, -1, [&](const Target& target) {
        *key = target.group->sidechainSend;
        return OK;
    });
}

Result ChannelGroup::release() {
    return WithTarget(this, [](const Target& target) {
        if (target.group->master) {
            return ERR_BADCOMMAND;  // the master group lives as long as the system
        }
        target.system->ReleaseGroup(target.group);
        return OK;
    });
}

}  // namespace tarn::mix
