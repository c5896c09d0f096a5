#pragma once
#include <memory>
#include <string>
#include <vector>

#include "audio/MusicSource.h"
#include "audio/ILevelSoundView.h"
#include "audio/SoundGroup.h"
#include "objects/DescribedComponent.h"
#include "objects/ComponentType.h"

namespace tarn::mix {
class Dsp;
}

class ILevelProgress;

// A level's music: its layers (music sources) in a group below the music group with a
// high-pass filter, the tempo, and the level's progress, whose rises queue the layers' cues.
class LevelSound : public DescribedComponent<LevelSound>, public ILevelSoundView {
public:
    static constexpr int TypeNumber = ComponentType::LevelSound;
    static constexpr const char* TypeName = "LevelSound";
    static constexpr float OpenFrequency = 20.0f;     // the filter lets everything through
    static constexpr float PausedFrequency = 800.0f;  // the thinned music of a paused level
    static constexpr float DoorFadeSeconds = 1.0f;    // the music's fade once the door is reached
    static constexpr int FillBeats = 4;               // a fill is one bar of four beats

    SoundGroup group;
    std::vector<std::unique_ptr<MusicSource>> musicSources;
    // Layers whose trigger was reached while another layer still waited for its beat: they
    // enter one per phrase, in order, so a quick run of deliveries is still heard as a build.
    struct WaitingCue {
        MusicSource* source = nullptr;
        MusicSource::Cue cue;
    };
    std::vector<WaitingCue> waitingCues;
    int previousProgress = -1;
    int currentProgress = 0;
    tarn::mix::Dsp* eq = nullptr;
    float tempo = 0.0f;
    SoundGroup* MusicGroup() override { return &group; }
    float Tempo() const override { return tempo; }
    std::string text;
    std::vector<std::string> musicSourcePaths;
    int phraseLength = 0;  // the tempo tools' phrase, when the file gives one
    bool listensForDoor = false;  // Init runs again with every track the music player loads

    LevelSound();
    LevelSound(const LevelSound& other);
    ~LevelSound() override;

    template <typename V>
    void Describe(V& v) {
        if (v.Names("Music Sources", musicSourcePaths)) MakeSources();
        // Taken by the tempo tools at Init.
        v.Fixed("Tempo", tempo);
        v.Dumped("tempo", tempo);
        if (v.Fixed("Phrase Length", phraseLength)) SetPhraseLength();
        v.Shown("Progress", currentProgress);
        v.State("previousProgress", previousProgress);
        v.Dumped("currentProgress", currentProgress);
        v.Dumped("filterFrequency", FilterFrequency());
        v.Dumped("volume", GroupVolume());
        v.Parts("musicSources", musicSources);
        v.Fixed("Text", text);
    }

    // The object's "LevelSound" member: the path of a level sound file, or the keys.
    void ReadDocument(const JsonValue& document);
    // A level sound file; every music source there was goes first.
    void ReadFile(const std::string& path);

    void Init() override;
    void Update(float dt) override;
    void OnEvent(std::shared_ptr<event_base> event) override;

    // The level statistics' progress, looked up now; null when there are none.
    ILevelProgress* FindProgress() const;
    // The filter's band A frequency; the scene's pause raises it and the music player lowers it.
    int SetFilterFrequency(float hz);
    float FilterFrequency() const;
    void DestroySources();
    // True while the Maestro holds a cue of one of this level's layers (stingers and fills aside).
    bool LayerCuePending() const;
    // The beat offset for a fill cue queued now that leads into the entry of that cue, queued
    // now too, given the last beat the tempo tools counted; -1 when the entry is too close (in
    // its last bar) or the grid has not started.
    static int FillBeatOffset(int lastBeat, const MusicSource::Cue& entry);
    // The group's volume as the mixer holds it.
    float GroupVolume() const;

private:
    void QueueFill(const MusicSource::Cue& entry);
    void ReadFileAt(const std::string& path, int depth);
    void MakeSources();
    void SetPhraseLength();
};
