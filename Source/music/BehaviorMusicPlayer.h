#pragma once
#include <string>
#include <vector>

#include "objects/Component.h"
#include "objects/ComponentType.h"
#include "music/IMusicPlayerControls.h"

class AudioSource;
class LevelSound;

// Plays a screen's or level's music: a list of tracks from a manifest, each loaded into the
// level sound on the same object; next, previous and mute (M).
class BehaviorMusicPlayer : public Component, public IMusicPlayerControls {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorMusicPlayer;
    static constexpr const char* TypeName = "BehaviorMusicPlayer";
    static constexpr int keyM = 77;

    std::vector<std::string> trackNames;
    int currentIndex = 0;
    int track = 0;  // "Track", applied once the list is known
    float savedVolume = 1.0f;
    bool muted = false;
    bool eqResetPending = false;
    bool noAutoplay = false;
    bool manifestReported = false;  // a bad manifest has written its line already

    BehaviorMusicPlayer() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorMusicPlayer(*this); }
    void Inspect() override;
    void Read(const JsonValue& own);
    void ReadManifest(const std::string& path);

    void Init() override;
    void Update(float dt) override;
    void OnKey(int key, int event) override;

    // Nothing (and false) without tracks.
    bool PlayTrack(int index);
    bool Next() override;
    bool Previous() override;
    void ToggleMute() override;
    float SavedVolume() const override { return savedVolume; }
    void SetSavedVolume(float volume) override;

    static std::string TrackPath(const std::string& name);
    LevelSound* FindLevelSound() const;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
};
