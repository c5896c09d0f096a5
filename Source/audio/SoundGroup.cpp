/*
 * Wraps a mixer channel group with volume, pan, pause, stop and timed fades. Init creates the
 * mixer group and its pan unit, and has to succeed before groups can be nested or controls take
 * effect. Most calls pass their result through Check, which stores it and logs failures, so a
 * missing mixer gives an error code rather than a crash. A fade is only recorded by StartFade;
 * Update moves the volume along until the target is passed.
 */
#include "audio/SoundGroup.h"

#include <cmath>
#include <string>

#include "audio/AudioSystem.h"
#include "engine/Trace.h"
#include "mixer/Mixer.h"

namespace mix = tarn::mix;

namespace {

// Handles stay callable until their mixer system is released; after that nothing may touch them.
bool MixerAlive() {
    const AudioSystem* audio = AudioSystem::Instance();
    return audio && audio->system;
}

}  // namespace

// The pan unit is disconnected, removed and released before the group it sits in. With the mixer
// gone, neither handle is touched.
SoundGroup::~SoundGroup() {
    if (!MixerAlive()) return;
    if (panDsp) {
        panDsp->disconnectAll(true, true);
        if (channelGroup) channelGroup->removeDSP(panDsp);
        panDsp->release();
        panDsp = nullptr;
    }
    if (channelGroup) channelGroup->release();
    channelGroup = nullptr;
}

int SoundGroup::Check(int result, const char* operation, const char* message) {
    lastResult = result;
    if (result != mix::OK)
        TraceError("SoundGroup", operation, std::string(message) + AudioErrorString(result));
    return result;
}

int SoundGroup::CreateFMODGroup(mix::System* system) {
    const int result = system ? system->createChannelGroup("", &channelGroup) : SOUND_ERROR_NULL_SYSTEM;
    return Check(result, "CreateFMODGroup", "Failed to create FMOD Channel Group. FMOD ERROR: ");
}

// Can run again: an existing group or pan unit is kept, and a group made earlier through
// CreateFMODGroup gets just its pan unit.
void SoundGroup::Init() {
    AudioSystem* audio = AudioSystem::Instance();
    mix::System* system = audio ? audio->system : nullptr;
    if (!channelGroup && system) CreateFMODGroup(system);
    if (panDsp || !system || !channelGroup) return;
    if (system->createDSPByType(mix::DSP_TYPE_PAN, &panDsp) != mix::OK) {
        // Back to null, so SetPan reports an invalid handle and a later Init can try again.
        panDsp = nullptr;
        return;
    }
    channelGroup->addDSP(mix::DSP_HEAD, panDsp);
    panDsp->setActive(true);
    panDsp->setBypass(false);
    panDsp->setParameterInt(mix::pan::MODE, mix::pan::MODE_STEREO);
}

int SoundGroup::AddSubGroup(SoundGroup& child) {
    if (!channelGroup) {
        TraceError("SoundGroup", "AddSubGroup",
                   "Failed to add subGroup. Parent SoundGroup does not have an FMOD Channel Group.");
        return lastResult = SOUND_ERROR_INVALID_GROUP;
    }
    if (!child.channelGroup) {
        TraceError("SoundGroup", "AddSubGroup", "Failed to add subGroup. SubGroup does not have an FMOD Channel Group.");
        return lastResult = SOUND_ERROR_INVALID_GROUP;
    }
    // The true argument passes the parent's DSP clock on to the child, so sounds scheduled in both
    // share one timeline.
    return Check(channelGroup->addGroup(child.channelGroup, true), "AddSubGroup",
                 "Failed to add subGroup. FMOD ERROR: ");
}

int SoundGroup::SetVolume(float volume) {
    // Negative values become 0, but there is no upper limit. The value is remembered even without
    // a mixer group, which GetVolume relies on.
    lastSetVolume = std::fmax(0.0f, volume);
    const int result = channelGroup ? channelGroup->setVolume(lastSetVolume) : mix::ERR_INVALID_HANDLE;
    return Check(result, "Volume", "Failed to set systemGroup volume. FMOD ERROR: ");
}

float SoundGroup::GetVolume() {
    float volume = lastSetVolume;
    const int result = channelGroup ? channelGroup->getVolume(&volume) : mix::ERR_INVALID_HANDLE;
    Check(result, "Volume", "Failed to get systemGroup volume. FMOD ERROR: ");
    // Without a working mixer the volume last set stands, so saving the settings keeps the
    // player's volumes instead of writing 0.
    return result == mix::OK ? volume : lastSetVolume;
}

int SoundGroup::Pause() {
    const int result = channelGroup ? channelGroup->setPaused(true) : mix::ERR_INVALID_HANDLE;
    return Check(result, "Pause", "Failed to pause Group. FMOD ERROR: ");
}

int SoundGroup::Resume() {
    const int result = channelGroup ? channelGroup->setPaused(false) : mix::ERR_INVALID_HANDLE;
    return Check(result, "Resume", "Failed to resume Group. FMOD ERROR: ");
}

int SoundGroup::Stop() {
    const int result = channelGroup ? channelGroup->stop() : mix::ERR_INVALID_HANDLE;
    return Check(result, "Stop", "Failed to stop Group. FMOD ERROR: ");
}

int SoundGroup::SetPan(float pan) {
    // An unchanged pan costs no mixer call and leaves lastResult as it was.
    if (pan == currentPan) return mix::OK;
    currentPan = pan;
    // The mixer's range is -100 to 100, so a pan of -0.25 is sent as -25.
    const int result =
        panDsp ? panDsp->setParameterFloat(mix::pan::STEREO_POSITION, pan * 100.0f) : mix::ERR_INVALID_HANDLE;
    return Check(result, "Pan", "Failed to set ChannelGroup pan. FMOD ERROR: ");
}

bool SoundGroup::IsPlaying() {
    bool playing = false;
    if (channelGroup) lastResult = channelGroup->isPlaying(&playing);
    return playing;
}

// The rate is volume per unit of dt and carries its own sign, so a fade down needs a negative one.
void SoundGroup::Update(float dt) {
    if (fadeDirection == SOUND_FADE_NONE) return;
    const float volume = GetVolume() + dt * fadeRate;
    SetVolume(volume);
    // Compares the sum before SetVolume clamps it, which lets a fade to 0 finish. From 0.02 with a
    // rate of -0.5 and a dt of 0.05 the sum is -0.005, below the target, so the volume is set to 0
    // and the fade ends.
    if ((fadeDirection == SOUND_FADE_UP && targetVolume < volume) ||
        (fadeDirection == SOUND_FADE_DOWN && targetVolume > volume)) {
        SetVolume(targetVolume);
        fadeDirection = SOUND_FADE_NONE;
    }
}

// An unknown direction is refused before anything is stored, so a running fade carries on.
// SOUND_FADE_NONE is accepted and halts a fade at its current volume.
int SoundGroup::StartFade(float target, float rate, int direction) {
    if (direction != SOUND_FADE_UP && direction != SOUND_FADE_DOWN && direction != SOUND_FADE_NONE)
        return lastResult = SOUND_ERROR_INVALID_FADE;
    targetVolume = target;
    fadeRate = rate;
    fadeDirection = direction;
    return lastResult = mix::OK;
}
