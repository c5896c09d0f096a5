/*
 * Runs the jukebox's playback from a current index, a pause flag, a history and a shuffle bag.
 * Init builds the track names from the sibling AudioSource, the first update starts a track unless
 * one was started already, and later updates count elapsed time until Advance picks the next
 * index. Skip, previous and track end all meet in PlayTrack, which stops the old sound, starts the
 * new one, reapplies the pause state and refreshes the texts through ShowTrack. Init has to come
 * first, since the names decide the track count and the bag.
 */
#include "music/BehaviorJukeboxTracklist.h"

#include "engine/Keys.h"

#include "audio/AudioSource.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/RandomSource.h"
#include "engine/Trace.h"
#include "mixer/Mixer.h"
#include "music/BehaviorJukeboxTimeDisplay.h"
#include "objects/GameObject.h"
#include "ui/BehaviorUIText.h"
#include "ui/MenuFocus.h"

namespace mix = tarn::mix;

void BehaviorJukeboxTracklist::Init() {
    Component::Init();
    trackNames.clear();
    if (const AudioSource* source = Sibling<AudioSource>()) {
        // A missing sound still takes a slot, so indexes into trackNames match those of the
        // source's sounds.
        for (const auto& sound : source->sounds) trackNames.push_back(sound ? sound->path : std::string());
    }
    RefillShuffleBag();
    if (Input* input = GetEngine().Get<Input>()) {
        input->AddListenerEvent(this, Key::Space, KeyPressed);
        input->AddListenerEvent(this, Key::Left, KeyPressed);
        input->AddListenerEvent(this, Key::Right, KeyPressed);
    }
    if (MenuFocus* focus = owner ? MenuFocus::OfScene(*owner) : nullptr) {
        for (int key : {Key::Space, Key::Left, Key::Right}) focus->LeaveToScreen(key);
    }
}

int BehaviorJukeboxTracklist::TrackCount() const { return static_cast<int>(trackNames.size()); }

void BehaviorJukeboxTracklist::RefillShuffleBag() {
    const int n = TrackCount();
    shuffleBag.clear();
    for (int i = 0; i < n; ++i) shuffleBag.push_back(i);
    RandomSource& random = RandomSource::For(RandomSource::Purpose::Shuffle);
    // Swapping only reorders the bag: it still holds each index once, so no track is drawn twice
    // from one filling.
    for (int i = 1; i < n; ++i) {
        std::swap(shuffleBag[static_cast<size_t>(i)], shuffleBag[static_cast<size_t>(random.Below(i + 1))]);
    }
}

std::string BehaviorJukeboxTracklist::TitleFromPath(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    const size_t ogg = name.rfind(".ogg");
    if (ogg != std::string::npos) name.erase(ogg);
    for (char& c : name) {
        if (c == '_') c = ' ';
    }
    return name;
}

std::string BehaviorJukeboxTracklist::ArtistOf(const std::string& songTitle) {
    // The comparison is with the finished title, after TitleFromPath has turned underscores into
    // spaces, and has to match exactly; other titles fall through to the last return.
    if (songTitle == "Cheapskate (Tamberloo Remix)") return "Quillane";
    if (songTitle == "Fly High") return "Zindle & Tamberloo";
    return "Tamberloo";
}

unsigned BehaviorJukeboxTracklist::TrackLength(const AudioSource* source, int index) {
    Sound* sound = source ? source->SoundAt(index) : nullptr;
    if (!sound || !sound->fmodSound) return 0;
    mix::Sound* measured = sound->fmodSound;
    int subSounds = 0;
    // If the first sub-sound cannot be fetched, the whole sound is measured instead.
    if (measured->getNumSubSounds(&subSounds) == mix::OK && subSounds >= 2) {
        mix::Sound* first = nullptr;
        if (measured->getSubSound(0, &first) == mix::OK && first) measured = first;
    }
    unsigned ms = 0;
    // The 0 matters beyond the display: Advance takes it as the mark of a broken track.
    if (measured->getLength(&ms, mix::TIMEUNIT_MS) != mix::OK || ms == mix::LENGTH_UNKNOWN) return 0;
    return ms;
}

void BehaviorJukeboxTracklist::PlayTrack(int index) {
    AudioSource* source = Sibling<AudioSource>();
    const int n = TrackCount();
    // An index outside the list wraps: with 5 tracks, 5 becomes 0 and -1 becomes 4. Without tracks
    // it is kept as it is, since % 0 is undefined.
    currentIndex = n > 0 ? ((index % n) + n) % n : index;
    ++tracksStarted;
    if (source) {
        source->ownGroup.Stop();
        if (Sound* sound = source->SoundAt(currentIndex)) sound->SoundPlayFromSettings(&source->settings);
    }
    if (auto* events = GetEngine().Get<EventSystem>()) events->SendEvent(std::make_shared<event_jukeboxSongClick>(currentIndex));
    // A track started while paused is held at once. Passing false keeps ApplyPausedFlag from
    // calling PlayTrack again when nothing is playing, which would recurse without end.
    if (paused) ApplyPausedFlag(false);
    ShowTrack();
}

void BehaviorJukeboxTracklist::ShowTrack() {
    const AudioSource* source = Sibling<AudioSource>();
    const int n = TrackCount();
    // Without a valid index the previous title and artist stay.
    if (currentIndex >= 0 && currentIndex < n) {
        title = TitleFromPath(trackNames[static_cast<size_t>(currentIndex)]);
        artist = ArtistOf(title);
    }
    if (owner) {
        if (GameObject* text = owner->FindObject("SongTitleText"))
            if (auto* ui = text->Get<BehaviorUIText>()) ui->SetText(title);
        if (GameObject* text = owner->FindObject("ArtistText"))
            if (auto* ui = text->Get<BehaviorUIText>()) ui->SetText(artist);
    }
    length = TrackLength(source, currentIndex);
    // The clock restarts here, so calling this in the middle of a track would also put off its
    // end.
    elapsed = 0.0f;
    ShowTime();
}

void BehaviorJukeboxTracklist::ApplyPaused() { ApplyPausedFlag(true); }

void BehaviorJukeboxTracklist::ApplyPausedFlag(bool fromOutside) {
    AudioSource* source = Sibling<AudioSource>();
    if (source && source->ownGroup.IsPlaying()) {
        if (paused) source->ownGroup.Pause();
        else source->ownGroup.Resume();
    } else if (fromOutside) {
        // With nothing playing there is nothing to pause or resume, so the current track starts
        // from its beginning; PlayTrack then holds it if paused is set.
        PlayTrack(currentIndex);
    }
}

// The player's skip always moves on; loop only repeats a track that came to its end.
void BehaviorJukeboxTracklist::NextTrack() { Advance(false); }

void BehaviorJukeboxTracklist::Advance(bool trackEnded) {
    // Moving on does nothing while paused, whereas PreviousTrack still changes the track.
    if (paused) return;
    history.push_back(currentIndex);
    if (history.size() > kHistory) history.pop_front();
    // List order, back to 0 after the last track; it stands unless loop or shuffle chooses
    // otherwise below.
    int next = currentIndex + 1 >= TrackCount() ? 0 : currentIndex + 1;
    // A track without a length (its file is missing or broken) would replay every frame.
    const bool broken = length == 0;
    // insert reports true only for a new index, so each broken track is traced once.
    if (broken && reportedBroken.insert(currentIndex).second) {
        TraceError(TypeName, "NextTrack", "Track " + std::to_string(currentIndex) + " has no length; moving on");
    }
    if (loop && trackEnded && !broken) {
        next = currentIndex;
    } else if (shuffle) {
        if (shuffleBag.empty()) RefillShuffleBag();
        if (!shuffleBag.empty()) {
            next = shuffleBag.back();
            shuffleBag.pop_back();
        }
    }
    PlayTrack(next);
}

// Takes the newest entry off the history without storing the track being left, so repeated calls
// walk further back. With an empty history the current track restarts.
void BehaviorJukeboxTracklist::PreviousTrack() {
    if (history.empty()) {
        PlayTrack(currentIndex);
        return;
    }
    const int previous = history.back();
    history.pop_back();
    PlayTrack(previous);
}

void BehaviorJukeboxTracklist::OnKey(int key, int event) {
    if (event != KeyPressed) return;
    // While the keys' focus is shown these keys move or press it instead.
    if (const MenuFocus* focus = owner ? MenuFocus::OfScene(*owner) : nullptr; focus && focus->Takes(key)) return;
    if (key == Key::Space) {
        if (auto* events = GetEngine().Get<EventSystem>()) events->SendEvent(std::make_shared<event_jukeboxPlayToggle>());
    } else if (key == Key::Left) {
        PreviousTrack();
    } else if (key == Key::Right) {
        NextTrack();
    }
}

void BehaviorJukeboxTracklist::Update(float dt) {
    Component::Update(dt);
    if (firstUpdatePending) {
        firstUpdatePending = false;
        // The play toggle may have started the track already this frame.
        if (tracksStarted == 0) PlayTrack(currentIndex);
    }
    if (paused) return;
    elapsed += dt;
    // The end is judged by summed dt, not by the mixer's position: a length of 183500 ms ends once
    // elapsed passes 183.5 s. Advance resets elapsed through PlayTrack, so ShowTime then shows the
    // new track from 00:00.
    if (elapsed > static_cast<float>(length) / 1000.0f) Advance(true);
    ShowTime();
}

void BehaviorJukeboxTracklist::ShowTime() {
    GameObject* timer = owner ? owner->FindObject("TimerText") : nullptr;
    if (auto* display = timer ? timer->Get<BehaviorJukeboxTimeDisplay>() : nullptr) display->Show(elapsed, length);
}

