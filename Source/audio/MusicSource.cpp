/*
 * Plays a list of sounds one entry at a time, moving on when a beat cue arrives through OnBeat.
 * ReadFile and ReadSourceKeys fill the settings, the sounds and the cue triples; Init then
 * prepares the channel group and, for the low-pass and high-pass kinds, a filter on it. Update
 * ties that filter or the fader to the player's speed when the source is velocity driven. OnBeat
 * schedules the next entry on the mixer's DSP clock, so the start does not depend on when in the
 * frame the call comes.
 */
#include "audio/MusicSource.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioDataFile.h"
#include "audio/AudioSystem.h"
#include "audio/IPlayerView.h"
#include "audio/LevelSound.h"
#include "audio/Maestro.h"
#include "engine/InspectFields.h"
#include "engine/Trace.h"
#include "mixer/Mixer.h"
#include "objects/ComponentType.h"
#include "objects/GameObject.h"

namespace mix = tarn::mix;

namespace {

constexpr double kOutputRate = 48000.0;  // the delay is counted in output samples at 48 kHz

// Each cue is (trigger, phrase length, beat offset); a non-integer counts as 0.
MusicSource::Cue CueFrom(const JsonValue& triple, const std::string& path) {
    // Missing or non-integer values stay 0, so a malformed triple still yields a cue. The order is
    // trigger, phrase length, beat offset, while Maestro::Queue takes the beat offset first.
    int values[3] = {0, 0, 0};
    bool bad = !triple.IsArray() || triple.Size() != 3;
    if (triple.IsArray()) {
        for (rapidjson::SizeType i = 0; i < triple.Size() && i < 3; ++i) {
            if (triple[i].IsInt()) {
                values[i] = triple[i].GetInt();
            } else {
                bad = true;
            }
        }
    }
    if (bad) TraceError("MusicSource", "Read", "\"TDO\" of " + path + " holds a cue that is not three integers; non-integers count as 0");
    if (values[1] <= 0) TraceError("MusicSource", "Read", "\"TDO\" of " + path + " holds a cue with a phrase length of 0 or less; it never fires");
    return MusicSource::Cue{values[0], values[1], values[2]};
}

}  // namespace

MusicSource::MusicSource(LevelSound* levelSound) : levelSound(levelSound) {}

// The filter pointer is not copied and stays null: each source releases its own filter in the
// destructor, and the copy gets one from its own Init. currentEntry is copied, so the copy goes on
// from the same entry.
MusicSource::MusicSource(const MusicSource& other)
    : AudioSource(other),
      levelSound(other.levelSound),
      cues(other.cues),
      currentEntry(other.currentEntry),
      velocityDriven(other.velocityDriven),
      velocityDspType(other.velocityDspType),
      velocityDspAmount(other.velocityDspAmount),
      stinger(other.stinger),
      fill(other.fill) {
    // The base copy drops empty entries' places only for descriptors; keep every position.
    if (sounds.size() != other.sounds.size()) {
        sounds.clear();
        for (const auto& sound : other.sounds) {
            if (sound && !sound->path.empty()) {
                Sound::SoundCreate(sounds, sound->path, true);
            } else {
                sounds.push_back(nullptr);
            }
        }
    }
}

MusicSource::~MusicSource() {
    // Maestro holds a raw pointer for each queued cue; one left behind would be called on a
    // destroyed source.
    if (Maestro* maestro = Maestro::Instance()) maestro->RemoveSource(this);
    if (velocityEq) {
        const AudioSystem* audio = AudioSystem::Instance();
        // The filter belongs to the mixer system, so it is detached and released only while that
        // system exists; otherwise the pointer is just dropped.
        if (audio && audio->system) {
            if (ownGroup.channelGroup) ownGroup.channelGroup->removeDSP(velocityEq);
            velocityEq->release();
        }
        velocityEq = nullptr;
    }
}

void MusicSource::ReadFile(const std::string& path) {
    const std::string failure = "Failed to read MusicSource " + path;
    if (!EndsInJson(path)) {
        TraceError("MusicSource", "Read", failure + ". Expected filetype .json.");
        return;
    }
    if (!IsGamePath(path)) {
        TraceError("MusicSource", "Read", failure + ". The path leaves the game folder.");
        return;
    }
    JsonDocument document;
    if (!ReadAudioDataFile(path, "MusicSource", failure, document)) return;
    ReadSourceKeys(document);
    // Cues.
    if (const JsonValue* tdo = JsonArray(document, "TDO")) {
        // "TDO" may be one triple or a list of them, and the first element decides: [3, 16, 4] is
        // a single cue, [[3, 16, 4], [5, 8, 0]] gives two. An empty array adds none.
        if (tdo->Size() > 0 && !(*tdo)[0].IsArray()) {
            cues.push_back(CueFrom(*tdo, path));
        } else {
            for (const JsonValue& triple : tdo->GetArray()) cues.push_back(CueFrom(triple, path));
        }
    } else if (JsonMember(document, "TDO")) {
        TraceError("MusicSource", "Read", "\"TDO\" of " + path + " is not an array");
    }
}

void MusicSource::ReadSourceKeys(const JsonValue& keys) {
    ReadBool(keys, "Positional", positional);
    ReadFloat(keys, "Pan Scale", panScale);
    ReadInt(keys, "Loop Count", settings.loopCount);
    ReadFloat(keys, "Volume", volume);
    ReadFloat(keys, "Frequency", settings.frequency);
    ReadFloat(keys, "Pan", settings.pan);
    ReadBool(keys, "Play on Load", playOnLoad);
    ReadBool(keys, "Velocity Driven", velocityDriven);
    std::string kind;
    if (ReadString(keys, "Velocity DSP", kind)) {
        // The tests are case-sensitive and the first match wins. A name that matches none of them
        // leaves the type as it was.
        if (kind.find("Fader") != std::string::npos || kind.find("Volume") != std::string::npos) {
            velocityDspType = Fader;
        } else if (kind.find("LP") != std::string::npos) {
            velocityDspType = LowPass;
        } else if (kind.find("HP") != std::string::npos) {
            velocityDspType = HighPass;
        }
    }
    ReadFloat(keys, "Velocity DSP Amount", velocityDspAmount);
    ReadBool(keys, "Stinger", stinger);
    ReadBool(keys, "Fill", fill);
    std::string path;
    // "Sound" is added ahead of "Sounds", so when both are given it comes first in the playing
    // order.
    if (ReadString(keys, "Sound", path)) Sound::SoundCreate(sounds, path, true);
    if (const JsonValue* list = JsonArray(keys, "Sounds")) {
        for (const JsonValue& entry : list->GetArray()) {
            if (entry.IsString()) {
                Sound::SoundCreate(sounds, entry.GetString(), true);
            } else {
                sounds.push_back(nullptr);  // a silent section
            }
        }
    }
}

void MusicSource::Init() {
    if (levelSound && levelSound->owner) owner = levelSound->owner;
    // The fader keeps the gain it has; only a new fader starts at 0.8.
    const bool hadFader = fader != nullptr;
    // Read before the base Init, so that the level from before can be put back afterwards.
    const float gain = FaderGain();
    AudioSource::Init();
    if (hadFader) SetFaderGain(gain);
    mix::System* system = audioSystem ? audioSystem->system : nullptr;
    // The null check keeps a second Init from adding another filter to the group.
    if (!velocityEq && system && ownGroup.channelGroup &&
        (velocityDspType == LowPass || velocityDspType == HighPass) &&
        system->createDSPByType(mix::DSP_TYPE_MULTIBAND_EQ, &velocityEq) == mix::OK) {
        velocityEq->setActive(true);
        velocityEq->setBypass(false);
        ownGroup.channelGroup->addDSP(mix::DSP_HEAD, velocityEq);
        if (velocityDspType == LowPass) {
            velocityEq->setParameterInt(mix::multiband_eq::A_FILTER, mix::multiband_eq::LOWPASS_24DB);
            velocityEq->setParameterFloat(mix::multiband_eq::A_FREQUENCY, 20.0f);
        } else {
            velocityEq->setParameterInt(mix::multiband_eq::A_FILTER, mix::multiband_eq::HIGHPASS_24DB);
            // The same value VelocityFrequency gives for speed 0, so the filter starts where a
            // standing player would put it.
            velocityEq->setParameterFloat(mix::multiband_eq::A_FREQUENCY, velocityDspAmount * 20000.0f);
        }
    }
}

bool MusicSource::PlayerSpeed(float& speed) const {
    // Looked up each time, so a player that goes away is never read.
    GameObject* player = owner ? owner->FindObject("Object_Player") : nullptr;
    Component* controller = player ? player->FindComponent(ComponentType::BehaviorPlayerController) : nullptr;
    const auto* view = dynamic_cast<const IPlayerView*>(controller);
    if (!view) return false;
    speed = view->SmoothedSpeed();
    return true;
}

// Low-pass opens as speed rises: at amount 1, speed 600 gives 600 / 1200 * 20000 = 10000.
// High-pass comes down instead: at amount 1, speed 400 gives 20000 - 10000 = 10000, and speed 800
// reaches 0.
float MusicSource::VelocityFrequency(float speed) const {
    if (velocityDspType == LowPass) return speed / (velocityDspAmount * 1200.0f) * 20000.0f;
    return velocityDspAmount * 20000.0f - speed / 1200.0f * 30000.0f;
}

// The layer fades in with speed up to the level of the others and no further: a boost must
// not push it over the mix.
float MusicSource::VelocityFaderGain(float speed) {
    return GainFromLinear(std::min(speed / 1200.0f, StartFaderLinear));
}

void MusicSource::Update(float dt) {
    AudioSource::Update(dt);
    float speed = 0.0f;
    // Without a player the filter or fader keeps its last setting.
    if (!velocityDriven || !PlayerSpeed(speed)) return;
    if (velocityDspType == Fader) {
        SetFaderGain(VelocityFaderGain(speed));
    } else if (velocityEq) {
        velocityEq->setParameterFloat(tarn::mix::multiband_eq::A_FREQUENCY, VelocityFrequency(speed));
    }
}

// Stingers and fills restart entry 0 on each cue. Other sources step forward: currentEntry begins
// at -1, so with three entries the cues play 0, 1 and 2, and a fourth cue returns before the Stop
// below and leaves entry 2 sounding. An empty list returns early on both paths.
void MusicSource::OnBeat(int counter, float delay) {
    (void)counter;
    const int count = static_cast<int>(sounds.size());
    if (stinger || fill) {
        if (count == 0) return;
        currentEntry = 0;
    } else {
        if (currentEntry >= count - 1) return;  // the last entry keeps playing
        currentEntry += 1;
    }
    ownGroup.Stop();
    cuesPlayed += 1;
    lastDelay = delay;
    if (ownGroup.channelGroup) {
        unsigned long long clock = 0, parent = 0;
        ownGroup.channelGroup->getDSPClock(&clock, &parent);
        // Seconds become samples: a delay of 0.25 gives 12000. A zero or negative delay starts at
        // the current clock value, which also keeps a negative offset from wrapping in the
        // unsigned sum.
        const long long offset = std::llround(static_cast<double>(delay) * kOutputRate);
        lastStartClock = offset > 0 ? clock + static_cast<unsigned long long>(offset) : clock;
        // The delay sits on the group and is set before the sound is played, so the new entry does
        // not begin ahead of the beat.
        ownGroup.channelGroup->setDelay(lastStartClock, 0, false);
    }
    // A null entry is a silent section: the previous sound has been stopped and the entry counted,
    // but nothing new starts.
    if (Sound* sound = SoundAt(currentEntry)) sound->SoundPlayFromSettings(&settings);
}

bool MusicSource::ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const {
    AudioSource::ReportState(state, allocator);
    state.AddMember("currentEntry", currentEntry, allocator);
    state.AddMember("startDelay", lastDelay, allocator);
    // The cast selects rapidjson's uint64_t constructor; on platforms where unsigned long long is
    // a distinct type, the overloads would be ambiguous without it.
    state.AddMember("startClock", static_cast<uint64_t>(lastStartClock), allocator);
    state.AddMember("cuesPlayed", cuesPlayed, allocator);
    return true;
}

void MusicSource::Inspect() {
    InspectFields::Show("Current Entry", currentEntry);
    InspectFields::Show("Velocity Driven", velocityDriven);
    InspectFields::Float("Velocity DSP Amount", velocityDspAmount);
    AudioSource::Inspect();
}
