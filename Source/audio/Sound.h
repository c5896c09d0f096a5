#pragma once
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundPlaySettings.h"

namespace tarn::mix {
class Channel;
class Sound;
}  // namespace tarn::mix

class AudioSystem;

// One loaded piece of audio, made from an audio file or from a small JSON descriptor that
// names one. Owns its mixer sound. A sound that could not be made has no mixer sound and
// fails when played, so the list it sits in keeps its positions.
class Sound {
public:
    std::string path;  // after a descriptor is read, the audio file it names
    tarn::mix::Sound* fmodSound = nullptr;
    float tempo = 0.0f;
    int key = 0;
    bool stream = false;
    int lastResult = 0;
    AudioSystem* audioSystem = nullptr;

    // The bare record: no audio yet.
    Sound(std::string path, bool stream);
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    ~Sound();

    // Makes a sound from a path (a descriptor when it ends in ".json") and appends it to
    // `sounds` whatever happens.
    static int SoundCreate(std::vector<std::unique_ptr<Sound>>& sounds, const std::string& path, bool stream);

    // Fills the sound from a descriptor file.
    void Read(const std::string& descriptorPath);

    // Checks the settings, then plays.
    int SoundPlayFromSettings(const SoundPlaySettings* settings);
    // Randomises pitch, volume and the sub-sound by `amount`, then plays without checks.
    int PlayVaried(SoundPlaySettings settings, float amount);
    // Starts one channel of `sound`; the channel is not kept.
    int PlayInternal(tarn::mix::Sound* sound, const SoundPlaySettings& settings);

private:
    void CreateAudio(const std::string& audioPath, const std::string& namedPath);
    int Fail(int result, const char* message);
    int FailChannel(tarn::mix::Channel* channel, int result, const char* message);
};
