#pragma once
// The mixer thread's side of the system: the voices, the master group, the command queue
// it drains at the start of every block, and the render loop.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "CommandQueue.h"
#include "MixGroup.h"
#include "Voice.h"

namespace tarn::mix::detail {

class StreamFeeder;

class MixEngine {
public:
    // `feeder` is filled before every block (manual mode) when not null.
    MixEngine(int voices, StreamFeeder* feeder);

    // Main thread.
    CommandQueue& Commands() { return commands_; }
    Voice& VoiceAt(int slot) { return *voices_[static_cast<size_t>(slot)]; }
    MixGroup* Master() { return master_.get(); }
    uint64_t Clock() const { return clock_.load(std::memory_order_acquire); }
    uint32_t Starvation() const { return starvation_.load(std::memory_order_relaxed); }

    // Mixer side; lives as long as the engine, read by keyed units.
    const SidechainKeys* Keys() const { return &keys_; }

    // Mixer thread: renders interleaved stereo frames.
    void Render(float* interleaved, int frames, bool clamp);

private:
    void Apply(const Command& command);
    void RenderBlock(float* interleaved, int n, bool clamp);

    std::vector<std::unique_ptr<Voice>> voices_;
    std::unique_ptr<MixGroup> master_;
    CommandQueue commands_;
    StreamFeeder* feeder_;
    std::atomic<uint64_t> clock_{0};
    std::atomic<uint32_t> starvation_{0};
    uint64_t now_ = 0;  // mixer thread
    std::unique_ptr<VoiceScratch> scratch_;
    SidechainKeys keys_;
    float left_[kBlock];
    float right_[kBlock];
};

}  // namespace tarn::mix::detail
