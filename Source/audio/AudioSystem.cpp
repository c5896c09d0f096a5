/*
 * Builds the mixer system and its master chain in the constructor, runs them once per frame, and
 * takes them apart in the destructor. Each construction step depends on handles from earlier ones,
 * so a failure is logged and its handle left null, and later code tests those handles instead of
 * giving up. The static settings are read while constructing and must be set before that. Each
 * frame the mixer advances first, then the top groups, and then the music duck is matched to the
 * effects volume. Teardown removes the effects and groups while the system is still open, and
 * closes it last.
 */
#include "audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/SoundGroup.h"
#include "engine/Trace.h"
#include "mixer/Mixer.h"

namespace mix = tarn::mix;

namespace {

// Process-wide state. The constructor reads the three settings below once, so changing them later
// does not alter a system that already exists.
AudioSystem* instance = nullptr;
bool manualOutput = false;
int startTraceLevel = 0;
AudioSystem::SystemFactory systemFactory = nullptr;

}  // namespace

AudioSystem* AudioSystem::Instance() { return instance; }
void AudioSystem::SetManualOutput(bool manual) { manualOutput = manual; }
bool AudioSystem::ManualOutput() { return manualOutput; }
void AudioSystem::SetStartTraceLevel(int level) { startTraceLevel = level; }
void AudioSystem::SetSystemFactory(SystemFactory factory) { systemFactory = factory; }

void AudioSystem::Trace(const char* text) {
    if (TRACE_LEVEL >= 1) TraceLog() << text << "\n";
}

// One start-up step: a failure line with the result's text, or the success line.
bool AudioSystem::Step(int result, const char* operation, const char* failure, const char* success) {
    // Kept even on success: the constructor reads lastResult straight after a step to decide
    // whether the handle it asked for can be kept.
    lastResult = result;
    // Failures always reach the log; the trace level only adds the success lines.
    if (result != mix::OK) {
        TraceError("AudioSystem", operation, std::string(failure) + AudioErrorString(result));
    } else if (success && TRACE_LEVEL >= 1) {
        TraceLog() << success << "\n";
    }
    return result == mix::OK;
}

AudioSystem::AudioSystem() {
    TRACE_LEVEL = startTraceLevel;
    // Steps are joined with &=, which does not short-circuit, so every step still runs and logs
    // its own failure after an earlier one has failed.
    bool ok = true;

    const int created = systemFactory ? systemFactory(&system) : mix::System::create(&system);
    // Whatever a failed creation left in the pointer is dropped, so the rest of the class can take
    // a non-null system as one that was created.
    if (created != mix::OK) system = nullptr;
    ok &= Step(created, "Constructor", "Failed to create FMOD System. FMOD ERROR: ",
               "AudioSystem | Constructor | Successfully created FMOD System :D");

    if (system) {
        // The output is chosen before init, so the system starts up with it.
        system->setOutput(manualOutput ? mix::OutputMode::Manual : mix::OutputMode::Device);
        ok &= Step(system->init(maxChannels, initFlags, nullptr),
                   "Constructor", "Failed to initialize FMOD System. FMOD ERROR: ", nullptr);
    }

    ok &= Step(system ? system->getMasterChannelGroup(&masterGroup) : SOUND_ERROR_NULL_SYSTEM,
               "Constructor", "Failed to get FMOD master channel systemGroup. FMOD ERROR: ",
               "AudioSystem | Constructor | Successfully found FMOD master channel systemGroup :D");
    // lastResult still belongs to the step just above; another Step call in between would make
    // this test the wrong result.
    if (lastResult != mix::OK) masterGroup = nullptr;

    ok &= Step(system ? system->createDSPByType(mix::DSP_TYPE_COMPRESSOR, &compressor) : SOUND_ERROR_NULL_SYSTEM,
               "Constructor", "Failed to create compressor DSP. FMOD ERROR: ",
               "AudioSystem | Constructor | Successfully created compressor DSP :D");
    if (lastResult != mix::OK) compressor = nullptr;

    int added = SOUND_ERROR_NULL_SYSTEM;
    // Three outcomes share one report: no system keeps the null-system code, a missing group or
    // compressor gives an invalid handle, and otherwise the result is that of addDSP itself.
    if (system)
        added = masterGroup && compressor ? masterGroup->addDSP(mix::DSP_HEAD, compressor) : mix::ERR_INVALID_HANDLE;
    if (added == mix::OK) {
        compressor->setActive(true);
        compressor->setBypass(false);
    }
    ok &= Step(
        added,
        "Constructor", "Failed to add compressor DSP to the master channel group. FMOD ERROR: ",
        "AudioSystem | Constructor | Successfully added compressor DSP to the master channel group :D");
    if (compressor) compressor->setParameterFloat(mix::compressor::THRESHOLD, -10.0f);
    // The limiter goes in front of the compressor at the head, so it is the last step before
    // the output.
    if (system && masterGroup && system->createDSPByType(mix::DSP_TYPE_LIMITER, &limiter) == mix::OK) {
        if (masterGroup->addDSP(mix::DSP_HEAD, limiter) == mix::OK) {
            limiter->setActive(true);
            limiter->setBypass(false);
            limiter->setParameterFloat(mix::limiter::CEILING, LimiterCeilingDb);
            limiter->setParameterFloat(mix::limiter::RELEASETIME, 50.0f);
        } else {
            TraceError("AudioSystem", "Constructor", "Failed to add the limiter to the master channel group");
            // A limiter outside the chain is of no use, so it is given back at once and the
            // destructor finds nothing to remove.
            limiter->release();
            limiter = nullptr;
        }
    }

    // The limiter's results never enter ok, so the success line can appear without one.
    if (ok) {
        Trace("AudioSystem | Constructor | Success :D");
    } else {
        TraceError("AudioSystem", "Constructor", "Something went wrong :(");
    }

    // Published before the groups are made, so Instance() already answers while they are being set
    // up.
    instance = this;

    // The groups are made even without a system, so GetGroup still returns an object for a valid
    // index.
    for (SoundGroup*& group : soundGroups) {
        group = new SoundGroup();
        if (system) {
            group->CreateFMODGroup(system);
        } else {
            TraceError("SoundGroup", "Constructor",
                       std::string("Failed to initialize SoundGroup. SOUND ERROR: ") +
                           AudioErrorString(SOUND_ERROR_NULL_SYSTEM));
        }
    }
    // Comes after the loop because the duck sits on the music group's channel group, which is made
    // there.
    AddMusicDuck();
}

// Puts a compressor on the music that listens to a side-chain key instead of the music itself.
// With a ratio of 1.8, a key 9 dB over the threshold counts as 5 dB over, so the music drops by
// about 4 dB.
void AudioSystem::AddMusicDuck() {
    mix::ChannelGroup* music = soundGroups[SOUND_GROUP_MUSIC] ? soundGroups[SOUND_GROUP_MUSIC]->channelGroup : nullptr;
    if (!system || !music) return;
    if (system->createDSPByType(mix::DSP_TYPE_COMPRESSOR, &musicDuck) != mix::OK) {
        TraceError("AudioSystem", "Constructor", "Failed to create the music duck");
        musicDuck = nullptr;
        return;
    }
    // This threshold fits an effects volume of 1, the starting value of musicDuckEffectsVolume;
    // FollowEffectsVolume moves it only once the volume differs.
    musicDuck->setParameterFloat(mix::compressor::THRESHOLD, MusicDuckThresholdDb);
    musicDuck->setParameterFloat(mix::compressor::RATIO, MusicDuckRatio);
    musicDuck->setParameterFloat(mix::compressor::ATTACK, MusicDuckAttackMs);
    musicDuck->setParameterFloat(mix::compressor::RELEASE, MusicDuckReleaseMs);
    musicDuck->setParameterInt(mix::compressor::SIDECHAIN, MusicDuckKey);
    if (music->addDSP(mix::DSP_HEAD, musicDuck) != mix::OK) {
        TraceError("AudioSystem", "Constructor", "Failed to add the music duck to the music group");
        musicDuck->release();
        // Null tells FollowEffectsVolume and the destructor that there is no duck to handle.
        musicDuck = nullptr;
    }
}

AudioSystem::~AudioSystem() {
    // Without a system there are no effects to take out, but the groups were still allocated and
    // have to be deleted.
    if (!system) {
        TraceError("AudioSystem", "~AudioSystem", "Failed to release FMOD System. System does not exist.");
        for (SoundGroup*& group : soundGroups) {
            delete group;
            group = nullptr;
        }
        if (instance == this) instance = nullptr;
        return;
    }
    if (musicDuck) {
        musicDuck->release();  // takes it out of the music group's chain first
        musicDuck = nullptr;
    }
    if (limiter) {
        // Unhooked from its neighbours and taken off the master group before release, so the chain
        // holds no released effect.
        limiter->disconnectAll(true, true);
        if (masterGroup) masterGroup->removeDSP(limiter);
        limiter->release();
        limiter = nullptr;
    }
    if (compressor) {
        compressor->disconnectAll(true, true);
        if (masterGroup) masterGroup->removeDSP(compressor);
        compressor->release();
        compressor = nullptr;
    }
    // Deleted before the system closes, because their channel groups were created from it.
    for (SoundGroup*& group : soundGroups) {
        delete group;
        group = nullptr;
    }
    // From here on no handle of this system may be touched.
    mix::System* closing = system;
    // Cleared before close, so code that asks for the system meanwhile finds none. The comparison
    // leaves the pointer alone if a system constructed later has replaced it.
    if (instance == this) instance = nullptr;
    system = nullptr;
    lastResult = closing->close();
    if (lastResult != mix::OK) {
        TraceError("AudioSystem", "~AudioSystem",
                   std::string("Failed to close FMOD System. FMOD ERROR: ") + AudioErrorString(lastResult));
        return;
    }
    lastResult = closing->release();
    Step(lastResult, "~AudioSystem", "Failed to release FMOD System. FMOD ERROR: ",
         "AudioSystem | ~AudioSystem | Success :D");
}

void AudioSystem::Update(float dt) {
    // A failed or missing system is logged on every call, and the groups below are still updated.
    lastResult = system ? system->update() : SOUND_ERROR_NULL_SYSTEM;
    if (lastResult != mix::OK)
        TraceError("AudioSystem", "Update",
                   std::string("Failed to update FMOD System. FMOD ERROR: ") + AudioErrorString(lastResult));
    for (SoundGroup* group : soundGroups) {
        if (group) group->Update(dt);
    }
    // Runs after the groups, so a volume change made in their Update reaches the duck in the same
    // frame.
    FollowEffectsVolume();
    if (TRACE_LEVEL < 2) return;
    auto line = [](const std::string& name, mix::ChannelGroup* group) {
        bool paused = false;
        float volume = 0.0f;
        // A missing group is still listed, as not paused and with volume 0.
        if (group) {
            group->getPaused(&paused);
            group->getVolume(&volume);
        }
        TraceLog() << "AudioSystem | ChannelGroup " << name << " | Paused: " << (paused ? 1 : 0)
                   << " | Volume: " << volume << "\n";
    };
    line("M", masterGroup);
    if (TRACE_LEVEL < 3) return;
    for (int i = 0; i < SOUND_GROUP_COUNT; ++i)
        line(std::to_string(i), soundGroups[i] ? soundGroups[i]->channelGroup : nullptr);
}

void AudioSystem::FollowEffectsVolume() {
    if (!musicDuck) return;
    const float effects = GroupVolume(SOUND_GROUP_SFX);
    // Exact comparison is enough, since the stored number is the one last read; it spares the
    // mixer needless parameter calls.
    if (effects == musicDuckEffectsVolume) return;
    musicDuckEffectsVolume = effects;
    // At or below 1e-4 (-80 dB) the effects count as off. This also keeps zero out of the
    // logarithm, and the negated test sends NaN the same way.
    const bool off = !(effects > 1e-4f);
    musicDuck->setBypass(off);
    if (!off) {
        // Quieter effects raise the threshold by as many dB as they lost. At 0.5 the logarithm
        // term adds about 6 dB, giving roughly -13; at 0.1 the sum would be +1 and is clamped to
        // 0.
        musicDuck->setParameterFloat(mix::compressor::THRESHOLD,
                                     std::clamp(MusicDuckThresholdDb - 20.0f * std::log10(effects), -60.0f, 0.0f));
    }
}

int AudioSystem::PauseAll() {
    // Acts on the master group, so everything mixed below it is held while the groups keep their
    // own pause states.
    lastResult = masterGroup ? masterGroup->setPaused(true) : mix::ERR_INVALID_HANDLE;
    Step(lastResult, "PauseAll", "Failed to pause master channel Group. FMOD ERROR: ", nullptr);
    return lastResult;
}

int AudioSystem::ResumeAll() {
    lastResult = masterGroup ? masterGroup->setPaused(false) : mix::ERR_INVALID_HANDLE;
    Step(lastResult, "ResumeAll", "Failed to resume master channel Group. FMOD ERROR: ", nullptr);
    return lastResult;
}

int AudioSystem::StopAll() {
    lastResult = masterGroup ? masterGroup->stop() : mix::ERR_INVALID_HANDLE;
    Step(lastResult, "StopAll", "Failed to stop master channel Group. FMOD ERROR: ", nullptr);
    return lastResult;
}

SoundGroup* AudioSystem::GetGroup(int group) const {
    // The one range check for group numbers; GroupVolume and SetGroupVolume rely on it.
    return group >= 0 && group < SOUND_GROUP_COUNT ? soundGroups[group] : nullptr;
}

float AudioSystem::GroupVolume(int group) const {
    SoundGroup* found = GetGroup(group);
    // An unknown group reads as full volume, while setting the volume of one does nothing.
    return found ? found->GetVolume() : 1.0f;
}

void AudioSystem::SetGroupVolume(int group, float volume) {
    if (SoundGroup* found = GetGroup(group)) found->SetVolume(volume);
}

int AudioSystem::Render(float* interleaved, int frames) {
    // The result is stored and returned but not logged, so the caller has to look at it.
    return lastResult = system ? system->render(interleaved, frames) : SOUND_ERROR_NULL_SYSTEM;
}
