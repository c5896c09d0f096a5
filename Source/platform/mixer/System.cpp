// The System handle's operations.
#include <algorithm>
#include <cmath>
#include <mutex>
#include <new>

#include "Constants.h"
#include "SystemImpl.h"

namespace tarn::mix {

using detail::Command;
using detail::CommandType;
using detail::SystemImpl;

// The object made is a SystemImpl, which is why the other methods may cast `this` back with From.
// A failed allocation leaves *system null and returns ERR_MEMORY.
Result System::create(System** system) {
    if (system == nullptr) {
        return ERR_INVALID_PARAM;
    }
    *system = new (std::nothrow) SystemImpl();
    return *system != nullptr ? OK : ERR_MEMORY;
}

Result System::setOutput(OutputMode mode) {
    SystemImpl* self = SystemImpl::From(this);
    // Init reads the mode to set up the feeder and the output, so it is fixed while initialized;
    // after close it can be changed again.
    if (self->initialized) {
        return ERR_INITIALIZED;
    }
    self->outputMode = mode;
    return OK;
}

Result System::getOutput(OutputMode* mode) const {
    if (mode == nullptr) {
        return ERR_INVALID_PARAM;
    }
    *mode = SystemImpl::From(this)->outputMode;
    return OK;
}

Result System::init(int maxChannels, unsigned flags, void* extraDriverData) {
    (void)flags;
    (void)extraDriverData;
    SystemImpl* self = SystemImpl::From(this);
    if (self->initialized) {
        return ERR_INITIALIZED;
    }
    if (maxChannels < 1 || maxChannels > 4095) {
        return ERR_INVALID_PARAM;
    }
    // If the output fails to open, Init shuts everything down before returning the error, so init
    // can be called again, perhaps with another mode.
    return self->Init(maxChannels);
}

Result System::update() {
    SystemImpl* self = SystemImpl::From(this);
    if (!self->initialized) {
        return ERR_UNINITIALIZED;
    }
    // Housekeeping needs the engine, hence the check above. It also deletes the records of sounds,
    // groups and DSPs released since the last update, so their handles must not be used past this
    // call.
    self->Housekeeping();
    // A device opening in the background reports its failure here, once.
    return self->output ? self->output->TakeFailure() : OK;
}

Result System::close() {
    SystemImpl::From(this)->Shutdown();
    return OK;
}

Result System::release() {
    SystemImpl* self = SystemImpl::From(this);
    // Output and feeder must stop before the delete, which frees the records behind the handles
    // given out.
    self->Shutdown();
    delete self;
    return OK;
}

Result System::render(float* interleaved, int frames) {
    SystemImpl* self = SystemImpl::From(this);
    if (!self->initialized) {
        return ERR_UNINITIALIZED;
    }
    // In the other modes an Output was given the engine to play from, so rendering here as well is
    // refused.
    if (self->outputMode != OutputMode::Manual) {
        return ERR_BADCOMMAND;
    }
    if (interleaved == nullptr || frames < 0) {
        return ERR_INVALID_PARAM;
    }
    self->engine->Commands().Flush();
    self->engine->Render(interleaved, frames, false);
    return OK;
}

Result System::getMasterChannelGroup(ChannelGroup** group) {
    SystemImpl* self = SystemImpl::From(this);
    if (group == nullptr) {
        return ERR_INVALID_PARAM;
    }
    *group = self->master;
    return self->initialized ? OK : ERR_UNINITIALIZED;
}

Result System::createChannelGroup(const char* name, ChannelGroup** group) {
    (void)name;
    SystemImpl* self = SystemImpl::From(this);
    if (group == nullptr) {
        return ERR_INVALID_PARAM;
    }
    *group = nullptr;
    if (!self->initialized) {
        return ERR_UNINITIALIZED;
    }
    auto made = std::make_unique<detail::GroupImpl>();
    made->system = self;
    made->ownedMix = std::make_unique<detail::MixGroup>();
    made->mix = made->ownedMix.get();
    made->parent = self->master;
    self->master->children.push_back(made.get());
    // The main-side tree is linked directly above; the mixer's own tree is linked by this command,
    // with control as the parent and group as the child.
    Command command;
    command.type = CommandType::GroupAttach;
    command.control = self->master->mix;
    command.group = made->mix;
    self->Send(command);
    *group = made.get();
    // Moving the unique_ptr does not move the object, so the pointers already in *group and the
    // master's children stay valid.
    self->groups.push_back(std::move(made));
    return OK;
}

Result System::createSound(const char* path, unsigned mode, Sound** sound) {
    SystemImpl* self = SystemImpl::From(this);
    if (sound == nullptr) {
        return ERR_INVALID_PARAM;
    }
    *sound = nullptr;
    if (!self->initialized) {
        return ERR_UNINITIALIZED;
    }
    if (path == nullptr) {
        return ERR_INVALID_PARAM;
    }
    auto made = std::make_unique<detail::SoundImpl>();
    made->system = self;
    made->path = path;
    made->mode = mode;
    made->stream = (mode & MODE_CREATESTREAM) != 0;
    // A stream is only opened here and gets its ring in playSound; any other sound is decoded
    // whole now and may share samples with an earlier sound of the same unchanged file. On failure
    // `made` is dropped and *sound stays null.
    if (made->stream) {
        if (const Result opened = detail::AudioFile::Open(made->path, &made->file); opened != OK) {
            return opened;
        }
        made->sourceRate = made->file->Rate();
        made->sourceFrames = made->file->Frames();
        made->fileChannels = made->file->FileChannels();
    } else {
        std::vector<int64_t> cues;
        if (const Result decoded = self->Decode(*made, &cues); decoded != OK) {
            return decoded;
        }
        if (cues.size() >= 2) {
            for (size_t i = 0; i < cues.size(); ++i) {
                auto sub = std::make_unique<detail::SoundImpl>();
                sub->system = self;
                sub->path = made->path;
                sub->mode = mode;
                sub->sourceRate = detail::kRate;
                sub->fileChannels = made->fileChannels;
                // The cues are sorted, and each slice runs to the next one, the last to the
                // sample's end: cues 0, 300 and 700 in 1000 frames give 0 to 300, 300 to 700 and
                // 700 to 1000. Frames before the first cue fall in no slice.
                const int64_t end = i + 1 < cues.size() ? cues[i + 1] : made->sample->frames;
                sub->sample = detail::SliceSample(made->sample, cues[i], end);
                sub->sourceFrames = sub->sample->frames;
                sub->parent = made.get();
                made->subSounds.push_back(std::move(sub));
            }
        }
    }
    *sound = made.get();
    self->sounds.push_back(std::move(made));
    return OK;
}

Result System::createStream(const char* path, unsigned mode, Sound** sound) {
    return createSound(path, mode | MODE_CREATESTREAM, sound);
}

Result System::playSound(Sound* sound, ChannelGroup* group, bool paused, Channel** channel) {
    SystemImpl* self = SystemImpl::From(this);
    if (channel != nullptr) {
        *channel = nullptr;
    }
    if (!self->initialized) {
        return ERR_UNINITIALIZED;
    }
    if (sound == nullptr) {
        return ERR_INVALID_PARAM;
    }
    auto* s = static_cast<detail::SoundImpl*>(sound);
    auto* g = group != nullptr ? static_cast<detail::GroupImpl*>(group) : self->master;
    if (s->system != self || g->system != self) {
        return ERR_INVALID_PARAM;
    }
    // A released record exists only until the next update, so this check can catch a stale handle
    // only up to then.
    if (s->released || g->released) {
        return ERR_INVALID_HANDLE;
    }
    int slot = -1;
    for (int i = 0; i < static_cast<int>(self->slots.size()) && slot < 0; ++i) {
        // Finished also retires a slot whose voice has ended, so it can be reused without waiting
        // for update. A voice still fading keeps its slot, and no playing voice is cut off to make
        // room.
        if (self->Finished(i)) {
            slot = i;
        }
    }
    if (slot < 0) {
        return ERR_CHANNEL_ALLOC;
    }
    Command command;
    command.type = CommandType::VoiceStart;
    if (s->stream) {
        // A stream plays once at a time: a new playing replaces the old one.
        if (s->playback) {
            // The slot may have gone to another sound since. Comparing generations avoids killing
            // that one: a stream started as generation 7 leaves slot 2 alone once it holds
            // generation 9.
            if (s->playbackSlot >= 0 && self->slots[static_cast<size_t>(s->playbackSlot)].gen == s->playbackGen) {
                self->StopSlot(s->playbackSlot, true);
            }
            // A stopped playing may still be fading out: its slot keeps the old ring until then.
            self->feeder->Remove(s->playback.get());
            s->playback.reset();
        }
        {
            // The file is read under the feeder's lock, and the ring gets its first frames before
            // VoiceStart is sent, so the voice need not wait for the feeder.
            std::lock_guard<std::mutex> lock(self->feeder->Mutex());
            s->playback = self->NewStreamPlayback(s->file.get());
            s->playback->Fill(16384);
        }
        self->feeder->Add(s->playback.get());
        command.stream = s->playback.get();
    } else {
        command.sample = s->sample.get();
    }
    detail::Slot& record = self->slots[static_cast<size_t>(slot)];
    // Clearing the whole record drops the previous voice's stopped flag and effect chain. The new
    // generation then tells this playing from earlier ones in the same slot, which Finished relies
    // on.
    record = detail::Slot{};
    record.gen = ++self->nextGen;
    record.busy = true;
    record.sound = s;
    // The command carries raw pointers; these shared ones keep the samples or ring alive until
    // Retire, even if the sound is released meanwhile.
    record.sample = s->sample;
    record.playback = s->playback;
    record.group = g;
    record.shadow.paused = paused;
    record.mode = (s->mode & MODE_LOOP_NORMAL) != 0 ? MODE_LOOP_NORMAL : MODE_LOOP_OFF;
    if (s->stream) {
        s->playbackSlot = slot;
        s->playbackGen = record.gen;
    }
    command.voice = &self->VoiceAt(slot);
    command.gen = record.gen;
    command.group = g->mix;
    command.flag = paused;
    command.mode = record.mode;
    command.loopCount = record.loopCount;
    self->Send(command);
    detail::ChannelImpl* handle = self->NewChannel(slot, record.gen);
    if (channel != nullptr) {
        *channel = handle;
    }
    return OK;
}

Result System::createDSPByType(DspType type, Dsp** dsp) {
    SystemImpl* self = SystemImpl::From(this);
    if (dsp == nullptr) {
        return ERR_INVALID_PARAM;
    }
    *dsp = nullptr;
    if (!self->initialized) {
        return ERR_UNINITIALIZED;
    }
    const auto* limits = detail::ParamLimitsOf(type);
    if (limits == nullptr) {
        return ERR_PLUGIN_MISSING;
    }
    auto made = std::make_unique<detail::DspImpl>();
    made->system = self;
    made->type = type;
    made->limits = limits;
    // No command has named this unit yet, so its parameters can be set directly from this thread.
    auto unit = detail::MakeDspUnit(type, self->engine->Keys());
    for (size_t i = 0; i < limits->size(); ++i) {
        const detail::ParamLimits& limit = (*limits)[i];
        made->values.push_back(limit.initial);
        if (limit.kind == detail::ParamKind::Float) {
            unit->SetFloat(static_cast<int>(i), limit.initial);
        } else if (limit.kind == detail::ParamKind::Int) {
            unit->SetInt(static_cast<int>(i), static_cast<int>(limit.initial));
        }
    }
    made->node = std::make_unique<detail::DspNode>(std::move(unit));
    if (type == DSP_TYPE_FFT) {
        // This points into the node, so ReleaseDsp and Shutdown clear it when the node goes.
        made->fft = static_cast<detail::FftUnit*>(&made->node->Unit());
    }
    *dsp = made.get();
    self->dsps.push_back(std::move(made));
    return OK;
}

// Either pointer may be null, and the answer is the same before init.
Result System::getSoftwareFormat(int* sampleRate, int* channels) const {
    if (sampleRate != nullptr) {
        *sampleRate = OUTPUT_RATE;
    }
    if (channels != nullptr) {
        *channels = OUTPUT_CHANNELS;
    }
    return OK;
}

Result System::getChannelsPlaying(int* count) {
    SystemImpl* self = SystemImpl::From(this);
    if (count == nullptr) {
        return ERR_INVALID_PARAM;
    }
    *count = 0;
    if (!self->initialized) {
        return ERR_UNINITIALIZED;
    }
    // Playing retires ended slots as it looks, so counting is not a mere read. A paused voice
    // counts; one that is stopped but still fading does not.
    for (int i = 0; i < static_cast<int>(self->slots.size()); ++i) {
        *count += self->Playing(i) ? 1 : 0;
    }
    return OK;
}

Result System::getDriverName(const char** name) const {
    const SystemImpl* self = SystemImpl::From(this);
    if (name == nullptr) {
        return ERR_INVALID_PARAM;
    }
    if (!self->initialized) {
        *name = "";
        return ERR_UNINITIALIZED;
    }
    *name = self->output ? self->output->DriverName().c_str() : "manual";
    return OK;
}

Result System::getStreamStarvation(unsigned* blocks) const {
    const SystemImpl* self = SystemImpl::From(this);
    if (blocks == nullptr) {
        return ERR_INVALID_PARAM;
    }
    *blocks = self->initialized ? self->engine->Starvation() : 0;
    return self->initialized ? OK : ERR_UNINITIALIZED;
}

}  // namespace tarn::mix
