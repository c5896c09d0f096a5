/*
 * Loads audio into mixer sounds and starts them on channels. SoundCreate fills a new record either
 * directly or through a JSON descriptor, and both routes load through CreateAudio. Playing enters
 * through SoundPlayFromSettings, which checks its input, or PlayVaried, which randomises it, and
 * both end in PlayInternal. The outcome of a play is returned and also stored in lastResult.
 */
#include "audio/Sound.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "audio/AudioDataFile.h"
#include "audio/AudioSystem.h"
#include "audio/SoundGroup.h"
#include "engine/AssetPath.h"
#include "engine/GameFiles.h"
#include "engine/JsonRead.h"
#include "engine/RandomSource.h"
#include "engine/Trace.h"
#include "mixer/Mixer.h"

namespace mix = tarn::mix;

namespace {

RandomSource& Variation() { return RandomSource::For(RandomSource::Purpose::SoundVariation); }

}  // namespace

Sound::Sound(std::string path, bool stream)
    : path(std::move(path)), stream(stream), audioSystem(AudioSystem::Instance()) {}

// Asks for the audio system afresh instead of following the stored audioSystem pointer, and skips
// the release once the mixer system is gone.
Sound::~Sound() {
    if (!fmodSound || !AudioSystem::Instance() || !AudioSystem::Instance()->system) return;
    lastResult = fmodSound->release();
    if (lastResult != mix::OK)
        TraceError("Sound", "Destructor", std::string("Failed to free Sound. FMOD ERROR: ") + AudioErrorString(lastResult));
}

// The result is mix::OK even when nothing could be loaded. A failed load shows as a null
// fmodSound, which PlayInternal later reports as an invalid handle.
int Sound::SoundCreate(std::vector<std::unique_ptr<Sound>>& sounds, const std::string& path, bool stream) {
    auto sound = std::make_unique<Sound>(path, stream);
    if (EndsInJson(path)) {
        sound->Read(path);
    } else {
        sound->CreateAudio(path, path);
    }
    sounds.push_back(std::move(sound));
    return mix::OK;
}

// Opens audioPath, while namedPath only appears in the error line, so a failure behind a
// descriptor is reported under the descriptor's name.
void Sound::CreateAudio(const std::string& audioPath, const std::string& namedPath) {
    mix::System* system = audioSystem ? audioSystem->system : nullptr;
    fmodSound = nullptr;
    // Audio paths come from documents: "Sound", "Sounds" and a descriptor's "Filepath".
    if (!ConfineToGameFolder(audioPath, "Sound", "SoundCreate") ||
        CheckGameFile(audioPath, FileLimit::Audio, "sound file", "Sound", "SoundCreate") == GameFileCheck::Refused) {
        lastResult = mix::ERR_FILE_NOTFOUND;
        return;
    }
    if (!system) {
        lastResult = SOUND_ERROR_NULL_SYSTEM;
    } else if (stream) {
        lastResult = system->createStream(audioPath.c_str(), mix::MODE_CREATESTREAM, &fmodSound);
    } else {
        lastResult = system->createSound(audioPath.c_str(), mix::MODE_CREATECOMPRESSEDSAMPLE, &fmodSound);
    }
    if (lastResult != mix::OK) {
        // Drops whatever a failed call may have written, so the destructor does not release it and
        // a play does not use it.
        fmodSound = nullptr;
        TraceError("Sound", "SoundCreate",
                   "Failed to create Sound " + namedPath + ".FMOD ERROR : " + AudioErrorString(lastResult));
    }
}

// An early return leaves fmodSound as it was, which is null for a new record, so the sound stays
// in its list but cannot play.
void Sound::Read(const std::string& descriptorPath) {
    const std::string failure = "Failed to read Sound " + descriptorPath;
    if (!EndsInJson(descriptorPath)) {
        TraceError("Sound", "Read", failure + ". Expected filetype .json.");
        return;
    }
    JsonDocument document;
    if (!ReadAudioDataFile(descriptorPath, "Sound", failure, document)) return;
    ReadFloat(document, "Tempo", tempo);
    ReadInt(document, "Key", key);
    // The flag given at construction is dropped: the descriptor decides about streaming, and must
    // do so before CreateAudio picks between stream and sample.
    stream = false;
    ReadBool(document, "Stream", stream);
    // A descriptor always names its audio; without "Filepath" it has none.
    std::string audioPath;
    ReadString(document, "Filepath", audioPath);
    path = audioPath;
    if (!path.empty()) CreateAudio(path, descriptorPath);
}

// Stores, traces and returns the code in one step, so callers can write "return Fail(...)". The
// error text is appended directly to the message, which therefore ends in its own separator.
int Sound::Fail(int result, const char* message) {
    lastResult = result;
    TraceError("Sound", "PlayInternal", std::string(message) + AudioErrorString(result));
    return result;
}

// A channel whose set-up failed is stopped, so no paused channel is left behind in its group.
int Sound::FailChannel(mix::Channel* channel, int result, const char* message) {
    channel->stop();
    return Fail(result, message);
}

int Sound::SoundPlayFromSettings(const SoundPlaySettings* settings) {
    auto line = [](std::string_view level, const char* text, int code) {
        const std::string message = std::string(text) + AudioErrorString(code);
        if (level == "ERROR") {
            TraceError("Sound", "SoundPlayFromSettings", message);
        } else {
            TraceWarning("Sound", "SoundPlayFromSettings", message);
        }
    };
    if (!settings) {
        line("ERROR", "Failed to play Sound. SOUND ERROR: ", SOUND_ERROR_NULL_SETTINGS);
        return lastResult = SOUND_ERROR_NULL_SETTINGS;
    }
    if (settings->volume <= 0.0f) {
        line("WARNING", "Sound playback skipped. SOUND ERROR: ", SOUND_ERROR_VOLUME_LOW);
        return lastResult = SOUND_ERROR_VOLUME_LOW;
    }
    if (settings->volume > 1.0f) line("WARNING", "Volume clamped to 1. SOUND ERROR: ", SOUND_ERROR_VOLUME_HIGH);
    if (settings->frequency <= 0.0f) {
        line("WARNING", "Sound not played. SOUND ERROR: ", SOUND_ERROR_FREQUENCY);
        return lastResult = SOUND_ERROR_FREQUENCY;
    }
    if (settings->pan < -1.0f) line("WARNING", "Pan clamped to -1. SOUND ERROR: ", SOUND_ERROR_PAN);
    if (settings->pan > 1.0f) line("WARNING", "Pan clamped to 1. SOUND ERROR: ", SOUND_ERROR_PAN);
    return PlayInternal(fmodSound, *settings);
}

// The settings are a copy, so the caller's values stay as they were. Volume moves a tenth as far
// as frequency: with an amount of 0.2 and a draw of 0.5, a frequency of 1 becomes 1.1, and the
// same draw would take a volume of 0.5 to 0.51. The draws come in a fixed order, pitch, volume,
// then sub-sound, so reordering them changes what a given random sequence produces.
int Sound::PlayVaried(SoundPlaySettings settings, float amount) {
    settings.frequency += Variation().Spread() * amount;
    settings.volume += Variation().Spread() * 0.1f * amount;
    mix::Sound* chosen = fmodSound;
    int count = 0;
    if (fmodSound && fmodSound->getNumSubSounds(&count) == mix::OK && count >= 1) {
        mix::Sound* sub = nullptr;
        // If the pick fails, the parent stays chosen and PlayInternal descends to its first
        // sub-sound instead.
        if (fmodSound->getSubSound(Variation().Below(count), &sub) == mix::OK && sub) chosen = sub;
    }
    return PlayInternal(chosen, settings);
}

int Sound::PlayInternal(mix::Sound* sound, const SoundPlaySettings& settings) {
    int count = 0;
    int result = sound ? sound->getNumSubSounds(&count) : mix::ERR_INVALID_HANDLE;
    if (result != mix::OK) return Fail(result, "Failed to access SubSounds. FMOD ERROR: ");
    // Follows the first sub-sound down until one has no children, and plays that one. The count is
    // read again from each child, which is what ends the loop: a parent with 3 sub-sounds whose
    // first has 0 takes one step.
    while (count > 0) {
        mix::Sound* sub = nullptr;
        result = sound->getSubSound(0, &sub);
        if (result == mix::OK) result = sub ? sub->getNumSubSounds(&count) : mix::ERR_INVALID_HANDLE;
        if (result != mix::OK) return Fail(result, "Failed to access SubSounds. FMOD ERROR: ");
        sound = sub;
    }

    mix::System* system = audioSystem ? audioSystem->system : nullptr;
    if (!system) return Fail(SOUND_ERROR_NULL_SYSTEM, "Failed to play Sound. FMOD ERROR: ");
    // Needs the system check above, which also rules out a null audioSystem. An override wins over
    // the numbered group.
    SoundGroup* group = settings.groupOverride ? settings.groupOverride : audioSystem->GetGroup(settings.group);
    if (!group) return Fail(SOUND_ERROR_INVALID_GROUP, "Failed to play Sound. FMOD ERROR: ");

    mix::Channel* channel = nullptr;
    // Starts paused, so volume, pitch, looping and pan are in place before anything is heard. From
    // here on a failure must go through FailChannel rather than Fail, or the paused channel would
    // remain.
    result = system->playSound(sound, group->channelGroup, true, &channel);
    if (result != mix::OK || !channel)
        return Fail(result != mix::OK ? result : mix::ERR_INVALID_HANDLE, "Failed to play Sound. FMOD ERROR: ");
    result = channel->setVolume(std::min(settings.volume, 1.0f));
    if (result != mix::OK) return FailChannel(channel, result, "Failed to set FMOD channel volume. FMOD ERROR: ");
    if (settings.frequency != 1.0f) {
        result = channel->setPitch(settings.frequency);
        if (result != mix::OK)
            return FailChannel(channel, result, "Failed to set FMOD channel Sound frequency multiplier. FMOD ERROR: ");
    }
    // Any non-zero count, -1 included, switches the channel to looping before the count is handed
    // over. With 0 neither call is made.
    if (settings.loopCount != 0) {
        result = channel->setMode(mix::MODE_LOOP_NORMAL);
        if (result != mix::OK)
            return FailChannel(channel, result, "Failed to set FMOD channel loop mode. FMOD ERROR: ");
        result = channel->setLoopCount(settings.loopCount);
        if (result != mix::OK)
            return FailChannel(channel, result, "Failed to set FMOD channel loop count. FMOD ERROR: ");
    }
    if (settings.pan != 0.0f) {
        result = channel->setPan(std::clamp(settings.pan, -1.0f, 1.0f));
        if (result != mix::OK) return FailChannel(channel, result, "Failed to set FMOD channel pan. FMOD ERROR: ");
    }
    result = channel->setPaused(false);
    if (result != mix::OK) return FailChannel(channel, result, "Failed to unpause FMOD channel. FMOD ERROR: ");
    return lastResult = mix::OK;
}
