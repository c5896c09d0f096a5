#pragma once
// One playing of a stream: a ring of decoded frames at the output rate, written ahead by the
// decoding side and read by one voice. The file is decoded over and over from its start
// (the ring holds the passes one after another); the voice decides where its last pass ends.
// Frames past the end of the ring array repeat its start, so any run of up to kMirror frames
// is contiguous in memory.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "AudioFile.h"
#include "Constants.h"
#include "Resampler.h"

namespace tarn::mix::detail {

class StreamPlayback {
public:
    static constexpr int kRingFrames = 1 << 16;
    static constexpr int kMirror = 4096;

    // Rewinds `file`; the playback reads it only inside Fill, under the feeder's mutex.
    explicit StreamPlayback(AudioFile* file);
    // Starts again from nothing on `file`, as if newly made, keeping the ring's memory. Only
    // for a playback nobody else reads any more (no voice, not in the feeder).
    void Restart(AudioFile* file);

    // Decoding side. Decodes up to `budget` frames into free room; returns whether there is
    // room left to fill.
    bool Fill(int budget);
    // Free room in the ring, in frames.
    int64_t Room() const {
        return released_.load(std::memory_order_acquire) + kRingFrames - written_.load(std::memory_order_relaxed);
    }

    // Mixer side.
    int Channels() const { return channels_; }
    int SourceRate() const { return sourceRate_; }
    int64_t Written() const { return written_.load(std::memory_order_acquire); }
    void ReleaseBefore(int64_t frame) { released_.store(frame, std::memory_order_release); }
    const float* Frames(int channel, int64_t frame) const {
        return &ring_[channel][static_cast<size_t>(frame & (kRingFrames - 1))];
    }
    // The frame at which the file stopped being readable; kNever while it reads.
    int64_t FailedAt() const { return failedAt_.load(std::memory_order_acquire); }
    // Output frames at the end of the first `passes` passes, or -1 while the end of the first
    // pass has not been decoded.
    int64_t PassEnd(int64_t passes) const;

private:
    void Write(float* const* frames, int count);
    void Fail();

    AudioFile* file_ = nullptr;
    int channels_ = 0;
    int sourceRate_ = 0;
    std::unique_ptr<Resampler> resampler_;
    int64_t sourceInPass_ = 0;  // decoding side
    std::vector<float> ring_[2];
    std::vector<float> in_[2];
    std::vector<float> out_[2];
    std::atomic<int64_t> written_{0};
    std::atomic<int64_t> released_{0};
    std::atomic<int64_t> failedAt_{kNever};
    std::atomic<int64_t> passSourceFrames_{-1};
};

}  // namespace tarn::mix::detail
