/*
 * Plays a list of tracks by loading each one into the LevelSound on the same object and starting
 * its first sound through the AudioSource. The manifest fills the list before Init, which starts
 * the chosen track, registers for the mute action and takes over the group's volume. Next and
 * Previous go through PlayTrack, while volume and mute work on the level sound's group, with
 * savedVolume holding the level to return to.
 */
#include "music/BehaviorMusicPlayer.h"

#include "audio/AudioDataFile.h"
#include "audio/AudioSource.h"
#include "audio/LevelSound.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Trace.h"
#include "objects/GameObject.h"

namespace {

// A track name becomes a folder name: nothing that could leave the tracks folder.
bool PlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find(':') == std::string::npos;
}

// Also brings negative indexes into range: -1 of 4 gives 3, and 4 gives 0. The count must not be
// 0.
int Wrap(int index, int count) { return ((index % count) + count) % count; }

}  // namespace

void BehaviorMusicPlayer::StartOn(int index) {
    if (!trackNames.empty()) currentIndex = Wrap(index, static_cast<int>(trackNames.size()));
}

void BehaviorMusicPlayer::ReadManifest(const std::string& path) {
    const std::string failure = "Failed to read music manifest " + path;
    // Set before the checks below, so that Init does not add a second message when the manifest
    // yields no tracks.
    manifestReported = true;
    if (!IsGamePath(path)) {
        TraceError("BehaviorMusicPlayer", "Read", failure + ". The path leaves the game folder.");
        return;
    }
    JsonDocument document;
    if (!ReadAudioDataFile(path, "BehaviorMusicPlayer", failure, document)) return;
    if (const JsonValue* list = JsonArray(document, "MusicManifest")) {
        for (const JsonValue& entry : list->GetArray()) {
            // Entries that are not strings or not plain names are skipped, so later tracks move up
            // an index.
            if (entry.IsString() && PlainName(entry.GetString())) trackNames.emplace_back(entry.GetString());
        }
    }
    if (trackNames.empty()) {
        TraceError("BehaviorMusicPlayer", "Read", "Music manifest " + path + " names no tracks; no music will play");
    }
}

std::string BehaviorMusicPlayer::TrackPath(const std::string& name) {
    return "Assets/JSONs/Audio/Tracks/" + name + "/LevelSound.json";
}

LevelSound* BehaviorMusicPlayer::FindLevelSound() const { return owner ? owner->Get<LevelSound>() : nullptr; }

void BehaviorMusicPlayer::Init() {
    Component::Init();
    if (trackNames.empty() && !manifestReported) {
        TraceError("BehaviorMusicPlayer", "Init", "No music manifest with tracks; no music will play");
        manifestReported = true;
    }
    if (!noAutoplay) PlayTrack(currentIndex);
    if (Input* input = GetEngine().Get<Input>()) input->AddActionListener(this, Action::Mute, KeyPressed);
    // Read after PlayTrack, so the saved volume is the one the group has once the first track is
    // loaded.
    if (LevelSound* level = FindLevelSound()) savedVolume = level->group.GetVolume();
}

bool BehaviorMusicPlayer::PlayTrack(int index) {
    LevelSound* level = FindLevelSound();
    if (trackNames.empty() || !level) return false;
    currentIndex = Wrap(index, static_cast<int>(trackNames.size()));
    level->ReadFile(TrackPath(trackNames[static_cast<size_t>(currentIndex)]));
    level->Init();
    // Init was called directly, so the flag is set by hand to keep the base update from running it
    // again for this track.
    level->initialised = true;
    if (auto* source = owner->Get<AudioSource>()) {
        // A tempo of 120 gives 1.0 and 150 gives 0.8; a tempo of 0 leaves the setting as it was
        // and avoids dividing by zero.
        if (level->tempo != 0.0f) source->settings.frequency = 120.0f / level->tempo;
        if (!source->sounds.empty()) source->PlayVariedAt(0, 0.0f);
    }
    return true;
}

bool BehaviorMusicPlayer::Next() { return PlayTrack(currentIndex + 1); }

bool BehaviorMusicPlayer::Previous() { return PlayTrack(currentIndex - 1); }

void BehaviorMusicPlayer::SetSavedVolume(float volume) {
    savedVolume = volume;
    // While muted the new volume is only remembered. Muted at 0.5 and raised to 0.6, the group
    // stays at 0 until ToggleMute restores 0.6.
    if (LevelSound* level = FindLevelSound(); level && !muted) level->group.SetVolume(volume);
}

void BehaviorMusicPlayer::ToggleMute() {
    LevelSound* level = FindLevelSound();
    if (!level) return;
    if (muted) {
        level->group.SetVolume(savedVolume);
        muted = false;
    } else {
        // The group's volume has to be saved before it is set to 0, or unmuting would restore
        // silence.
        savedVolume = level->group.GetVolume();
        level->group.SetVolume(0.0f);
        muted = true;
    }
}

void BehaviorMusicPlayer::OnKey(int key, int event) {
    if (key == keyM) OnAction(Action::Mute, event);
}

void BehaviorMusicPlayer::OnAction(int action, int event) {
    if (action == Action::Mute && event == KeyPressed) ToggleMute();
}

void BehaviorMusicPlayer::Update(float dt) {
    Component::Update(dt);
    // The pause step sets this flag, so the filter is opened once, on the first update after it.
    if (!eqResetPending) return;
    eqResetPending = false;
    if (LevelSound* level = FindLevelSound()) level->SetFilterFrequency(LevelSound::OpenFrequency);
}

