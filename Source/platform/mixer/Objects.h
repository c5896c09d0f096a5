#pragma once
// The main-thread records behind the public handles. Each holds what the getters answer
// and a pointer to its mixer-side twin, which only commands touch.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AudioFile.h"
#include "DspNode.h"
#include "DspParams.h"
#include "FftUnit.h"
#include "MixGroup.h"
#include "StreamPlayback.h"
#include "mixer/Mixer.h"

namespace tarn::mix::detail {

class SystemImpl;
class DspImpl;

struct ControlShadow {
    float volume = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
    bool paused = false;
    uint64_t delayStart = 0;
    uint64_t delayEnd = 0;
    bool delayStops = false;
    std::vector<DspImpl*> chain;  // index 0 = head
};

class SoundImpl final : public Sound {
public:
    SystemImpl* system = nullptr;
    bool released = false;
    std::string path;
    unsigned mode = 0;
    bool stream = false;
    int sourceRate = 0;
    int64_t sourceFrames = -1;  // -1 when unknown
    int fileChannels = 0;
    std::shared_ptr<const SampleData> sample;  // in-memory sounds; shared by sounds of one unchanged file
    std::unique_ptr<AudioFile> file;           // streams
    std::shared_ptr<StreamPlayback> playback;  // a stream's current playing
    int playbackSlot = -1;
    uint32_t playbackGen = 0;
    // A decoded file with two or more cue points: one sub-sound per cued stretch, each from
    // its cue up to the next one (the last to the end), pointing into this sound's frames.
    // Owned here, released with it.
    std::vector<std::unique_ptr<SoundImpl>> subSounds;
    SoundImpl* parent = nullptr;
};

class GroupImpl final : public ChannelGroup {
public:
    SystemImpl* system = nullptr;
    bool released = false;
    bool master = false;
    ControlShadow shadow;
    GroupImpl* parent = nullptr;
    std::vector<GroupImpl*> children;
    MixGroup* mix = nullptr;
    int sidechainSend = -1;
    std::unique_ptr<MixGroup> ownedMix;  // all but the master, whose twin the engine owns

    bool Contains(const GroupImpl* other) const {
        for (; other != nullptr; other = other->parent) {
            if (other == this) return true;
        }
        return false;
    }
};

class ChannelImpl final : public Channel {
public:
    SystemImpl* system = nullptr;
    int slot = -1;
    uint32_t gen = 0;
};

class DspImpl final : public Dsp {
public:
    SystemImpl* system = nullptr;
    bool released = false;
    DspType type = DSP_TYPE_UNKNOWN;
    const std::vector<ParamLimits>* limits = nullptr;
    std::vector<float> values;
    bool active = false;
    bool bypass = false;
    float preWet = 1.0f;
    float postWet = 1.0f;
    float dry = 0.0f;
    std::unique_ptr<DspNode> node;
    FftUnit* fft = nullptr;
    FftAnalysis analysis;
    // Where it sits: a group, a channel's slot, or nowhere.
    GroupImpl* ownerGroup = nullptr;
    int ownerSlot = -1;
};

// One voice's main-side record. It holds whatever its voice reads (the samples or the stream
// ring) until the mixer has published the voice's finished generation, so releasing a sound,
// or playing a stream again, never frees memory under a voice that is still fading out.
struct Slot {
    uint32_t gen = 0;
    bool busy = false;     // the voice may still be playing
    bool stopped = false;  // stopped or killed from the main side
    SoundImpl* sound = nullptr;
    std::shared_ptr<const SampleData> sample;
    std::shared_ptr<StreamPlayback> playback;
    GroupImpl* group = nullptr;
    ControlShadow shadow;
    unsigned mode = MODE_LOOP_OFF;
    int loopCount = -1;
};

}  // namespace tarn::mix::detail
