#pragma once
#include "objects/ComponentType.h"
#include <memory>
#include <string>
#include <vector>

#include "audio/Sound.h"
#include "audio/SoundGroup.h"
#include "audio/SoundPlaySettings.h"
#include "objects/DescribedComponent.h"

namespace tarn::mix {
class Dsp;
}

class AudioSystem;
class GameObject;

// Gives an object sounds to play. Its sounds play into a group of its own below one of the
// three top groups; a fader on that group is the source's loudness. A positional source
// follows a named listener object: pan from the horizontal offset, loudness from the
// distance, pitch from the change of distance.
class AudioSource : public DescribedComponent<AudioSource> {
public:
    static constexpr int TypeNumber = ComponentType::AudioSource;
    static constexpr const char* TypeName = "AudioSource";

    AudioSystem* audioSystem = nullptr;
    std::vector<std::unique_ptr<Sound>> sounds;  // a null entry is an empty one
    SoundPlaySettings settings;
    SoundGroup ownGroup;
    SoundGroup* parentGroup = nullptr;
    tarn::mix::Dsp* fader = nullptr;
    bool playOnLoad = false;
    bool pendingRemoval = false;
    bool positional = false;
    bool ducksMusic = false;  // "Ducks Music": the music bus gives way while it sounds
    std::string listenerName;
    bool stream = false;
    std::string groupName;  // "music", "fx" or "ui" somewhere in it picks the parent group
    std::string soundPath;
    std::vector<std::string> soundPaths;
    float panScale = 1.0f;
    float distanceScale = 1.0f;
    float dopplerScale = 1.6f;
    float volume = 0.0f;  // silent unless the data gives "Volume"
    float previousScaledDistance = 0.0f;
    float basePitch = 0.0f;
    tarn::mix::Dsp* pitchShifter = nullptr;

    AudioSource();
    // A fresh group below the same parent, the sounds made again, no DSPs yet.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    template <typename V>
    void Describe(V& v) {
        v.Dumped("sounds", static_cast<int>(sounds.size()));
        v.Float("Volume", volume);
        v.Dumped("volume", volume);
        v.Float("Pan", settings.pan);
        v.Float("Frequency", settings.frequency);
        v.Int("Loop Count", settings.loopCount);
        v.Float("Pan Scale", panScale);
        v.Float("Distance Scale", distanceScale);
        v.Float("Doppler Scale", dopplerScale);
        // Chosen once, when the source is made.
        v.Fixed("Positional", positional);
        v.Fixed("Ducks Music", ducksMusic);
        v.Fixed("Listener", listenerName);
        v.Fixed("Play on Load", playOnLoad);
        v.Fixed("Stream", stream);
        if (v.Fixed("Group", groupName)) ChooseGroup();
        if (v.Fixed("Sound", soundPath)) Sound::SoundCreate(sounds, soundPath, stream);
        if (v.Names("Sounds", soundPaths)) {
            for (const std::string& path : soundPaths) Sound::SoundCreate(sounds, path, stream);
        }
        v.State("pendingRemoval", pendingRemoval);
    }

    // An object's data: its "AudioSource" member (a path of a JSON file, or an object), or
    // the object's own keys when it has no such member.
    void Read(const JsonValue& object);
    // A JSON file whose root is read by the same rules.
    void ReadFile(const std::string& path);
    // The keys themselves.
    void ReadKeys(const JsonValue& keys) { DescribedComponent::Read(keys); }

    void Init() override;
    void Update(float dt) override;
    int PositionalUpdate();
    // The object of this scene named `listenerName`, looked up now; null when there is none.
    GameObject* Listener() const;

    int PlayByName(const std::string& name);
    int PlayByNameVaried(const std::string& name, float amount);
    // The first sound whose path contains `name`; 0 (the first sound) when none does.
    int IndexOf(const std::string& name) const;
    // The sound at `index`, or null when out of range or empty.
    Sound* SoundAt(int index) const;
    // Plays the sound at `index` with variation; nothing (and -3) when there is none there.
    int PlayVariedAt(int index, float amount);
    // The fader's gain in dB; -80 without a fader.
    // Where every source's fader starts, on its linear scale: the level the music is mixed for.
    static constexpr float StartFaderLinear = 0.8f;
    float FaderGain() const;
    int SetFaderGain(float gain);

private:
    void Attach();
    void ChooseGroup();
    void ReadFileAt(const std::string& path, int depth);
    void ReadAt(const JsonValue& object, int depth);
    Sound* Find(const std::string& name) const;
};
