#include "SystemImpl.h"

#include <algorithm>
#include <system_error>

#include "AudioFile.h"
#include "SincKernel.h"

namespace tarn::mix::detail {

namespace {

// Decoded files kept at most, in floats over all of them (64 MB); later files decode each time.
constexpr size_t kKeptFloats = size_t{16} << 20;

// Reads the size and time by which a changed file is recognised. The error_code overloads keep a
// missing file from throwing; Decode then neither looks in the store nor adds to it, and
// DecodeFile reports the error.
bool Stamp(const std::string& path, std::uintmax_t* size, std::filesystem::file_time_type* written) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || error) return false;
    *size = std::filesystem::file_size(path, error);
    if (error) return false;
    *written = std::filesystem::last_write_time(path, error);
    return !error;
}

}  // namespace

Result SystemImpl::Decode(SoundImpl& sound, std::vector<int64_t>* cues) {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    // Taken before decoding: if the file is rewritten meanwhile, the entry carries the older stamp
    // and fails to match next time.
    const bool stamped = Stamp(sound.path, &size, &written);
    if (stamped) {
        const auto kept = decoded_.find(sound.path);
        if (kept != decoded_.end() && kept->second.size == size && kept->second.written == written) {
            // Sounds made from the same file share one sample, which is const for that reason.
            sound.sample = kept->second.sample;
            sound.sourceRate = kept->second.sourceRate;
            sound.sourceFrames = kept->second.sourceFrames;
            sound.fileChannels = kept->second.fileChannels;
            *cues = kept->second.cues;
            return OK;
        }
    }
    cues->clear();
    std::unique_ptr<SampleData> sample;
    const Result result = DecodeFile(sound.path, &sample, &sound.sourceRate, &sound.sourceFrames,
                                     &sound.fileChannels, cues);
    sound.sample = std::move(sample);
    // createSound takes the next cue as the end of a slice, so cues must rise strictly: 500, 0,
    // 500 becomes 0, 500.
    std::sort(cues->begin(), cues->end());
    cues->erase(std::unique(cues->begin(), cues->end()), cues->end());
    if (result != OK || !stamped) return result;
    // A changed file replaces what was kept of it.
    if (const auto old = decoded_.find(sound.path); old != decoded_.end()) {
        decodedFloats_ -= old->second.sample->data[0].size() + old->second.sample->data[1].size();
        decoded_.erase(old);
    }
    const size_t floats = sound.sample->data[0].size() + sound.sample->data[1].size();
    // Nothing is evicted to make room. With 16,000,000 floats kept, a file of 1,000,000 more would
    // pass the limit of 16,777,216, so its sound works as usual but is decoded again next time.
    if (decodedFloats_ + floats <= kKeptFloats) {
        DecodedFile& kept = decoded_[sound.path];
        kept.size = size;
        kept.written = written;
        kept.sample = sound.sample;
        kept.sourceRate = sound.sourceRate;
        kept.sourceFrames = sound.sourceFrames;
        kept.fileChannels = sound.fileChannels;
        kept.cues = *cues;
        decodedFloats_ += floats;
    }
    return OK;
}

Result SystemImpl::Init(int maxChannels) {
    // The kernels' tables are built before any output starts, not on the mixer thread's first
    // pitched voice: here, or for a real device on the thread that opens it.
    const bool manual = outputMode == OutputMode::Manual;
    if (outputMode != OutputMode::Device) {
        SincKernel::Voice();
        SincKernel::Convert();
    }
    feeder = std::make_unique<StreamFeeder>(!manual);
    engine = std::make_unique<MixEngine>(maxChannels, manual ? feeder.get() : nullptr);
    slots.assign(static_cast<size_t>(maxChannels), Slot{});
    if (!channels) channels = std::make_unique<ChannelImpl[]>(kChannelHandles);  // handles never move
    auto group = std::make_unique<GroupImpl>();
    group->system = this;
    group->master = true;
    group->mix = engine->Master();
    master = group.get();
    groups.push_back(std::move(group));
    initialized = true;
    if (!manual) {
        output = std::make_unique<Output>();
        if (const Result opened = output->Open(outputMode, engine.get()); opened != OK) {
            Shutdown();
            return opened;
        }
    }
    return OK;
}

ChannelImpl* SystemImpl::NewChannel(int slot, uint32_t gen) {
    ChannelImpl& handle = channels[nextChannel];
    nextChannel = (nextChannel + 1) % kChannelHandles;
    handle.system = this;
    handle.slot = slot;
    handle.gen = gen;
    return &handle;
}

std::shared_ptr<StreamPlayback> SystemImpl::NewStreamPlayback(AudioFile* file) {
    // Only this list holds a free one: no sound, slot or pending free reads it. One of the
    // file's own shape keeps its resampler as it is; one of another shape is taken only when
    // the list is full.
    const std::shared_ptr<StreamPlayback>* other = nullptr;
    for (const std::shared_ptr<StreamPlayback>& kept : keptStreams_) {
        if (kept.use_count() != 1) continue;
        if (kept->Channels() == file->Channels() && kept->SourceRate() == file->Rate()) {
            kept->Restart(file);
            return kept;
        }
        if (!other) other = &kept;
    }
    if (other && keptStreams_.size() >= kKeptStreams) {
        (*other)->Restart(file);
        return *other;
    }
    auto made = std::make_shared<StreamPlayback>(file);
    if (keptStreams_.size() < kKeptStreams) {
        keptStreams_.reserve(kKeptStreams);
        keptStreams_.push_back(made);
    }
    return made;
}

void SystemImpl::Shutdown() {
    if (!initialized) {
        return;
    }
    output.reset();  // no more callbacks after this
    feeder.reset();  // no more decoding after this
    for (auto& sound : sounds) {
        sound->released = true;
        sound->playback.reset();
        sound->file.reset();
        sound->sample.reset();
        for (auto& sub : sound->subSounds) {
            sub->released = true;
            sub->sample.reset();
        }
    }
    for (auto& dsp : dsps) {
        dsp->released = true;
        dsp->ownerGroup = nullptr;
        dsp->ownerSlot = -1;
    }
    for (auto& group : groups) {
        group->released = true;
        group->children.clear();
        group->shadow.chain.clear();
    }
    // Nothing mixes any more, so the mixer-side memory can go at once.
    garbage_.clear();
    keptStreams_.clear();
    decoded_.clear();
    decodedFloats_ = 0;
    engine.reset();
    for (auto& dsp : dsps) {
        dsp->node.reset();
        dsp->fft = nullptr;
    }
    for (auto& group : groups) {
        group->ownedMix.reset();
        group->mix = nullptr;
    }
    slots.clear();
    master = nullptr;
    initialized = false;
}

void SystemImpl::Housekeeping() {
    engine->Commands().Flush();
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        if (slots[static_cast<size_t>(i)].busy) {
            Finished(i);
        }
    }
    const uint64_t applied = engine->Commands().Applied();
    garbage_.erase(std::remove_if(garbage_.begin(), garbage_.end(),
                                  [applied](const auto& entry) { return entry.first <= applied; }),
                   garbage_.end());
    if (recordsReleased_) {
        FreeReleasedRecords();
    }
}

void SystemImpl::FreeReleasedRecords() {
    // Nothing points at a released record any more: its slots, chains, parent and children were
    // let go at its release, and what the mixer still reads is in the garbage, not in it.
    std::erase_if(sounds, [](const auto& sound) { return sound->released; });
    std::erase_if(groups, [](const auto& group) { return group->released && !group->master; });
    std::erase_if(dsps, [](const auto& dsp) { return dsp->released; });
    recordsReleased_ = false;
}

bool SystemImpl::Finished(int slot) {
    Slot& s = slots[static_cast<size_t>(slot)];
    if (!s.busy) {
        return true;
    }
    // The acquire pairs with the release store at the end of Voice::Finish, so once the generation
    // matches, the voice's leaving its group and chain is visible here too.
    if (VoiceAt(slot).finishedGen.load(std::memory_order_acquire) != s.gen) {
        return false;
    }
    Retire(slot);
    return true;
}

void SystemImpl::Retire(int slot) {
    Slot& s = slots[static_cast<size_t>(slot)];
    s.busy = false;
    s.stopped = true;
    for (DspImpl* dsp : s.shadow.chain) {
        dsp->ownerSlot = -1;  // the mixer let go of it when the voice ended
    }
    s.shadow.chain.clear();
    SoundImpl* sound = s.sound;
    if (sound != nullptr && sound->playbackSlot == slot && sound->playbackGen == s.gen) {
        sound->playbackSlot = -1;
    }
    if (s.playback) {
        feeder->Remove(s.playback.get());
    }
    // The mixer has published this generation's end, so it reads neither of these again.
    s.playback.reset();
    s.sample.reset();
    s.sound = nullptr;
    s.group = nullptr;
}

void SystemImpl::StopSlot(int slot, bool kill) {
    Slot& s = slots[static_cast<size_t>(slot)];
    if (!s.busy || s.stopped) {
        return;
    }
    // Marked at once on this side, while busy stays set until the mixer reports the end, so the
    // slot cannot be reused during a fade.
    s.stopped = true;
    Command command;
    command.type = kill ? CommandType::VoiceKill : CommandType::Stop;
    command.voice = &VoiceAt(slot);
    command.control = command.voice;
    command.gen = s.gen;
    Send(command);
}

// Takes the DSP out of both copies of the chain: the owner's shadow list right away, the mixer's
// through the command.
void SystemImpl::DetachDsp(DspImpl* dsp) {
    ControlShadow* shadow = nullptr;
    if (dsp->ownerGroup != nullptr) {
        shadow = &dsp->ownerGroup->shadow;
    } else if (dsp->ownerSlot >= 0) {
        shadow = &slots[static_cast<size_t>(dsp->ownerSlot)].shadow;
    }
    if (shadow != nullptr) {
        shadow->chain.erase(std::remove(shadow->chain.begin(), shadow->chain.end(), dsp), shadow->chain.end());
    }
    dsp->ownerGroup = nullptr;
    dsp->ownerSlot = -1;
    Command command;
    command.type = CommandType::ChainRemove;
    command.node = dsp->node.get();
    Send(command);
}

void SystemImpl::ReleaseSound(SoundImpl* sound) {
    for (auto& sub : sound->subSounds) {
        ReleaseSound(sub.get());
    }
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        if (slots[static_cast<size_t>(i)].busy && slots[static_cast<size_t>(i)].sound == sound) {
            StopSlot(i, true);
            slots[static_cast<size_t>(i)].sound = nullptr;
        }
    }
    // A voice still fading out keeps its samples or ring through its slot; the sound only lets
    // go of its own share.
    if (sound->playback) {
        feeder->Remove(sound->playback.get());
        sound->playback.reset();
    }
    sound->sample.reset();
    sound->file.reset();  // only playbacks registered with the feeder read it
    sound->released = true;
    recordsReleased_ = true;
}

void SystemImpl::ReleaseGroup(GroupImpl* group) {
    for (GroupImpl* child : group->children) {
        child->parent = master;
        master->children.push_back(child);
    }
    group->children.clear();
    for (Slot& s : slots) {
        if (s.busy && s.group == group) {
            s.group = master;
        }
    }
    for (DspImpl* dsp : group->shadow.chain) {
        dsp->ownerGroup = nullptr;
    }
    group->shadow.chain.clear();
    if (group->parent != nullptr) {
        auto& siblings = group->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), group), siblings.end());
        group->parent = nullptr;
    }
    Command command;
    command.type = CommandType::GroupRelease;
    command.group = group->mix;
    Send(command);
    Later(std::shared_ptr<MixGroup>(std::move(group->ownedMix)));
    group->mix = nullptr;
    group->released = true;
    recordsReleased_ = true;
}

void SystemImpl::ReleaseDsp(DspImpl* dsp) {
    if (dsp->ownerGroup != nullptr || dsp->ownerSlot >= 0) {
        DetachDsp(dsp);
    }
    Later(std::shared_ptr<DspNode>(std::move(dsp->node)));
    dsp->fft = nullptr;
    dsp->released = true;
    recordsReleased_ = true;
}

}  // namespace tarn::mix::detail
