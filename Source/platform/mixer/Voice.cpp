/*
 * Plays one voice, an in-memory sample or a stream, into a group's buffers a block at a time.
 * Start resets the state from a command and joins the group; Render then finds the audible part of
 * the block, gets source frames through Direct or Produce, applies gain, fade and chain, and moves
 * the position on. The position counts on across loop passes instead of wrapping, with a 32-bit
 * fraction for pitched playing. Finish ends the voice and publishes its generation, which tells
 * the main thread it may let go of the memory.
 */
#include "Voice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "AudioFile.h"
#include "MixGroup.h"
#include "SincKernel.h"
#include "StreamPlayback.h"
#include "mixer/Mixer.h"

namespace tarn::mix::detail {
namespace {
// One source frame in fixed point with 32 fraction bits; a rate of 1.5 becomes a step of
// 6442450944.
constexpr uint64_t kUnit = uint64_t{1} << 32;

void MixInto(float* out, const float* in, const float* gain, int n) {
    for (int i = 0; i < n; ++i) out[i] += in[i] * gain[i];
}
void MixInto(float* out, const float* in, float gain, int n) {
    for (int i = 0; i < n; ++i) out[i] += in[i] * gain;
}
}  // namespace

void Voice::Start(const Command& command, MixGroup* into) {
    gen = command.gen;
    active = true;
    stopping_ = false;
    sample_ = command.sample;
    stream_ = command.stream;
    channels_ = sample_ != nullptr ? sample_->channels : stream_->Channels();
    position_ = 0;
    fraction_ = 0;
    volume = 1.0f;
    pan = 0.0f;
    pitch = 1.0f;
    delayStart = delayEnd = 0;
    delayStops = false;
    heard = false;
    heardUntil = 0;
    SetPaused(command.flag);
    mode_ = command.mode;
    loopCount_ = command.loopCount;
    ComputeEnd();
    Aim();
    publishedPosition.store(0, std::memory_order_relaxed);
    into->AddVoice(this);
}

int64_t Voice::PassEnd(int64_t passes) const {
    if (sample_ != nullptr) {
        return passes * sample_->frames;
    }
    return stream_->PassEnd(passes);
}

// Dividing by the first pass's length is only a guess, which the loops correct where PassEnd is
// not an exact multiple. With passes ending at 1001 and 2001, position 2001 divides to 1 and moves
// up to 2.
int64_t Voice::PassAt(int64_t position) const {
    const int64_t one = PassEnd(1);
    if (one <= 0) {
        return 0;
    }
    int64_t pass = position / one;
    while (pass > 0 && PassEnd(pass) > position) {
        --pass;
    }
    while (PassEnd(pass + 1) <= position) {
        ++pass;
    }
    return pass;
}

void Voice::ComputeEnd() {
    const bool looping = (mode_ & MODE_LOOP_NORMAL) != 0;
    endPending_ = false;
    if (looping && loopCount_ < 0) {
        end_ = kNever;
        return;
    }
    // Loops are counted from the current pass: at frame 2500 of a 1000-frame sample with
    // loopCount_ 1, two passes are done, so the voice ends after the fourth, at 4000.
    pendingPasses_ = PassAt(position_) + 1 + (looping ? loopCount_ : 0);
    end_ = PassEnd(pendingPasses_);
    // A negative end means the stream's length is not known yet; Render asks again each block
    // until it is.
    if (end_ < 0) {
        end_ = kNever;
        endPending_ = true;
    }
}

void Voice::SetLoop(unsigned mode, int loopCount) {
    mode_ = mode;
    loopCount_ = loopCount;
    ComputeEnd();
}

int64_t Voice::End() const {
    return stream_ != nullptr ? std::min(end_, stream_->FailedAt()) : end_;
}

void Voice::Aim() { AimGains(channels_ == 1, gainL_, gainR_); }

void Voice::Stop(uint64_t now) {
    if (!active) {
        return;
    }
    // A fade only helps if sound came out right up to now. After a block of 256 at clock 4800,
    // Stop(5056) fades, while Stop(5312) or a stop while held finishes at once.
    if (!heard || heardUntil != now || Held()) {
        Finish();
        return;
    }
    stopping_ = true;
    fade.SetTarget(0.0f);
}

void Voice::Finish() {
    active = false;
    stopping_ = false;
    if (group != nullptr) {
        group->RemoveVoice(this);
    }
    DetachChain();
    // This must come last: once the main thread sees the generation, Retire drops its share of the
    // sample or ring. The release store pairs with the acquire load in SystemImpl::Finished.
    finishedGen.store(gen, std::memory_order_release);
}

void Voice::Gather(int64_t first, int count, float* left, float* right) const {
    const int64_t end = End();
    float* out[2] = {left, right};
    int done = 0;
    while (done < count) {
        const int64_t frame = first + done;
        const int remaining = count - done;
        int run = 0;
        // Frames before the start or past the end read as silence, which gives the interpolation
        // its surroundings at both edges.
        if (frame < 0 || frame >= end) {
            run = frame < 0 ? static_cast<int>(std::min<int64_t>(remaining, -frame)) : remaining;
            for (int c = 0; c < channels_; ++c) {
                std::fill(out[c] + done, out[c] + done + run, 0.0f);
            }
        } else {
            run = static_cast<int>(std::min<int64_t>(remaining, end - frame));
            for (int c = 0; c < channels_; ++c) {
                const float* from = nullptr;
                if (sample_ != nullptr) {
                    // The modulo carries a copy across a loop point in two runs: frames 2998 to
                    // 3002 of a 1000-frame sample come from 998 and 999, then 0 to 2.
                    const int64_t at = frame % sample_->frames;
                    run = static_cast<int>(std::min<int64_t>(run, sample_->frames - at));
                    from = sample_->Channel(c) + at;
                } else {
                    // The mask needs kRingFrames to be a power of two. A run may go kMirror frames
                    // past the ring's end before it has to wrap.
                    const int64_t at = frame & (StreamPlayback::kRingFrames - 1);
                    run = static_cast<int>(std::min<int64_t>(run, StreamPlayback::kRingFrames + StreamPlayback::kMirror - at));
                    from = stream_->Frames(c, frame);
                }
                std::memcpy(out[c] + done, from, sizeof(float) * static_cast<size_t>(run));
            }
        }
        done += run;
    }
}

// Hands out pointers into the source instead of copying, so the block must be contiguous, already
// decoded and free of any fraction.
bool Voice::Direct(int frames, const float** left, const float** right) const {
    if (fraction_ != 0 || position_ + frames > End()) {
        return false;
    }
    if (sample_ != nullptr) {
        const int64_t at = position_ % sample_->frames;
        if (at + frames > sample_->frames) {
            return false;
        }
        *left = sample_->Channel(0) + at;
        *right = sample_->Channel(channels_ - 1) + at;
        return true;
    }
    if (position_ + frames > stream_->Written() || frames > StreamPlayback::kMirror) {
        return false;
    }
    *left = stream_->Frames(0, position_);
    *right = stream_->Frames(channels_ - 1, position_);
    return true;
}

void Voice::Prefetch(int frames) const {
    const float* at[2] = {nullptr, nullptr};
    if (sample_ != nullptr) {
        const int64_t start = position_ % sample_->frames;
        frames = static_cast<int>(std::min<int64_t>(frames, sample_->frames - start));
        for (int c = 0; c < channels_; ++c) at[c] = sample_->Channel(c) + start;
    } else {
        frames = std::min(frames, StreamPlayback::kMirror);
        for (int c = 0; c < channels_; ++c) at[c] = stream_->Frames(c, position_);
    }
    for (int c = 0; c < channels_; ++c) {
        for (int i = 0; i < frames; i += 16) {
            __builtin_prefetch(at[c] + i);
        }
    }
}

// Returns how many frames it made, fewer than asked at the end or when the decoder is behind, and
// advances the position by what they used.
int Voice::Produce(int frames, double rate, VoiceScratch& scratch, bool* starved) {
    const int64_t end = End();
    float* outL = scratch.produced[0];
    float* outR = channels_ == 2 ? scratch.produced[1] : nullptr;
    const uint64_t step = rate == 1.0 ? kUnit : static_cast<uint64_t>(std::llround(rate * static_cast<double>(kUnit)));
    const int64_t written = stream_ != nullptr ? stream_->Written() : kNever;
    int produced = 0;
    if (step == kUnit && fraction_ == 0) {
        while (produced < frames && position_ < end) {
            int want = static_cast<int>(std::min<int64_t>(frames - produced, end - position_));
            if (written - position_ < want) {
                want = static_cast<int>(std::max<int64_t>(0, written - position_));
                *starved = true;
            }
            if (want == 0) {
                break;
            }
            Gather(position_, want, outL + produced, outR != nullptr ? outR + produced : nullptr);
            position_ += want;
            produced += want;
        }
        return produced;
    }
    const SincKernel& kernel = SincKernel::Voice();
    const int reach = kernel.Reach(rate);
    int count = 0;
    uint64_t acc = fraction_;
    for (; count < frames; ++count, acc += step) {
        const int64_t center = position_ + static_cast<int64_t>(acc >> 32);
        if (center >= end) {
            break;
        }
        // The kernel looks reach frames ahead, but past the end Gather supplies zeros, so only
        // frames before the end need to be decoded.
        if (std::min(end, center + reach + 1) > written) {
            *starved = true;
            break;
        }
    }
    if (count == 0) {
        return 0;
    }
    const int64_t first = position_ - reach + 1;
    const int lastOffset = static_cast<int>((fraction_ + static_cast<uint64_t>(count - 1) * step) >> 32);
    // The span starts reach - 1 frames before the first centre and ends reach after the last. With
    // reach 8, step 1.5, no fraction and count 4, lastOffset is 4, so 20 frames are gathered.
    Gather(first, lastOffset + 2 * reach, scratch.source[0], channels_ == 2 ? scratch.source[1] : nullptr);
    acc = fraction_;
    constexpr double kInvUnit = 1.0 / static_cast<double>(kUnit);
    for (int i = 0; i < count; ++i, acc += step) {
        const int offset = static_cast<int>(acc >> 32) + reach - 1;
        const double frac = static_cast<double>(static_cast<uint32_t>(acc)) * kInvUnit;
        if (outR != nullptr) {
            kernel.At2(scratch.source[0] + offset, scratch.source[1] + offset, frac, rate, &outL[i], &outR[i]);
        } else {
            outL[i] = kernel.At(scratch.source[0] + offset, frac, rate);
        }
    }
    position_ += static_cast<int64_t>(acc >> 32);
    fraction_ = static_cast<uint32_t>(acc);
    return count;
}

bool Voice::Render(float* left, float* right, int n, uint64_t clock, float pitchScale, VoiceScratch& scratch,
                   bool onlyStopping) {
    if (!active || (onlyStopping && !stopping_)) {
        return false;
    }
    int a = 0;
    int b = n;
    // A stopping voice skips delays and pause so that its fade can run out. Otherwise only frames
    // a to b sound: at clock 1000 with n 256, delayStart 1100 gives a = 100 and delayEnd 1200
    // gives b = 200.
    if (!stopping_) {
        if (delayStart > clock) {
            if (delayStart >= clock + static_cast<uint64_t>(n)) {
                return false;
            }
            a = static_cast<int>(delayStart - clock);
        }
        if (delayEnd != 0) {
            if (delayEnd <= clock + static_cast<uint64_t>(a)) {
                if (delayStops) {
                    Finish();
                }
                return false;
            }
            if (delayEnd < clock + static_cast<uint64_t>(n)) {
                b = static_cast<int>(delayEnd - clock);
            }
        }
        if (Held()) {
            return false;
        }
    }
    const double rate = std::min(static_cast<double>(pitch) * pitchScale, static_cast<double>(kMaxRate));
    // Written as a negation so that NaN is refused too.
    if (!(rate > 0.0)) {
        return false;
    }
    if (endPending_) {
        const int64_t end = PassEnd(pendingPasses_);
        if (end >= 0) {
            end_ = end;
            endPending_ = false;
        }
    }
    bool starved = false;
    const float* inL = scratch.produced[0];
    const float* inR = channels_ == 2 ? scratch.produced[1] : scratch.produced[0];
    int got = 0;
    if (rate == 1.0 && Direct(b - a, &inL, &inR)) {
        got = b - a;
        position_ += got;
    } else {
        got = Produce(b - a, rate, scratch, &starved);
    }
    if (starved && starvation != nullptr) {
        starvation->fetch_add(1, std::memory_order_relaxed);
    }
    publishedPosition.store(position_, std::memory_order_relaxed);
    // Noted now but acted on after mixing, as the last frames still have to be heard.
    const bool ended = position_ >= End();
    if (got == 0) {
        // A starved voice normally stays and tries again next block; one that is stopping has no
        // frames left to fade, so it ends.
        if (ended || (starved && stopping_)) {
            Finish();
        }
        return false;
    }

    const bool chain = HasChain();
    if (chain) {
        // Zeroed over all n frames, because the chain runs on the whole block while the voice may
        // fill only part of it.
        std::fill(scratch.chainL, scratch.chainL + n, 0.0f);
        std::fill(scratch.chainR, scratch.chainR + n, 0.0f);
    }
    float* outL = (chain ? scratch.chainL : left) + a;
    float* outR = (chain ? scratch.chainR : right) + a;
    if (gainL_.Moving() || gainR_.Moving() || fade.Moving()) {
        // The buffer holds kBlock values, so got must not exceed that.
        float f[kBlock];
        gainL_.Fill(scratch.gainL, got);
        gainR_.Fill(scratch.gainR, got);
        fade.Fill(f, got);
        for (int i = 0; i < got; ++i) {
            scratch.gainL[i] *= f[i];
            scratch.gainR[i] *= f[i];
        }
        MixInto(outL, inL, scratch.gainL, got);
        MixInto(outR, inR, scratch.gainR, got);
    } else {
        MixInto(outL, inL, gainL_.Current() * fade.Current(), got);
        MixInto(outR, inR, gainR_.Current() * fade.Current(), got);
    }
    if (chain && !RunChain(scratch.chainL, scratch.chainR, n, false)) {
        MixInto(left, scratch.chainL, 1.0f, n);
        MixInto(right, scratch.chainR, 1.0f, n);
    }
    if (stream_ != nullptr) {
        // Only now, with the frames mixed, may the decoder write over them (keeping the
        // history that interpolation reaches back to).
        stream_->ReleaseBefore(position_ - SincKernel::Voice().Reach(kMaxRate) - 1);
    }
    heard = true;
    heardUntil = clock + static_cast<uint64_t>(n);
    const bool faded = stopping_ && !fade.Moving() && fade.Current() == 0.0f;
    // Catches a delayed end inside or exactly at the end of this block, so the voice need not wait
    // for another Render to finish.
    const bool cutByDelay = delayStops && delayEnd != 0 && delayEnd <= clock + static_cast<uint64_t>(b);
    if (ended || faded || cutByDelay) {
        Finish();
    } else {
        Prefetch(static_cast<int>(kBlock * rate) + 1);
    }
    return true;
}

}  // namespace tarn::mix::detail
