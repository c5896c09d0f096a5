#pragma once
#include "engine/Keys.h"
#include <string>
#include <vector>

#include "music/IMusicPlayerControls.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

class AudioSource;
class LevelSound;

// Plays a screen's or level's music: a list of tracks from a manifest, each loaded into the
// level sound on the same object; next, previous and mute (M).
class BehaviorMusicPlayer : public DescribedComponent<BehaviorMusicPlayer>, public IMusicPlayerControls {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorMusicPlayer;
    static constexpr const char* TypeName = "BehaviorMusicPlayer";
    static constexpr int keyM = Key::M;

    std::vector<std::string> trackNames;
    int currentIndex = 0;
    int track = 0;  // "Track", applied once the list is known
    float savedVolume = 1.0f;
    bool muted = false;
    bool eqResetPending = false;
    bool noAutoplay = false;
    bool manifestReported = false;  // a bad manifest has written its line already
    std::string manifest;           // "MusicManifest", as read

    void ReadManifest(const std::string& path);
    // The track to start on, once the list is known.
    void StartOn(int index);

    void Init() override;
    void Update(float dt) override;
    void OnKey(int key, int event) override;
    // The mute action (M by default) mutes and unmutes the music.
    void OnAction(int action, int event) override;

    // Nothing (and false) without tracks.
    bool PlayTrack(int index);
    bool Next() override;
    bool Previous() override;
    void ToggleMute() override;
    float SavedVolume() const override { return savedVolume; }
    void SetSavedVolume(float volume) override;

    static std::string TrackPath(const std::string& name);
    LevelSound* FindLevelSound() const;

    // The manifest is read once, with the track to start on.
    template <typename V>
    void Describe(V& v) {
        if (v.Fixed("MusicManifest", manifest)) ReadManifest(manifest);
        if (v.Fixed("Track", track)) StartOn(track);
        v.Dumped("tracks", static_cast<int>(trackNames.size()));
        v.State("currentIndex", currentIndex);
        v.State("muted", muted);
        v.Dumped("eqResetPending", eqResetPending);
        v.Shown("Saved Volume", savedVolume);
    }
};
