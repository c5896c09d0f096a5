/*
 * Loads a level's music layers and brings them in as the level's progress rises. The layers come
 * from an object or through a chain of files, and Init then resets the beat grid, hooks the layers
 * into the group and sets up the filter. Update compares the progress with the last value it
 * handled and passes newly reached cues to the Maestro, which starts them on the beat. Opening
 * cues go there directly, while later ones wait in a list and leave it one at a time, each with a
 * fill where there is room. Reaching the door fades the whole group.
 */
#include "audio/LevelSound.h"

#include "audio/AudioDataFile.h"
#include "audio/AudioSystem.h"
#include "audio/ILevelProgress.h"
#include "audio/Maestro.h"
#include "audio/TempoTools.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Events.h"
#include "engine/Trace.h"
#include "mixer/Mixer.h"
#include "objects/GameObject.h"

namespace mix = tarn::mix;

namespace {
// Ends chains of files that name each other. ReadDocument starts at depth 1 and can open eight
// files in a row; ReadFile starts at 0 and can open nine.
constexpr int kMaxFileDepth = 8;
constexpr const char* kStatsName = "Object_LevelStats";
}  // namespace

LevelSound::LevelSound() {
    AudioSystem* audio = AudioSystem::Instance();
    if (audio && audio->system) {
        group.CreateFMODGroup(audio->system);
        if (SoundGroup* music = audio->GetGroup(SOUND_GROUP_MUSIC)) music->AddSubGroup(group);
    }
}

// The copy gets its own group from the default constructor. The filter, the door listener and the
// progress stay at their initial values until its own Init and Update. Waiting cues are not
// copied, since they point at the other object's sources.
LevelSound::LevelSound(const LevelSound& other)
    : LevelSound() {
    ownerId = other.ownerId;
    tempo = other.tempo;
    text = other.text;
    musicSourcePaths = other.musicSourcePaths;
    phraseLength = other.phraseLength;
    for (const auto& source : other.musicSources) {
        auto copy = std::make_unique<MusicSource>(*source);
        // The copied source would otherwise still refer to the level sound it came from.
        copy->levelSound = this;
        musicSources.push_back(std::move(copy));
    }
}

LevelSound::~LevelSound() {
    DestroySources();
    if (eq) {
        const AudioSystem* audio = AudioSystem::Instance();
        // The filter belongs to the mixer system, so once that is gone the pointer is only
        // dropped, not used.
        if (audio && audio->system) {
            if (group.channelGroup) group.channelGroup->removeDSP(eq);
            eq->release();
        }
        eq = nullptr;
    }
}

void LevelSound::DestroySources() {
    // Each source takes its queued cues with it.
    waitingCues.clear();
    musicSources.clear();
}

void LevelSound::ReadDocument(const JsonValue& document) {
    const JsonValue* member = JsonMember(document, TypeName);
    if (!member) return;
    if (member->IsString()) {
        ReadFileAt(member->GetString(), 1);
    } else if (member->IsObject()) {
        // Sources are cleared only once a usable object has been found; a missing or wrong member
        // leaves the present music as it was.
        DestroySources();
        Read(*member);
    } else {
        TraceError("LevelSound", "Read", "\"LevelSound\" is neither a file path nor an object");
    }
}

void LevelSound::ReadFile(const std::string& path) { ReadFileAt(path, 0); }

void LevelSound::ReadFileAt(const std::string& path, int depth) {
    const std::string failure = "Failed to read LevelSound " + path;
    if (!IsGamePath(path)) {
        TraceError("LevelSound", "Read", failure + ". The path leaves the game folder.");
        return;
    }
    if (depth > kMaxFileDepth) {
        TraceError("LevelSound", "Read", failure + ". Too many nested files.");
        return;
    }
    JsonDocument document;
    if (!ReadAudioDataFile(path, "LevelSound", failure, document)) return;
    const JsonValue* member = JsonMember(document, TypeName);
    if (member && member->IsObject()) {
        DestroySources();
        Read(*member);
    } else if (member && member->IsString()) {
        // A file may just name another file; the depth rises with each step so that a loop comes
        // to an end.
        ReadFileAt(member->GetString(), depth + 1);
    } else {
        TraceError("LevelSound", "Read", failure + ". It has no \"LevelSound\" object.");
    }
}

// Runs when the path list is read. Old sources go first, so reading again replaces the layers
// instead of doubling them, and the new ones keep the order of the list.
void LevelSound::MakeSources() {
    DestroySources();
    for (const std::string& path : musicSourcePaths) {
        auto source = std::make_unique<MusicSource>(this);
        // The result is not examined here: a source is added for every path, whatever its file
        // gave.
        source->ReadFile(path);
        musicSources.push_back(std::move(source));
    }
}

void LevelSound::SetPhraseLength() {
    if (TempoTools* tools = TempoTools::Instance()) tools->phraseLength = phraseLength;
}

void LevelSound::Init() {
    Component::Init();
    // Init can run again on a level sound that is playing, so old sounds are stopped before the
    // grid restarts under them.
    for (auto& source : musicSources) source->ownGroup.Stop();
    // -1 lies below a trigger of 0, so the opening layers count as newly reached at the next
    // Update.
    previousProgress = -1;
    waitingCues.clear();
    if (Clock* clock = GetEngine().Get<Clock>()) clock->Init();
    TempoTools* tools = TempoTools::Instance();
    if (tools) tools->Init();
    for (auto& source : musicSources) {
        source->levelSound = this;
        source->Init();
        source->initialised = true;
        group.AddSubGroup(source->ownGroup);
    }
    // Set after the tools' own Init, so that the reset cannot undo it. Zero means no tempo was
    // given, and the tools keep theirs.
    if (tempo != 0.0f && tools) tools->SetTempo(tempo);
    EventSystem* events = GetEngine().Get<EventSystem>();
    // The flag keeps a repeated Init from registering a second time.
    if (events && !listensForDoor) {
        events->AddListener(EventExitDoorReached, this);
        listensForDoor = true;
    }
    AudioSystem* audio = AudioSystem::Instance();
    // Created once and kept over later Inits; a second filter on the same group would thin the
    // music twice.
    if (!eq && audio && audio->system && group.channelGroup &&
        audio->system->createDSPByType(mix::DSP_TYPE_MULTIBAND_EQ, &eq) == mix::OK) {
        eq->setActive(true);
        eq->setBypass(false);
        group.channelGroup->addDSP(mix::DSP_HEAD, eq);
        eq->setParameterInt(mix::multiband_eq::A_FILTER, mix::multiband_eq::HIGHPASS_24DB);
        eq->setParameterFloat(mix::multiband_eq::A_FREQUENCY, OpenFrequency);
    }
}

// The door ends the level: the music fades out while the skater celebrates, instead of being
// cut when the scene goes.
void LevelSound::OnEvent(std::shared_ptr<event_base> event) {
    if (!event || event->type != EventExitDoorReached) return;
    const float volume = group.GetVolume();
    // The rate is scaled by the current volume so the fade lasts DoorFadeSeconds from any level:
    // at 0.8 it is -0.8 per second. A silent group has nothing to fade.
    if (volume > 0.0f) group.StartFade(0.0f, -volume / DoorFadeSeconds, SOUND_FADE_DOWN);
}

ILevelProgress* LevelSound::FindProgress() const {
    if (!owner) return nullptr;
    // The name only has to contain the text, so a longer name matches too. The owner is tried
    // first, then the object it finds by that name.
    const GameObject* stats = owner->name.find(kStatsName) != std::string::npos ? owner : owner->FindObject(kStatsName);
    Component* component = stats ? stats->FindComponent(ComponentType::BehaviorObjectLevelStats) : nullptr;
    return dynamic_cast<ILevelProgress*>(component);
}

void LevelSound::Update(float dt) {
    Component::Update(dt);
    group.Update(dt);
    for (auto& source : musicSources) source->Update(dt);
    // Without statistics the last value stays, at first 0, so cues with trigger 0 still start.
    if (const ILevelProgress* progress = FindProgress()) currentProgress = progress->Progress();
    Maestro* maestro = Maestro::Instance();
    // Leaves before previousProgress is updated, so a rise seen without a Maestro is handled once
    // there is one.
    if (!maestro) return;
    if (currentProgress != previousProgress) {
        // The first pass, coming from -1, is not a delivery; otherwise a stinger would sound as
        // the level opens.
        const bool delivered = previousProgress >= 0 && currentProgress > previousProgress;
        for (auto& source : musicSources) {
            // Stingers and fills ignore their own cue lists: a stinger answers each delivery, and
            // a fill is placed by QueueFill.
            if (source->stinger || source->fill) {
                if (source->stinger && delivered) maestro->Queue(0, 1, source.get());
                continue;
            }
            for (const MusicSource::Cue& cue : source->cues) {
                // Passes triggers above the previous progress and up to the current one. From 10
                // to 30, triggers 20 and 30 pass and 10 does not; when progress falls, none do.
                if (previousProgress >= cue.trigger || cue.trigger > currentProgress) continue;
                // The opening layers start together; the later ones wait their turn.
                if (cue.trigger <= 0) {
                    maestro->Queue(cue.beatOffset, cue.phraseLength, source.get());
                } else {
                    waitingCues.push_back(WaitingCue{source.get(), cue});
                }
            }
        }
        previousProgress = currentProgress;
    }
    // At most one waiting layer is released per frame, and only when the Maestro holds no other
    // layer's cue.
    if (!waitingCues.empty() && !LayerCuePending()) {
        // Copied, because the erase below destroys the front element.
        const WaitingCue next = waitingCues.front();
        waitingCues.erase(waitingCues.begin());
        maestro->Queue(next.cue.beatOffset, next.cue.phraseLength, next.source);
        // Queued in the same call as the entry, so both offsets are counted from the same beat.
        QueueFill(next.cue);
    }
}

namespace {
// The remainder of a negative number is negative in C++, so the phrase is added once: -1 in a
// phrase of 16 gives 15. The phrase must be above zero.
int PhraseBeat(int beat, int phrase) { return ((beat % phrase) + phrase) % phrase; }
}  // namespace

// Counts as the Maestro does: the beat counted n is beat (n - 1) of its phrase, and a cue waits
// one more phrase for every whole phrase in its offset.
int LevelSound::FillBeatOffset(int lastBeat, const MusicSource::Cue& entry) {
    const int phrase = entry.phraseLength;
    if (phrase <= 0 || entry.beatOffset < 0 || lastBeat < 0) return -1;
    // Before the first beat, lastBeat is 0 and this gives the last position of a phrase, so the
    // next beat falls on position 0.
    const int now = PhraseBeat(lastBeat - 1, phrase);
    // Beats from the last one counted to the first beat at a phrase position, from 1 to phrase.
    auto until = [now, phrase](int position) { return PhraseBeat(position - now - 1, phrase) + 1; };
    // With a phrase of 16, lastBeat 5 and offset 0, now is 4 and the entry is 12 beats away, so
    // the fill is due in 8, at position 12.
    const int entryIn = until(entry.beatOffset % phrase) + phrase * (entry.beatOffset / phrase);
    const int fillIn = entryIn - FillBeats;
    // The fill would have to start on a beat already counted.
    if (fillIn < 1) return -1;
    const int position = PhraseBeat(now + fillIn, phrase);
    // Whole phrases left over go back into the offset. With entry offset 16 in the same example
    // the fill is 24 beats away; position 12 comes after 8, so one phrase is added and the result
    // is 28.
    return position + phrase * ((fillIn - until(position)) / phrase);
}

// A layer's entry is led in by the fill in the bar before it; one already in that bar comes
// in without one, and only one fill waits at a time.
void LevelSound::QueueFill(const MusicSource::Cue& entry) {
    Maestro* maestro = Maestro::Instance();
    const TempoTools* tools = TempoTools::Instance();
    if (!maestro || !tools || !tools->running) return;
    for (auto& source : musicSources) {
        if (!source->fill) continue;
        for (const Maestro::Cue& queued : maestro->queue) {
            // This fill is already queued for an earlier entry, so the new one goes without.
            if (queued.source == source.get()) return;
        }
        const int offset = FillBeatOffset(tools->beatCount, entry);
        // Uses the entry's own phrase length, since the offset was worked out in phrases of that
        // size.
        if (offset >= 0) maestro->Queue(offset, entry.phraseLength, source.get());
        // Only the first source marked as a fill is used.
        return;
    }
}

bool LevelSound::LayerCuePending() const {
    const Maestro* maestro = Maestro::Instance();
    if (!maestro) return false;
    for (const Maestro::Cue& queued : maestro->queue) {
        for (const auto& source : musicSources) {
            // Matched by source pointer, so cues queued by others do not hold back this level's
            // layers.
            if (!source->stinger && !source->fill && queued.source == source.get()) return true;
        }
    }
    return false;
}

int LevelSound::SetFilterFrequency(float hz) {
    // Before Init has made the filter there is nothing to set, and the caller gets an error code.
    return eq ? eq->setParameterFloat(mix::multiband_eq::A_FREQUENCY, hz) : mix::ERR_INVALID_HANDLE;
}

float LevelSound::FilterFrequency() const {
    float hz = 0.0f;
    if (eq) eq->getParameterFloat(mix::multiband_eq::A_FREQUENCY, &hz);
    return hz;
}

float LevelSound::GroupVolume() const {
    // The group's own record stands in when it has no channel group in the mixer.
    float volume = group.lastSetVolume;
    if (group.channelGroup) group.channelGroup->getVolume(&volume);
    return volume;
}
