#pragma once
// The system's main-thread state: the objects it made, the voice slots, the command queue
// into the mixer and the memory waiting for the mixer to let go of it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "MixEngine.h"
#include "Objects.h"
#include "Output.h"
#include "StreamFeeder.h"

namespace tarn::mix::detail {

// A file decoded into memory, kept so that the next sound made from the same unchanged file
// shares it instead of decoding and converting it again.
struct DecodedFile {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    std::shared_ptr<const SampleData> sample;
    int sourceRate = 0;
    int64_t sourceFrames = -1;
    int fileChannels = 0;
    std::vector<int64_t> cues;  // sorted, without repeats
};

class SystemImpl final : public System {
public:
    static SystemImpl* From(System* system) { return static_cast<SystemImpl*>(system); }
    static const SystemImpl* From(const System* system) { return static_cast<const SystemImpl*>(system); }

    OutputMode outputMode = OutputMode::Device;
    bool initialized = false;
    std::unique_ptr<StreamFeeder> feeder;
    std::unique_ptr<MixEngine> engine;
    std::unique_ptr<Output> output;
    GroupImpl* master = nullptr;
    std::vector<Slot> slots;
    uint32_t nextGen = 0;

    std::vector<std::unique_ptr<SoundImpl>> sounds;
    std::vector<std::unique_ptr<GroupImpl>> groups;
    std::vector<std::unique_ptr<DspImpl>> dsps;
    // Channel handles, made once and then reused oldest first: a handle kept after its voice
    // ended answers ERR_INVALID_HANDLE until kChannelHandles later plays, and playing takes no
    // memory.
    static constexpr size_t kChannelHandles = 4096;
    std::unique_ptr<ChannelImpl[]> channels;
    size_t nextChannel = 0;  // the handle the next play takes
    ChannelImpl* NewChannel(int slot, uint32_t gen);

    Result Init(int maxChannels);
    void Shutdown();  // close: stops output and invalidates every object
    void Housekeeping();  // also frees the records of objects released since the last one

    void Send(const Command& command) { engine->Commands().Push(command); }
    // Frees `memory` once the mixer has applied every command sent so far.
    void Later(std::shared_ptr<void> memory) {
        garbage_.emplace_back(engine->Commands().Pushed(), std::move(memory));
    }

    // Whether the slot's voice has finished on the mixer side; retires the slot if so.
    bool Finished(int slot);
    bool Playing(int slot) { return slots[static_cast<size_t>(slot)].busy && !slots[static_cast<size_t>(slot)].stopped && !Finished(slot); }
    void StopSlot(int slot, bool kill);
    Voice& VoiceAt(int slot) { return engine->VoiceAt(slot); }

    // Fills an in-memory sound from its file: the kept decoding when the file has not changed
    // since, otherwise a fresh decoding (kept for next time while the store has room).
    Result Decode(SoundImpl& sound, std::vector<int64_t>* cues);

    // A playing of `file`: a kept one nobody reads any more, restarted, or a new one (kept for
    // later while fewer than kKeptStreams are), so music that starts its streams again and
    // again takes no memory once it has played each.
    std::shared_ptr<StreamPlayback> NewStreamPlayback(AudioFile* file);

    void DetachDsp(DspImpl* dsp);  // main-side bookkeeping and the command
    void ReleaseSound(SoundImpl* sound);
    void ReleaseGroup(GroupImpl* group);
    void ReleaseDsp(DspImpl* dsp);

private:
    void Retire(int slot);

    void FreeReleasedRecords();

    bool recordsReleased_ = false;  // a sound, group or unit was released since the last update
    std::vector<std::pair<uint64_t, std::shared_ptr<void>>> garbage_;
    static constexpr size_t kKeptStreams = 8;
    std::vector<std::shared_ptr<StreamPlayback>> keptStreams_;
    std::unordered_map<std::string, DecodedFile> decoded_;
    size_t decodedFloats_ = 0;
};

}  // namespace tarn::mix::detail
