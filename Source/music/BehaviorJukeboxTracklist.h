#pragma once
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"
#include "ui/IJukeboxTracklist.h"

class AudioSource;
class GameObject;

// The jukebox: the sounds of its object's audio source are its tracks. It plays one at a time,
// moves on when a track ends (or replays it with loop on, or draws from a shuffled bag), keeps
// the last 15 tracks left for "previous", and shows title, artist and time.
class BehaviorJukeboxTracklist : public DescribedComponent<BehaviorJukeboxTracklist>, public IJukeboxTracklist {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorJukeboxTracklist;
    static constexpr const char* TypeName = "BehaviorJukeboxTracklist";
    static constexpr size_t kHistory = 15;

    std::vector<std::string> trackNames;  // the audio source's sound paths, by index
    int currentIndex = 0;
    bool shuffle = false;
    bool loop = false;
    bool paused = true;
    std::deque<int> history;
    std::vector<int> shuffleBag;
    float elapsed = 0.0f;
    unsigned length = 0;  // milliseconds
    bool firstUpdatePending = true;
    int tracksStarted = 0;
    std::string title;
    std::string artist;
    std::set<int> reportedBroken;  // tracks whose missing length was traced already

    // Its tracks come from the audio source of its object.
    void Init() override;
    void Update(float dt) override;
    void OnKey(int key, int event) override;

    bool FlipLoop() override { return loop = !loop; }
    bool FlipShuffle() override { return shuffle = !shuffle; }
    bool FlipPaused() override { return paused = !paused; }
    void ApplyPaused() override;
    void PreviousTrack() override;
    void NextTrack() override;
    void PlayTrack(int index) override;
    // The current track's title, artist and time (from 0), without playing it: the screen's
    // first frame shows them before the first update starts the track.
    void ShowTrack();

    // The next track: the same one again when loop is on and this one came to its end.
    void Advance(bool trackEnded);
    int TrackCount() const;
    void RefillShuffleBag();

    // "Assets/Audio/Jukebox/Fly_High.ogg" -> "Fly High".
    static std::string TitleFromPath(const std::string& path);
    static std::string ArtistOf(const std::string& title);
    // The sound's length in milliseconds from the mixer (its first cued stretch when it has
    // several); 0 when it cannot be known.
    static unsigned TrackLength(const AudioSource* source, int index);

    // It has no settings.
    template <typename V>
    void Describe(V& v) {
        v.State("currentIndex", currentIndex);
        v.Shown("Tracks", TrackCount());
        v.Shown("Title", title);
        v.Shown("Artist", artist);
        v.State("paused", paused);
        v.State("loop", loop);
        v.State("shuffle", shuffle);
        v.State("elapsed", elapsed);
        v.Dumped("length", static_cast<int>(length));
        v.Shown("Length", static_cast<int>(length));
        v.State("historyLength", static_cast<int>(history.size()), "History");
        v.Shown("Shuffle Bag", static_cast<int>(shuffleBag.size()));
        v.State("tracksStarted", tracksStarted);
        v.Dumped("title", title);
        v.Dumped("artist", artist);
    }

private:
    void ApplyPausedFlag(bool fromOutside);
    void ShowTime();
};
