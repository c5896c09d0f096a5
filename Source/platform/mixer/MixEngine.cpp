/*
 * Runs the mix on the mixer thread. Render cuts the request into blocks, and for each one
 * RenderBlock applies the queued commands, fills the streams in manual mode, renders the master
 * group with everything below it, and writes the interleaved result. The clock is published last.
 * Apply is where the main side's commands reach voices, groups and DSP nodes, so their mixer-side
 * state changes between blocks and not during one.
 */
#include "MixEngine.h"

#include <algorithm>
#include <cmath>

#include "StreamFeeder.h"

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#define TARNWICK_MIXER_FTZ 1
#endif

namespace tarn::mix::detail {
namespace {

// Flushes denormals to zero while it lives, then restores the caller's mode.
class DenormalGuard {
public:
#ifdef TARNWICK_MIXER_FTZ
    // 0x8000 flushes denormal results to zero and 0x0040 reads denormal inputs as zero. Decaying
    // tails would otherwise drift into denormals, which can be far slower to compute.
    DenormalGuard() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | 0x8040u); }
    ~DenormalGuard() { _mm_setcsr(saved_); }

private:
    unsigned saved_;
#endif
};

// Voices are reused, so being active is not enough: the generation tells whether the voice still
// plays what the command was meant for.
bool Current(const Voice* voice, uint32_t gen) { return voice->active && voice->gen == gen; }

}  // namespace

MixEngine::MixEngine(int voices, StreamFeeder* feeder)
    : master_(std::make_unique<MixGroup>()), feeder_(feeder), scratch_(std::make_unique<VoiceScratch>()) {
    voices_.reserve(static_cast<size_t>(voices));
    for (int i = 0; i < voices; ++i) {
        voices_.push_back(std::make_unique<Voice>());
        voices_.back()->starvation = &starvation_;
    }
}

void MixEngine::Apply(const Command& c) {
    MixControl* control = c.control;
    // Groups carry no generation and pass. VoiceKill and VoiceLoop name their voice in c.voice, so
    // they make the same check themselves.
    if (control != nullptr && !control->isGroup && !Current(static_cast<Voice*>(control), c.gen)) {
        return;  // the voice has finished since the command was sent
    }
    switch (c.type) {
    case CommandType::VoiceStart:
        c.voice->Start(c, c.group != nullptr ? c.group : master_.get());
        break;
    case CommandType::VoiceKill:
        if (Current(c.voice, c.gen)) {
            c.voice->Finish();
        }
        break;
    case CommandType::VoiceLoop:
        if (Current(c.voice, c.gen)) {
            c.voice->SetLoop(c.mode, c.loopCount);
        }
        break;
    case CommandType::SetVolume:
    case CommandType::SetPan:
        (c.type == CommandType::SetVolume ? control->volume : control->pan) = c.value[0];
        // Storing the value does not move the gain ramps; Aim has to point them at the new target.
        if (control->isGroup) {
            static_cast<MixGroup*>(control)->Aim();
        } else {
            static_cast<Voice*>(control)->Aim();
        }
        break;
    case CommandType::SetPitch:
        control->pitch = c.value[0];
        break;
    case CommandType::SetPaused:
        control->SetPaused(c.flag);
        break;
    case CommandType::SetDelay:
        control->delayStart = c.start;
        control->delayEnd = c.end;
        control->delayStops = c.flag;
        break;
    case CommandType::Stop:
        if (control->isGroup) {
            // now_ is still the clock of the first frame of the block about to be rendered.
            static_cast<MixGroup*>(control)->StopAll(now_);
        } else {
            static_cast<Voice*>(control)->Stop(now_);
        }
        break;
    case CommandType::GroupAttach:
        c.group->AttachTo(static_cast<MixGroup*>(control));
        break;
    case CommandType::GroupSidechain:
        c.group->sidechainSend = c.index;
        break;
    case CommandType::GroupRelease:
        // Voices and child groups move to the master first, so they play on. After these steps the
        // group is out of the tree and can be freed once this command counts as applied.
        c.group->HandOver(master_.get());
        c.group->DetachChain();
        c.group->Detach();
        break;
    case CommandType::ChainInsert:
        // A node sits in one chain at a time. It leaves the old one before the insertion, so when
        // moved within a chain, the index counts the chain without it.
        if (c.node->owner != nullptr) {
            c.node->owner->RemoveDsp(c.node);
        }
        control->InsertDsp(c.node, c.index);
        c.node->SetActive(true);
        break;
    case CommandType::ChainRemove:
        if (c.node->owner != nullptr) {
            c.node->owner->RemoveDsp(c.node);
        }
        break;
    case CommandType::DspFloat:
        c.node->Unit().SetFloat(c.index, c.value[0]);
        break;
    case CommandType::DspInt:
        c.node->Unit().SetInt(c.index, c.ivalue);
        break;
    case CommandType::DspActive:
        c.node->SetActive(c.flag);
        break;
    case CommandType::DspBypass:
        c.node->SetBypass(c.flag);
        break;
    case CommandType::DspWetDry:
        c.node->SetWetDry(c.value[0], c.value[1], c.value[2]);
        break;
    }
}

void MixEngine::Render(float* interleaved, int frames, bool clamp) {
    DenormalGuard guard;
    // With a kBlock of 256, a clock at 200 and 512 frames asked for, the blocks are 56, 256 and
    // 200 frames long.
    while (frames > 0) {
        // Blocks end on multiples of kBlock of the clock, however the caller splits them.
        const int n = std::min(frames, kBlock - static_cast<int>(now_ % kBlock));
        RenderBlock(interleaved, n, clamp);
        interleaved += 2 * n;
        frames -= n;
    }
}

void MixEngine::RenderBlock(float* interleaved, int n, bool clamp) {
    // Applied before any mixing, so this block already carries the changes.
    commands_.Drain([this](const Command& command) { Apply(command); });
    if (feeder_ != nullptr) {
        feeder_->FillAll();
    }
    std::fill(left_, left_ + n, 0.0f);
    std::fill(right_, right_ + n, 0.0f);
    // Turned once per block, before any group sends its level; keyed units therefore follow the
    // levels of the block before.
    keys_.Turn();
    master_->Render(left_, right_, n, now_, 1.0f, *scratch_, keys_, false);
    for (int i = 0; i < n; ++i) {
        float l = left_[i];
        float r = right_[i];
        // A NaN or infinity in either channel makes the sum non-finite, so one test covers both.
        // It comes before the clamp, which would turn an infinity into full scale.
        if (!std::isfinite(l + r)) {
            l = r = 0.0f;
        }
        if (clamp) {
            l = std::clamp(l, -1.0f, 1.0f);
            r = std::clamp(r, -1.0f, 1.0f);
        }
        interleaved[2 * i] = l;
        interleaved[2 * i + 1] = r;
    }
    now_ += static_cast<uint64_t>(n);
    // Stored after the block is written; the release pairs with the acquire in Clock().
    clock_.store(now_, std::memory_order_release);
}

}  // namespace tarn::mix::detail
