/*
 * Turns a button's name into behaviour. Init registers the listeners and sets the look that the
 * name calls for, Update waits for the sibling BehaviorButton to report a release over the button,
 * and Perform then runs the function listed for the name in kActions. Buttons affect one another
 * through events: selecting a level retargets Play and moves the mark, and starting one disables
 * the buttons that listen for it. Functions that load a scene check its file before unloading or
 * pausing anything, so a failed check leaves the open scenes as they were.
 */
#include "ui/BehaviorMenuButton.h"

#include <string_view>

#include "audio/SceneMusic.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/JsonWrite.h"
#include "engine/Window.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "particles/ParticleEmitter.h"
#include "physics/Collider.h"
#include "scenes/JsonDocuments.h"
#include "scenes/Replay.h"
#include "scenes/SavedData.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"
#include "ui/BehaviorButton.h"
#include "ui/IJukeboxTracklist.h"
#include "ui/IResultsStars.h"
#include "ui/MenuMusic.h"
#include "ui/UiServices.h"

namespace {

constexpr const char* kClass = "BehaviorMenuButton";

EventSystem* Events() { return GetEngine().Get<EventSystem>(); }

void Send(std::shared_ptr<event_base> event) {
    if (EventSystem* events = Events()) events->SendEvent(event);
}

// The base scene gives way to the next one.
void SwitchScene(BehaviorMenuButton& button) {
    SceneSystem* scenes = FindScenes();
    if (!scenes || !CheckSceneFile(button.nextSceneName, kClass, button.buttonName.c_str())) return;
    scenes->UnloadScene(BaseSceneName());
    scenes->LoadScene(button.nextSceneName);
}

// An overlay over the base scene, with the menu music muted while it is open.
void OpenOverlayMuted(BehaviorMenuButton& button) {
    SceneSystem* scenes = FindScenes();
    if (!scenes || !CheckSceneFile(button.nextSceneName, kClass, button.buttonName.c_str())) return;
    MuteMusic(FindSceneMusicNear(button.owner, "MenuMusicPlayer"));
    // Read before the load, so the scene paused below is the one that was the base when the button
    // was clicked.
    const std::string base = BaseSceneName();
    scenes->LoadScene(button.nextSceneName);
    scenes->PauseScene(base);
}

// Differs from OpenOverlayMuted only in leaving the music alone.
void OpenOverlay(BehaviorMenuButton& button) {
    SceneSystem* scenes = FindScenes();
    if (!scenes || !CheckSceneFile(button.nextSceneName, kClass, button.buttonName.c_str())) return;
    const std::string base = BaseSceneName();
    scenes->LoadScene(button.nextSceneName);
    scenes->PauseScene(base);
}

void PreviousMenu(BehaviorMenuButton&) {
    SceneSystem* scenes = FindScenes();
    if (!scenes || scenes->scenes.empty()) return;
    const std::string top = TopSceneName();
    // The options are written out on leaving their scene by this button; closing another overlay
    // saves nothing.
    if (top == "Scene_OptionsMenu") SaveSettings();
    scenes->UnloadScene(top);
    // An unloaded scene can still be in the list with unloadRequested set, so the walk goes from
    // the top down past such scenes and wakes just the first that stays. With a base and two
    // overlays, closing the upper overlay wakes the lower one and leaves the base paused.
    for (auto it = scenes->scenes.rbegin(); it != scenes->scenes.rend(); ++it) {
        Scene* scene = *it;
        if (scene->unloadRequested) continue;
        scene->active = true;
        for (const SceneSystem::SceneStep& step : scenes->resumeSteps) step(*scenes, *scene);
        break;
    }
    // The bottom scene's name decides which player gets its music back, undoing the mute made when
    // an overlay was opened. A name that matches neither test leaves the music as it is.
    const Scene* first = scenes->scenes.front();
    if (first->name.find("MainMenu") != std::string::npos) {
        RestoreMusic(FindSceneMusic(first->objects, "MenuMusicPlayer"));
    } else if (first->name.find("Level") != std::string::npos || first->name.find("Tutorial") != std::string::npos) {
        RestoreMusic(FindSceneMusic(first->objects, "MusicPlayer"));
    }
}

// A level without a scene file is not started: the level select stays usable.
void Play(BehaviorMenuButton& button) {
    if (!CheckSceneFile(button.nextSceneName, kClass, "Play")) return;
    // Nothing is loaded here: the choice is only announced. Play, SelectLevel and WatchBest
    // buttons disable themselves on this event, so further clicks on them do nothing.
    Send(std::make_shared<event_levelSelectPlay>(button.nextSceneName));
}

void RestartLevel(BehaviorMenuButton&) {
    SceneSystem* scenes = FindScenes();
    // Without a valid current level there is nothing to restart, so the index is checked before
    // the name is looked up.
    if (!scenes || !scenes->levels.Holds(scenes->levels.current)) return;
    const std::string level = scenes->levels.Current();
    if (!CheckSceneFile(level, kClass, "Restart")) return;
    scenes->UnloadScene(BaseSceneName());
    scenes->LoadScene(level);
}

void ContinueLevel(BehaviorMenuButton&) {
    SceneSystem* scenes = FindScenes();
    if (!scenes) return;
    // With three levels and current at 2, next is 3, which the list does not hold: the end screen
    // is loaded and current returns to 0. With current at 0, level 1 is loaded and current becomes
    // 1.
    const int next = scenes->levels.current + 1;
    const bool last = !scenes->levels.Holds(next);
    const std::string scene = last ? "Scene_EndScreen" : scenes->levels.names[static_cast<size_t>(next)];
    // A level that is not there yet would load as an empty file: stay on the results.
    if (!CheckSceneFile(scene, kClass, "Continue")) return;
    scenes->UnloadScene(BaseSceneName());
    // Moved on only after the file check, so staying on the results also keeps the current level,
    // and a restart from there still repeats the right one.
    scenes->levels.current = last ? 0 : next;
    scenes->LoadScene(scene);
}

// The kept run a watch button plays: its level's best on the level select, the last run of the
// level just finished on the results.
Replay::Status ReadWatchedRun(const BehaviorMenuButton& button, Replay& replay) {
    if (button.buttonName == "WatchBest") return replay.Read(Replay::BestPath(button.nextSceneName));
    // The results show the level the records name as the last finished.
    std::string level;
    // The name comes from saved data and becomes part of a path, so an absent name or one that
    // fails the name check is treated as a missing run.
    if (!ReadString(SavedRecords(), "LastLevel", level) || !IsSafeDocumentName(level)) return Replay::Status::Missing;
    return replay.Read(Replay::LastPath(level));
}

void Watch(BehaviorMenuButton& button) {
    SceneSystem* scenes = FindScenes();
    Replay replay;
    if (!scenes || ReadWatchedRun(button, replay) != Replay::Status::Ok) return;
    if (!CheckSceneFile(replay.level, kClass, button.buttonName.c_str())) return;
    // The replay is moved away here, so its level has to be checked before this call and not read
    // after it.
    scenes->StartWatching(std::move(replay), BaseSceneName());
}

void Fullscreen(BehaviorMenuButton&) {
    if (Window* window = GetEngine().Get<Window>()) window->ToggleFullscreen();
}

// Every action back on its default keys and buttons, saved at once as a rebinding is.
void ResetBindings(BehaviorMenuButton&) {
    Input* input = GetEngine().Get<Input>();
    if (!input) return;
    // The dead zone is stored with the bindings but is not a key or button, so it is carried over
    // the reset that would otherwise replace it.
    const float deadZone = input->bindings.deadZone;
    input->bindings = InputBindings::Defaults();
    input->bindings.deadZone = deadZone;
    SaveSettings();
}

void SelectLevel(BehaviorMenuButton& button) { Send(std::make_shared<event_levelSelected>(button.nextSceneName)); }

void MusicLoop(BehaviorMenuButton& button) {
    if (IJukeboxTracklist* jukebox = button.Jukebox()) button.ShowFrame(jukebox->FlipLoop() ? 1 : 0);
}

void MusicShuffle(BehaviorMenuButton& button) {
    if (IJukeboxTracklist* jukebox = button.Jukebox()) button.ShowFrame(jukebox->FlipShuffle() ? 1 : 0);
}

void MusicPrevious(BehaviorMenuButton& button) {
    if (IJukeboxTracklist* jukebox = button.Jukebox()) jukebox->PreviousTrack();
}

void MusicNext(BehaviorMenuButton& button) {
    if (IJukeboxTracklist* jukebox = button.Jukebox()) jukebox->NextTrack();
}

void MusicPlayToggle(BehaviorMenuButton& button) { button.ApplyPlayToggle(); }

void MusicTrack(BehaviorMenuButton& button) {
    // Lets every listening track button update its mark, this one included; the jukebox itself is
    // started by the direct call that follows.
    Send(std::make_shared<event_jukeboxSongClick>(button.songIndex));
    if (IJukeboxTracklist* jukebox = button.Jukebox()) jukebox->PlayTrack(button.songIndex);
}

struct MenuAction {
    std::string_view name;
    void (*perform)(BehaviorMenuButton&);
};

// Names are matched exactly, and a name without a row does nothing when clicked. Init, Feedback,
// KeepsFrame and OnEvent also test some of these names, so renaming a row means changing those
// tests too.
constexpr MenuAction kActions[] = {
    {"Music", SwitchScene},
    {"Menu", SwitchScene},
    {"LevelSelect", SwitchScene},
    {"Credits", SwitchScene},
    {"WinExit", SwitchScene},
    {"Options", OpenOverlayMuted},
    {"Exit", OpenOverlayMuted},
    {"Controls", OpenOverlay},
    {"PreviousMenu", PreviousMenu},
    {"Play", Play},
    {"Restart", RestartLevel},
    {"WinRestart", RestartLevel},
    {"Continue", ContinueLevel},
    {"WinContinue", ContinueLevel},
    {"Fullscreen", Fullscreen},
    {"ResetBindings", ResetBindings},
    {"SelectLevel", SelectLevel},
    {"Music_Loop", MusicLoop},
    {"Music_Shuffle", MusicShuffle},
    {"Music_Previous", MusicPrevious},
    {"Music_Next", MusicNext},
    {"Music_PlayToggle", MusicPlayToggle},
    {"Music_Track", MusicTrack},
    {"WatchBest", Watch},
    {"WatchLast", Watch},
};

}  // namespace

void BehaviorMenuButton::Init() {
    if (const Transform* transform = Sibling<Transform>()) {
        // The base size follows the camera scale at Init: at 1.5 the factor is 1 and the size is
        // unchanged, at 3 it is 2 and the size doubles. Feedback later writes sizes from
        // baseScale, so the factor reaches the screen only when scaleOnHover is set.
        const float c = CameraScaleNow() / 1.5f;
        baseScale = {transform->scale.x * c, transform->scale.y * c};
    }
    EventSystem* events = Events();
    if (buttonName == "Play" || buttonName == "SelectLevel") {
        if (events) {
            events->AddListener(EventLevelSelected, this);
            events->AddListener(EventLevelSelectPlay, this);
        }
        // The tutorial's button starts out marked as the selection, before any level has been
        // clicked.
        if (buttonName == "SelectLevel" && nextSceneName == "Scene_Tutorial") ShowFrame(1);
    }
    if (buttonName == "WatchBest" && events) events->AddListener(EventLevelSelectPlay, this);
    if (buttonName == "WatchBest" || buttonName == "WatchLast") ShowWatchable();
    if (buttonName == "Music_Track" && events) events->AddListener(EventJukeboxSongClick, this);
    if (buttonName == "Music_PlayToggle" && events) events->AddListener(EventJukeboxPlayToggle, this);
    if (buttonName == "WinExit") {
        const SceneSystem* scenes = FindScenes();
        // On the results of this level the exit button is neither drawn nor clickable.
        if (scenes && scenes->levels.Current() == "Scene_LevelThree") {
            if (Collider* collider = Sibling<Collider>()) collider->enabled = false;
            if (Sprite* sprite = Sibling<Sprite>()) sprite->doDraw = false;
        }
    }
    if (buttonName == "WinContinue" || buttonName == "WinRestart" || buttonName == "WinExit") CelebrateStars();
    Component::Init();
}

void BehaviorMenuButton::ShowWatchable() {
    Replay replay;
    // The run is read once, at Init, so a run saved later does not change the button while its
    // scene is open.
    const Replay::Status status = ReadWatchedRun(*this, replay);
    const bool watchable = status == Replay::Status::Ok;
    if (Collider* collider = Sibling<Collider>()) collider->enabled = watchable;
    if (Sprite* sprite = Sibling<Sprite>()) sprite->doDraw = watchable;
    // The label is found by name: the button's object name with "Label" added.
    GameObject* label = owner ? owner->FindObject(owner->name + "Label") : nullptr;
    Sprite* text = label ? label->Get<Sprite>() : nullptr;
    if (!text || watchable) return;
    // A run of another version or tick rate still holds the record; say why it cannot be watched.
    std::string note;
    // Any other failure, such as a missing run, leaves the note empty and so blanks the label.
    if (status == Replay::Status::OtherVersion)
        note = replay.gameVersion.empty() ? "BEST RUN FROM ANOTHER VERSION" : "BEST RUN FROM VERSION " + replay.gameVersion;
    else if (status == Replay::Status::OtherTick)
        note = "BEST RUN AT " + std::to_string(replay.ticksPerSecond) + " TICKS A SECOND";
    // The label was centred for its own words; keep the note centred in the same place.
    if (const Transform* place = label->Get<Transform>())
        text->textOffsetX += (static_cast<float>(text->text.size()) - static_cast<float>(note.size())) * place->scale.x / 4.0f;
    // Replaced last, because the offset above needs the old text's length. Nine characters giving
    // way to 29 at a scale of 20 move the text by (9 - 29) * 20 / 4 = -100.
    text->text = note;
}

void BehaviorMenuButton::CelebrateStars() {
    ParticleEmitter* emitter = Sibling<ParticleEmitter>();
    if (!emitter || !Options().motion || !owner) return;
    GameObject* starsObject = owner->FindObject("Object_ResultsScreenStars");
    const auto* results = starsObject ? dynamic_cast<const IResultsStars*>(
                                            starsObject->FindComponent(ComponentType::BehaviorResultsScreenStars))
                                      : nullptr;
    if (!results) return;
    // Three stars give a frequency of 6 and five give 10, while six jump to 45 instead of 12. Zero
    // stars give a frequency of 0.
    stars = results->Stars();
    // The emitter spawns at its frequency; the best rating gets a burst of its own.
    emitter->frequency = stars == 6 ? 45.0f : 2.0f * static_cast<float>(stars);
    // Refills the emitter's time, so it runs for its full duration from now.
    emitter->remaining = emitter->duration;
    emitter->playing = true;
}

// Looked up afresh at each call. The result is null without an owner, the object, the component or
// the interface, so callers have to test it.
IJukeboxTracklist* BehaviorMenuButton::Jukebox() const {
    GameObject* object = owner ? owner->FindObject("Jukebox") : nullptr;
    return object ? dynamic_cast<IJukeboxTracklist*>(object->FindComponent(ComponentType::BehaviorJukeboxTracklist))
                  : nullptr;
}

void BehaviorMenuButton::ShowFrame(int frame) const {
    if (Sprite* sprite = Sibling<Sprite>()) sprite->frameIndex = frame;
}

void BehaviorMenuButton::ApplyPlayToggle() {
    IJukeboxTracklist* jukebox = Jukebox();
    if (!jukebox) return;
    // The toggle's frames come in pairs: 0 and 1 for one state, 2 and 3 for the other. This keeps
    // the pair's first frame, and Feedback adds 1 for hover or press.
    playToggleFrame = jukebox->FlipPaused() ? 2 : 0;
    jukebox->ApplyPaused();
    ShowFrame(playToggleFrame);
}

void BehaviorMenuButton::Perform() {
    for (const MenuAction& action : kActions) {
        if (action.name == buttonName) {
            action.perform(*this);
            return;
        }
    }
}

bool BehaviorMenuButton::KeepsFrame() const { return buttonName == "SelectLevel" || buttonName == "Music_Track"; }

void BehaviorMenuButton::Update(float dt) {
    Component::Update(dt);
    // A disabled button stops here, before clicks and feedback, and keeps the look it had.
    if (!enabled) return;
    // The first enabled update flips the paused flag without a click, so the jukebox ends up in
    // the reverse of the state it began with. The pending flag is cleared even when no jukebox is
    // found, so this is not tried again.
    if (firstUpdatePending && buttonName == "Music_PlayToggle") ApplyPlayToggle();
    firstUpdatePending = false;
    BehaviorButton* button = Sibling<BehaviorButton>();
    if (button) {
        button->IsClicked();
        if (button->ReleasedOver()) {
            Perform();
            // Skips the feedback for this update, so a frame just set by the action is not
            // overwritten at once.
            return;
        }
    }
    Feedback(button);
}

void BehaviorMenuButton::Feedback(const BehaviorButton* button) {
    Sprite* sprite = Sibling<Sprite>();
    if (!sprite) return;
    const bool down = button && (button->pressed || button->wasPressed);
    const bool over = button && button->Highlighted();
    const Vec4 none{};
    // These two show on or off by their frame, set when clicked, so hover and press may change
    // only the colour.
    if (buttonName == "Music_Loop" || buttonName == "Music_Shuffle") {
        sprite->color = down || over ? clickColor : none;
        return;
    }
    if (buttonName == "Music_PlayToggle") {
        sprite->frameIndex = down || over ? playToggleFrame + 1 : playToggleFrame;
        sprite->color = down ? clickColor : none;
        return;
    }
    float grow = 1.0f;
    if (down) {
        sprite->color = clickColor;
        // On a button that marks a selection, resetting the frame would wipe the mark.
        if (!KeepsFrame()) sprite->frameIndex = 0;
    } else if (over) {
        sprite->color = none;
        if (!KeepsFrame()) sprite->frameIndex = 1;
        grow = 1.1f;
    } else {
        sprite->color = none;
        if (!KeepsFrame()) sprite->frameIndex = 0;
    }
    if (!scaleOnHover) return;
    if (Transform* transform = Sibling<Transform>()) {
        // Computed from baseScale and not from the current scale, so hovering does not add up over
        // frames: a width of 40 is 44 while hovered and 40 again afterwards.
        transform->scale = {baseScale.x * grow, baseScale.y * grow};
        transform->dirty = true;
    }
}

void BehaviorMenuButton::OnEvent(std::shared_ptr<event_base> event) {
    if (!event) return;
    switch (event->type) {
        case EventLevelSelected: {
            // The cast relies on the type number matching the event's class, so a new case must
            // pair the two correctly.
            const auto& selected = static_cast<const event_levelSelected&>(*event);
            // Play starts whichever level was selected last; until a selection arrives it keeps
            // the scene name it was given in its data.
            if (buttonName == "Play") nextSceneName = selected.sceneName;
            // Each level button compares itself with the selection, so the old mark is cleared by
            // the same event that sets the new one.
            if (buttonName == "SelectLevel") ShowFrame(nextSceneName == selected.sceneName ? 1 : 0);
            break;
        }
        case EventJukeboxSongClick:
            if (buttonName == "Music_Track")
                ShowFrame(static_cast<const event_jukeboxSongClick&>(*event).track == songIndex ? 1 : 0);
            break;
        case EventJukeboxPlayToggle:
            if (buttonName == "Music_PlayToggle") ApplyPlayToggle();
            break;
        case EventLevelSelectPlay:
            if (buttonName == "Play" || buttonName == "SelectLevel" || buttonName == "WatchBest") enabled = false;
            break;
        default: break;
    }
}

