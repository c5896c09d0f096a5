#pragma once
// One playing channel on the mixer side: reads its sound (in memory or a stream ring) at
// its rate, applies volume, pan and fades and adds itself to its group's mix. Positions are
// counted in output-rate frames along the passes one after another ("unrolled"), so a
// looping sound never jumps backwards; a pass of an in-memory sound maps back by modulo.
#include <atomic>
#include <cstdint>

#include "CommandQueue.h"
#include "Constants.h"
#include "MixControl.h"

namespace tarn::mix::detail {

class MixGroup;

// Work memory shared by all voices (one renders at a time).
struct VoiceScratch {
    static constexpr int kSpan = 2560;  // source frames one block can need at the highest rate
    float source[2][kSpan];
    float produced[2][kBlock];
    float gainL[kBlock];
    float gainR[kBlock];
    float chainL[kBlock];
    float chainR[kBlock];
};

class Voice : public MixControl {
public:
    Voice() : MixControl(false) {}

    // Written by the mixer when generation `gen` has finished; read by the main thread.
    std::atomic<uint32_t> finishedGen{0};
    std::atomic<int64_t> publishedPosition{0};
    // Counts blocks in which the stream had no frames ready; shared by all voices.
    std::atomic<uint32_t>* starvation = nullptr;

    uint32_t gen = 0;
    bool active = false;
    MixGroup* group = nullptr;
    Voice* previous = nullptr;  // in the group's list
    Voice* next = nullptr;

    void Start(const Command& command, MixGroup* into);
    void SetLoop(unsigned mode, int loopCount);
    void Aim();                 // volume and pan changed
    void Stop(uint64_t now);    // fades out, or ends at once when not sounding
    void Finish();              // ends now
    // Adds up to n frames to left/right; returns whether it made a sound.
    bool Render(float* left, float* right, int n, uint64_t clock, float pitchScale, VoiceScratch& scratch,
                bool onlyStopping);

private:
    int64_t End() const;
    int64_t PassEnd(int64_t passes) const;  // -1 while unknown
    int64_t PassAt(int64_t position) const;
    void ComputeEnd();
    void Gather(int64_t first, int count, float* left, float* right) const;
    int Produce(int frames, double rate, VoiceScratch& scratch, bool* starved);
    // The common case, at rate 1 inside one contiguous run: points at the sound's own frames.
    bool Direct(int frames, const float** left, const float** right) const;
    void Prefetch(int frames) const;  // the next block's frames, so they are cached by then

    const SampleData* sample_ = nullptr;
    StreamPlayback* stream_ = nullptr;
    int channels_ = 1;
    int64_t position_ = 0;  // unrolled output-rate frame
    uint32_t fraction_ = 0; // 32-bit fraction of a frame
    unsigned mode_ = 0;
    int loopCount_ = -1;
    int64_t end_ = kNever;
    bool endPending_ = false;  // waiting for a stream to reveal its length
    int64_t pendingPasses_ = 0;
    bool stopping_ = false;
    Ramp gainL_{0.0f};
    Ramp gainR_{0.0f};
};

}  // namespace tarn::mix::detail
