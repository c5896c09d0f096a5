/*
 * Decodes a file ahead of playback into a ring, looping it endlessly. Fill reads a chunk,
 * resamples it if the file's rate differs from kRate, and passes it to Write, which copies it into
 * the ring and then publishes the new written_. The reader frees room through released_, and
 * learns of a pass's length or a read failure through two more atomics. Restart resets all of this
 * and must not overlap with either side.
 */
#include "StreamPlayback.h"

#include <algorithm>
#include <cstring>

namespace tarn::mix::detail {
namespace {
constexpr int kChunk = 4096;
}

StreamPlayback::StreamPlayback(AudioFile* file) { Restart(file); }

void StreamPlayback::Restart(AudioFile* file) {
    file_ = file;
    const int channels = file->Channels();
    const int rate = file->Rate();
    if (rate == kRate) {
        resampler_.reset();
    } else if (resampler_ && rate == sourceRate_ && channels == channels_) {
        resampler_->Reset();
    } else {
        resampler_ = std::make_unique<Resampler>(rate, channels);
    }
    channels_ = channels;
    sourceRate_ = rate;
    for (int c = 0; c < channels_; ++c) {
        ring_[c].assign(static_cast<size_t>(kRingFrames + kMirror), 0.0f);
        in_[c].resize(kChunk);
        out_[c].resize(kChunk);
    }
    sourceInPass_ = 0;
    written_.store(0, std::memory_order_relaxed);
    released_.store(0, std::memory_order_relaxed);
    failedAt_.store(kNever, std::memory_order_relaxed);
    passSourceFrames_.store(-1, std::memory_order_relaxed);
    // Comes after the resets because Fail records the current written_, here 0.
    if (!file_->Rewind()) {
        Fail();
    }
}

int64_t StreamPlayback::PassEnd(int64_t passes) const {
    const int64_t pass = passSourceFrames_.load(std::memory_order_acquire);
    if (pass < 0) {
        return -1;
    }
    // Rounds the total once instead of each pass: for 1000 source frames at 44100 Hz, three passes
    // end at 3266, not at 3 * 1089 = 3267.
    return Resampler::OutputLength(passes * pass, sourceRate_);
}

void StreamPlayback::Write(float* const* frames, int count) {
    int64_t at = written_.load(std::memory_order_relaxed);
    for (int i = 0; i < count;) {
        const size_t index = static_cast<size_t>(at & (kRingFrames - 1));
        // Stops at the end of the ring: 10 frames at index 65530 go in as 6, then 4 at index 0,
        // which the mirror repeats.
        const int run = std::min(count - i, kRingFrames - static_cast<int>(index));
        for (int c = 0; c < channels_; ++c) {
            std::memcpy(&ring_[c][index], frames[c] + i, sizeof(float) * static_cast<size_t>(run));
            if (index < static_cast<size_t>(kMirror)) {
                const size_t mirrored = std::min<size_t>(static_cast<size_t>(run), kMirror - index);
                std::memcpy(&ring_[c][index + kRingFrames], frames[c] + i, sizeof(float) * mirrored);
            }
        }
        i += run;
        at += run;
    }
    // The release store follows the copies, so a reader that sees the new count also sees the
    // frames.
    written_.store(at, std::memory_order_release);
}

void StreamPlayback::Fail() {
    // Frames written before the failure stay playable.
    failedAt_.store(written_.load(std::memory_order_relaxed), std::memory_order_release);
}

bool StreamPlayback::Fill(int budget) {
    if (FailedAt() != kNever) {
        return false;
    }
    float* in[2] = {in_[0].data(), channels_ == 2 ? in_[1].data() : nullptr};
    float* out[2] = {out_[0].data(), channels_ == 2 ? out_[1].data() : nullptr};
    for (;;) {
        const int64_t room = Room();
        const int space = static_cast<int>(std::min<int64_t>({room, budget, kChunk}));
        if (space <= 0) {
            return room > 0;
        }
        // Asks for no more input than the output space can take. When that is 0, Process still
        // runs, to deliver outputs held back earlier.
        const int want = resampler_ ? std::min(resampler_->InputFor(space), kChunk) : space;
        const int got = want > 0 ? file_->Read(in, want) : 0;
        if (resampler_) {
            const int produced = resampler_->Process(in, got, out, space);
            Write(out, produced);
            budget -= produced;
            if (want == 0 && produced == 0) {
                return false;  // too little room to take another source frame
            }
        } else {
            Write(in, got);
            budget -= got;
        }
        sourceInPass_ += got;
        // A short read means the end or a failure. A pass without a single frame counts as a
        // failure too, or an empty file would loop here forever.
        if (got < want) {
            if (file_->Failed() || sourceInPass_ == 0) {
                Fail();
                return false;
            }
            // The end of a pass: note its length the first time, then start the next one.
            if (passSourceFrames_.load(std::memory_order_relaxed) < 0) {
                passSourceFrames_.store(sourceInPass_, std::memory_order_release);
            }
            // The resampler is not reset, so its history carries across the seam between passes.
            sourceInPass_ = 0;
            if (!file_->Rewind()) {
                Fail();
                return false;
            }
        }
    }
}

}  // namespace tarn::mix::detail
