#pragma once
// The commands the main thread sends to the mixer, and the single-producer single-consumer
// ring that carries them. Commands that do not fit wait on the main side, in order, until
// the mixer has made room; a command's sequence number is its position in that order.
#include <atomic>
#include <cstdint>
#include <vector>

#include "Constants.h"

namespace tarn::mix::detail {

class MixControl;
class MixGroup;
class Voice;
class DspNode;
struct SampleData;
class StreamPlayback;

enum class CommandType : uint8_t {
    VoiceStart,     // voice, gen, group, sample or stream, paused, mode, loopCount
    VoiceKill,      // voice, gen: ends at once
    VoiceLoop,      // voice, gen, mode, loopCount
    SetVolume,      // control, gen, value
    SetPitch,       // control, gen, value
    SetPan,         // control, gen, value
    SetPaused,      // control, gen, flag
    SetDelay,       // control, gen, start, end, flag
    Stop,           // control, gen
    GroupAttach,    // group -> parent
    GroupRelease,   // group: children and channels go to the master group
    GroupSidechain, // group, index: the key it sends its level to
    ChainInsert,    // control, gen, node, index (0 = head, -1 = tail)
    ChainRemove,    // node
    DspFloat,       // node, index, value
    DspInt,         // node, index, value
    DspActive,      // node, flag
    DspBypass,      // node, flag
    DspWetDry,      // node, values
};

struct Command {
    CommandType type{};
    bool flag = false;
    uint32_t gen = 0;
    int index = 0;
    int loopCount = 0;
    unsigned mode = 0;
    MixControl* control = nullptr;
    MixGroup* group = nullptr;
    Voice* voice = nullptr;
    DspNode* node = nullptr;
    const SampleData* sample = nullptr;
    StreamPlayback* stream = nullptr;
    float value[3] = {0.0f, 0.0f, 0.0f};
    int ivalue = 0;
    uint64_t start = 0;
    uint64_t end = 0;
};

class CommandQueue {
public:
    CommandQueue() : ring_(kCommandCapacity) {}

    // Main thread.
    void Push(const Command& command) {
        ++pushed_;
        if (!overflow_.empty() || !TryPush(command)) {
            overflow_.push_back(command);
            Flush();
        }
    }
    void Flush() {
        size_t moved = 0;
        while (moved < overflow_.size() && TryPush(overflow_[moved])) {
            ++moved;
        }
        overflow_.erase(overflow_.begin(), overflow_.begin() + static_cast<long>(moved));
    }
    uint64_t Pushed() const { return pushed_; }
    // Number of commands the mixer has applied; readable from the main thread.
    uint64_t Applied() const { return head_.load(std::memory_order_acquire); }

    // Mixer thread.
    template <typename Apply>
    void Drain(Apply&& apply) {
        uint64_t head = head_.load(std::memory_order_relaxed);
        const uint64_t tail = tail_.load(std::memory_order_acquire);
        while (head != tail) {
            apply(ring_[head % ring_.size()]);
            ++head;
            head_.store(head, std::memory_order_release);
        }
    }

private:
    bool TryPush(const Command& command) {
        const uint64_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) >= ring_.size()) {
            return false;
        }
        ring_[tail % ring_.size()] = command;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    std::vector<Command> ring_;
    std::vector<Command> overflow_;  // main thread only
    uint64_t pushed_ = 0;            // main thread only
    alignas(64) std::atomic<uint64_t> tail_{0};
    alignas(64) std::atomic<uint64_t> head_{0};
};

}  // namespace tarn::mix::detail
