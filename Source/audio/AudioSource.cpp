/*
 * Plays an object's sounds through a mixer group of its own, hung below one of the top groups.
 * Reading fills the settings and creates the sounds, following a file name to further files if
 * need be; the first Update then runs Init, which adds the fader and, for a positional source, the
 * pitch shifter. Later updates set pan, loudness and pitch from the listener's place, and the play
 * methods pick a sound by part of its path or by index. The mixer units belong to this object and
 * are released only while the audio system is alive.
 */
#include "audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioDataFile.h"
#include "audio/AudioSystem.h"
#include "engine/Trace.h"
#include "mixer/Mixer.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

namespace mix = tarn::mix;

namespace {

constexpr float kHearing = 1280.0f;  // scaled distance at which a positional source is at half loudness
constexpr int kMaxFileDepth = 8;     // a file form naming itself must not read forever


// When the audio system has gone first, its mixer units must not be touched, and ReleaseDsp then
// merely forgets the pointer.
bool MixerAlive() {
    const AudioSystem* audio = AudioSystem::Instance();
    return audio && audio->system;
}

// Takes a unit out of the group's chain and frees it.
void ReleaseDsp(SoundGroup& group, mix::Dsp*& dsp) {
    if (!dsp) return;
    if (MixerAlive()) {
        if (group.channelGroup) group.channelGroup->removeDSP(dsp);
        dsp->release();
    }
    dsp = nullptr;
}

}  // namespace

AudioSource::AudioSource() : audioSystem(AudioSystem::Instance()) {
    // Points into this very object, so a copy has to set it again.
    settings.groupOverride = &ownGroup;
    parentGroup = audioSystem ? audioSystem->GetGroup(SOUND_GROUP_SFX) : nullptr;
    Attach();
}

AudioSource::AudioSource(const AudioSource& other)
    : DescribedComponent(other),
      audioSystem(other.audioSystem),
      settings(other.settings),
      parentGroup(other.parentGroup),
      playOnLoad(other.playOnLoad),
      positional(other.positional),
      ducksMusic(other.ducksMusic),
      listenerName(other.listenerName),
      stream(other.stream),
      groupName(other.groupName),
      soundPath(other.soundPath),
      soundPaths(other.soundPaths),
      panScale(other.panScale),
      distanceScale(other.distanceScale),
      dopplerScale(other.dopplerScale),
      volume(other.volume),
      basePitch(other.basePitch) {
    // The copy has no fader or pitch shifter yet. Clearing this makes its first Update run Init,
    // which creates them.
    initialised = false;
    // The copied settings still point at the other source's group; without this the copy would
    // play into it.
    settings.groupOverride = &ownGroup;
    Attach();
    for (const auto& sound : other.sounds) {
        if (!sound) {
            // Empty entries are kept so that an index means the same sound in the copy.
            sounds.push_back(nullptr);
        } else if (sound->path.empty()) {
            // A descriptor without audio stays without audio.
            sounds.push_back(std::make_unique<Sound>(std::string(), sound->stream));
        } else {
            Sound::SoundCreate(sounds, sound->path, sound->stream);
        }
    }
}

AudioSource::~AudioSource() {
    // Members are destroyed in reverse order of declaration, which would take ownGroup before the
    // sounds. Clearing them here lets them go while their group still exists.
    sounds.clear();
    ReleaseDsp(ownGroup, pitchShifter);
    ReleaseDsp(ownGroup, fader);
}

void AudioSource::Attach() {
    if (audioSystem && audioSystem->system) ownGroup.CreateFMODGroup(audioSystem->system);
    if (parentGroup) parentGroup->AddSubGroup(ownGroup);
}

void AudioSource::Read(const JsonValue& object) { ReadAt(object, 0); }

void AudioSource::ReadFile(const std::string& path) { ReadFileAt(path, 0); }

void AudioSource::ReadAt(const JsonValue& object, int depth) {
    // A string leads to a file, an object holds the keys, and with no such member the object
    // itself holds them. A member of some other type, such as a number, reads nothing.
    const JsonValue* member = JsonMember(object, TypeName);
    if (member && member->IsString()) {
        ReadFileAt(member->GetString(), depth + 1);
    } else if (member && member->IsObject()) {
        ReadKeys(*member);
    } else if (!member) {
        ReadKeys(object);
    }
}

void AudioSource::ReadFileAt(const std::string& path, int depth) {
    const std::string failure = "Failed to read AudioSource " + path;
    if (!EndsInJson(path)) {
        TraceError("AudioSource", "Read", failure + ". Expected filetype .json.");
        return;
    }
    // ReadFile starts at depth 0, so a file naming itself is read nine times, at depths 0 to 8,
    // and refused at 9.
    if (depth > kMaxFileDepth) {
        TraceError("AudioSource", "Read", failure + ". Too many nested files.");
        return;
    }
    JsonDocument document;
    if (!ReadAudioDataFile(path, "AudioSource", failure, document)) return;
    ReadAt(document, depth);
}

void AudioSource::ChooseGroup() {
    // Tested in the order music, fx, ui, and the first match wins: "music_fx" goes to music. A
    // name that matches none keeps the parent set by the constructor.
    int chosen = -1;
    if (groupName.find("music") != std::string::npos) {
        chosen = SOUND_GROUP_MUSIC;
    } else if (groupName.find("fx") != std::string::npos) {
        chosen = SOUND_GROUP_SFX;
    } else if (groupName.find("ui") != std::string::npos) {
        chosen = SOUND_GROUP_UI;
    }
    if (chosen >= 0 && audioSystem) {
        parentGroup = audioSystem->GetGroup(chosen);
        if (parentGroup) parentGroup->AddSubGroup(ownGroup);
    }
}

void AudioSource::Init() {
    Component::Init();
    ownGroup.Init();
    mix::System* system = audioSystem ? audioSystem->system : nullptr;
    // The test for an existing fader keeps a repeated Init from adding a second one.
    if (!fader && system && ownGroup.channelGroup && system->createDSPByType(mix::DSP_TYPE_FADER, &fader) == mix::OK) {
        fader->setActive(true);
        fader->setBypass(false);
        ownGroup.channelGroup->addDSP(mix::DSP_HEAD, fader);
    }
    SetFaderGain(GainFromLinear(StartFaderLinear));
    ownGroup.SetVolume(volume);
    if (ducksMusic && ownGroup.channelGroup) ownGroup.channelGroup->setSidechainSend(AudioSystem::MusicDuckKey);
    // Taken once here; the positional pitch is an offset from this value, not from the current
    // frequency setting.
    basePitch = settings.frequency;
    if (positional && !pitchShifter && system && ownGroup.channelGroup &&
        system->createDSPByType(mix::DSP_TYPE_PITCHSHIFT, &pitchShifter) == mix::OK) {
        pitchShifter->setActive(true);
        pitchShifter->setBypass(false);
        ownGroup.channelGroup->addDSP(mix::DSP_HEAD, pitchShifter);
    }
}

void AudioSource::Update(float dt) {
    if (!initialised) Init();
    ownGroup.Update(dt);
    // Before the play on load below, so that sound starts with pan and loudness already set.
    if (positional) PositionalUpdate();
    if (playOnLoad && !sounds.empty()) {
        if (sounds[0]) sounds[0]->SoundPlayFromSettings(&settings);
        // Cleared even when the first entry is empty. With no sounds at all the flag stays set and
        // waits for one.
        playOnLoad = false;
    }
}

GameObject* AudioSource::Listener() const {
    // Found by name each time: the listener may go away (and its record with it) first.
    return owner && !listenerName.empty() ? owner->FindObject(listenerName) : nullptr;
}

int AudioSource::PositionalUpdate() {
    const Transform* own = owner ? owner->Get<Transform>() : nullptr;
    const GameObject* listener = Listener();
    const Transform* heard = listener ? listener->Get<Transform>() : nullptr;
    if (!own || !heard) return SOUND_ERROR_NOTHING_DONE;
    const Vec3& a = own->translation;
    const Vec3& b = heard->translation;
    // Signed horizontal offset in units of the hearing distance: with both scales at 1, a source
    // 640 to the right gives 0.5, which is also its pan.
    const float d = (a.x - b.x) * distanceScale / (panScale * kHearing);
    if (std::fabs(d) < 2.0f) {
        const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        const float s = std::sqrt(dx * dx + dy * dy + dz * dz) * distanceScale;
        const float near = kHearing - s;
        // A cubic falloff with its flat part in the middle. At distance 0 near is 1280 and g is 1;
        // at 1280 near is 0 and g is 0.5; at 2560 near is -1280 and g is 0, silence.
        const float g = near * near * near / (2.0f * kHearing * kHearing * kHearing) + 0.5f;
        SetFaderGain(GainFromLinear(g));
        // Zero means there is no earlier distance to compare with, so the first pass leaves the
        // pitch alone. Afterwards moving away lowers it: from 100 to 164 with the default scale is
        // 64 / 2560 * 1.6, or 0.04 below the base.
        if (previousScaledDistance != 0.0f && pitchShifter)
            pitchShifter->setParameterFloat(
                mix::pitchshift::PITCH, basePitch - (s - previousScaledDistance) / (2.0f * kHearing) * dopplerScale);
        previousScaledDistance = s;
    } else {
        SetFaderGain(-80.0f);
    }
    // Pan is full from an offset of 1 on, while loudness goes on falling until the cutoff at 2.
    return ownGroup.SetPan(std::clamp(d, -1.0f, 1.0f));
}

Sound* AudioSource::Find(const std::string& name) const {
    for (const auto& sound : sounds) {
        // Matches any part of the path, with case respected; the first in list order wins, so a
        // short name may find an earlier sound than intended.
        if (sound && sound->path.find(name) != std::string::npos) return sound.get();
    }
    return nullptr;
}

int AudioSource::PlayByName(const std::string& name) {
    Sound* sound = Find(name);
    return sound ? sound->SoundPlayFromSettings(&settings) : SOUND_ERROR_NULL_SOUND;
}

int AudioSource::PlayByNameVaried(const std::string& name, float amount) {
    Sound* sound = Find(name);
    return sound ? sound->PlayVaried(settings, amount) : SOUND_ERROR_NULL_SOUND;
}

int AudioSource::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < sounds.size(); ++i) {
        if (sounds[i] && sounds[i]->path.find(name) != std::string::npos) return static_cast<int>(i);
    }
    // Also the answer when nothing matches, so PlayVariedAt(IndexOf(name), amount) then plays the
    // first sound, where PlayByNameVaried plays none.
    return 0;
}

Sound* AudioSource::SoundAt(int index) const {
    return index >= 0 && index < static_cast<int>(sounds.size()) ? sounds[static_cast<size_t>(index)].get() : nullptr;
}

int AudioSource::PlayVariedAt(int index, float amount) {
    Sound* sound = SoundAt(index);
    return sound ? sound->PlayVaried(settings, amount) : SOUND_ERROR_NULL_SOUND;
}

float AudioSource::FaderGain() const {
    // Set beforehand so that a source without a fader reads as silent.
    float gain = -80.0f;
    if (fader) fader->getParameterFloat(mix::fader::GAIN, &gain);
    return gain;
}

int AudioSource::SetFaderGain(float gain) {
    // Without a fader this is a mixer error code, positive, unlike the negative SOUND_ERROR
    // values. Init and PositionalUpdate ignore it and carry on.
    return fader ? fader->setParameterFloat(mix::fader::GAIN, gain) : mix::ERR_INVALID_HANDLE;
}
