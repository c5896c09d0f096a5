/*
 * Start rewinds the playback and recording state and loads the stored track. TickEnd then first
 * appends the player's state to the track being recorded and afterwards moves the ghost one pose
 * along its own. Poses are stored for each recorded tick, while shapes and animation changes are
 * stored only when something differs, stamped with the index of their pose, so playback walks the
 * three lists with cursors that only move forward. Spawned objects are remembered by id and looked
 * up again, because they can be destroyed during the race.
 */
#include "gameplay/GhostRunner.h"

#include <cmath>
#include <cstdio>

#include "gameplay/BehaviorPlayerController.h"
#include "engine/Trace.h"
#include "gameplay/BehaviorTimer.h"
#include "graphics/SpineInstance.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/Transform.h"
#include "scenes/SavedData.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"
#include "skeleton/Skeleton.h"

namespace {

constexpr const char* kPlayerName = "Object_Player";
constexpr const char* kTimerName = "Timer";
// Ahead in green, behind in red, as time-trial games show them.
const Vec4 kAheadColor{0.45f, 1.0f, 0.45f, 1.0f};
const Vec4 kBehindColor{1.0f, 0.45f, 0.4f, 1.0f};
const Vec4 kLevelColor{1.0f, 1.0f, 1.0f, 1.0f};

// Gives 0 when the timer object or its component is absent.
float ClockTime(Scene& scene, GameObject* timer) {
    (void)scene;
    const BehaviorTimer* clock = timer ? timer->Get<BehaviorTimer>() : nullptr;
    return clock ? clock->elapsed : 0.0f;
}

// Id 0 stands for no object. An object already marked destroyed counts as gone even while the
// manager can still find it.
GameObject* Live(const Scene& scene, int id) {
    const GameObjectManager* objects = scene.objectManager;
    GameObject* object = id != 0 && objects ? objects->FindById(id) : nullptr;
    return object && !object->destroyed ? object : nullptr;
}

}  // namespace

GameObject* GhostRunner::Find(Scene& scene, const char* name) {
    for (GameObject* object : scene.objects)
        if (!object->destroyed && object->name == name) return object;
    return nullptr;
}

std::string GhostRunner::SplitText(float playerTime, float ghostTime) {
    // Rounding comes before the sign is chosen, so a gap of -0.004 s becomes 0 and prints "0.00"
    // without a sign.
    const long hundredths = std::lround((static_cast<double>(playerTime) - ghostTime) * 100.0);
    // The sign is printed separately because whole / 100 would lose it below one second: -42 gives
    // 0 and 42, printed as "-0.42".
    const long whole = std::labs(hundredths);
    char text[32];
    // The font has no minus sign of its own, so ahead is the hyphen.
    std::snprintf(text, sizeof text, "%s%ld.%02ld", hundredths < 0 ? "-" : hundredths > 0 ? "+" : "", whole / 100,
                  whole % 100);
    return text;
}

void GhostRunner::Start(SceneSystem& scenes, Scene& scene) {
    if (!scene.isLevel) return;
    // Whatever raced in the level before is gone with it.
    racing = false;
    ghostId = splitId = 0;
    nextPose = nextShape = nextAnimation = 0;
    shownSplits = 0;
    recordedSplits = 0;
    // With empty entries here, whatever animation the player already holds at the first recorded
    // tick counts as a change and is stored.
    for (SeenTrack& track : seen) track = SeenTrack{};
    seenRotation = seenScaleX = seenScaleY = 0.0f;
    // This return must stay below the resets, since Record relies on them even when no ghost is
    // shown.
    if (!Options().ghost || scenes.watching) return;

    Replay best;
    if (best.Read(Replay::BestPath(scene.name)) != Replay::Status::Ok) return;
    GhostTrack track;
    if (track.Read(GhostTrack::BestPath(scene.name)) != GhostTrack::Status::Ok) return;
    // The track and the replay are read separately and can disagree. An empty track is refused
    // too, because front() below and the last-pose index in Play need at least one pose.
    if (!track.BelongsTo(best) || track.poses.empty()) {
        TraceError("GhostTrack", "Read", "Refused \"" + GhostTrack::BestPath(scene.name) +
                                             "\": it belongs to another run than the level's best replay");
        return;
    }
    GameObject* player = Find(scene, kPlayerName);
    GameObject* object = scenes.SpawnObject(scene.name, GhostArchetype);
    if (!object) return;
    // The track is taken over only once the ghost object exists, so racing implies a ghost with
    // poses.
    ghost = std::move(track);
    racing = true;
    racingLevel = scene.name;
    ghostId = object->id;
    // The split text is optional: without it splitId stays 0 and the race runs with no times
    // shown.
    if (GameObject* split = scenes.SpawnObject(scene.name, SplitArchetype)) {
        splitId = split->id;
        if (auto* sprite = split->Get<Sprite>()) sprite->text.clear();
    }
    if (auto* transform = object->Get<Transform>()) {
        const Transform* skater = player ? player->Get<Transform>() : nullptr;
        // Depth is set only here; Play changes x and y alone.
        if (skater) transform->translation.z = skater->translation.z - DepthBehind;
        transform->translation.x = ghost.poses.front().x;
        transform->translation.y = ghost.poses.front().y;
        transform->dirty = true;
        transform->Snap();
    }
}

void GhostRunner::TickEnd(SceneSystem& scenes, Scene& scene) {
    if (!scene.isLevel || !scene.active) return;
    GhostTrack* track = scenes.replays.Track();
    // TickEnd is called for other scenes as well, so the level name keeps their objects out of
    // this run's track.
    if (track && scenes.replays.Current().level == scene.name) Record(*track, scene);
    if (racing && racingLevel == scene.name) Play(scene);
}

void GhostRunner::Record(GhostTrack& track, Scene& scene) {
    GameObject* player = Find(scene, kPlayerName);
    const Transform* transform = player ? player->Get<Transform>() : nullptr;
    if (!transform) return;
    // Taken before AddPose, so it is the index of the pose about to be added and matches nextPose
    // during playback.
    const std::uint32_t tick = static_cast<std::uint32_t>(track.poses.size());
    track.AddPose(transform->translation.x, transform->translation.y);
    // Tick 0 always stores a shape, which gives playback a starting rotation and scale even if
    // they never change.
    if (tick == 0 || transform->rotation != seenRotation || transform->scale.x != seenScaleX ||
        transform->scale.y != seenScaleY) {
        track.shapes.push_back({tick, transform->rotation, transform->scale.x, transform->scale.y});
        seenRotation = transform->rotation;
        seenScaleX = transform->scale.x;
        seenScaleY = transform->scale.y;
    }
    const Sprite* sprite = player->Get<Sprite>();
    const SpineInstance* spine = sprite ? sprite->spine.get() : nullptr;
    if (spine && spine->state) {
        for (int t = 0; t < Tracks; ++t) {
            const tarn::skel::TrackEntry* entry = spine->state->GetCurrent(t);
            SeenTrack& last = seen[t];
            const tarn::skel::Animation* animation = entry ? entry->animation : nullptr;
            const float time = entry ? entry->trackTime : 0.0f;
            // A new entry, another animation or the same one started over.
            const bool changed = entry != last.entry || animation != last.animation || time < last.time;
            // Remembered before the skips below, so a track that empties and is filled again later
            // is seen as changed.
            last = {entry, animation, time};
            if (!changed || !entry || !animation) continue;
            GhostTrack::AnimationChange change;
            change.tick = tick;
            change.track = static_cast<std::uint8_t>(t);
            change.loop = entry->loop;
            change.mix = entry->mixDuration;
            // The empty animation is stored as a flag instead of a name, and Play restores it
            // through SetEmptyAnimation.
            change.empty = animation == tarn::skel::AnimationState::EmptyAnimation();
            if (!change.empty) change.name = animation->Name();
            // Play finds animations by name, so a nameless one could not be replayed.
            if (!change.empty && change.name.empty()) continue;
            track.animations.push_back(std::move(change));
        }
    }
    const auto* controller = player->Get<BehaviorPlayerController>();
    if (controller) {
        const float now = ClockTime(scene, Find(scene, kTimerName));
        // Turnstiles counted within the same tick each get their own entry with the same time,
        // which keeps the index in splits equal to the turnstile's place in the order passed.
        while (recordedSplits < controller->turnstilesPassed) {
            track.splits.push_back(now);
            ++recordedSplits;
        }
    }
}

void GhostRunner::Play(Scene& scene) {
    GameObject* object = Live(scene, ghostId);
    if (!object) {
        // Ends the race until the next Start, rather than searching for a lost ghost every tick.
        racing = false;
        return;
    }
    // Past the run's end the ghost stays where it finished.
    const std::size_t tick = nextPose < ghost.poses.size() ? nextPose : ghost.poses.size() - 1;
    if (auto* transform = object->Get<Transform>()) {
        transform->translation.x = ghost.poses[tick].x;
        transform->translation.y = ghost.poses[tick].y;
        // Several entries may be due at once; they are applied in order and the last one holds
        // until the next change.
        while (nextShape < ghost.shapes.size() && ghost.shapes[nextShape].tick <= nextPose) {
            const GhostTrack::Shape& shape = ghost.shapes[nextShape++];
            transform->rotation = shape.rotation;
            transform->scale = {shape.scaleX, shape.scaleY};
        }
        transform->dirty = true;
    }
    Sprite* sprite = object->Get<Sprite>();
    SpineInstance* spine = sprite ? sprite->spine.get() : nullptr;
    while (nextAnimation < ghost.animations.size() && ghost.animations[nextAnimation].tick <= nextPose) {
        const GhostTrack::AnimationChange& change = ghost.animations[nextAnimation++];
        // The cursor has already moved on, so changes that cannot be shown are dropped instead of
        // piling up.
        if (!spine || !spine->state) continue;
        if (change.empty) {
            spine->state->SetEmptyAnimation(change.track, change.mix);
        } else if (tarn::skel::TrackEntry* entry = spine->PlayAnimation(change.name, change.track, change.loop, 0.0f)) {
            // The recorded blend time replaces the one the new entry came with.
            entry->mixDuration = change.mix;
        }
    }
    // Stops at the pose count. With 3 poses the ticks show 0, 1, 2 and then 2 again, because the
    // index above is clamped.
    if (nextPose < ghost.poses.size()) ++nextPose;

    GameObject* player = Find(scene, kPlayerName);
    const auto* controller = player ? player->Get<BehaviorPlayerController>() : nullptr;
    if (!controller || controller->turnstilesPassed <= shownSplits) return;
    const float now = ClockTime(scene, Find(scene, kTimerName));
    while (shownSplits < controller->turnstilesPassed) {
        // Counted as shown even when the ghost has no time for it or the text is gone, so later
        // turnstiles still pair with the right split.
        const int index = shownSplits++;
        if (index >= static_cast<int>(ghost.splits.size())) continue;
        GameObject* split = Live(scene, splitId);
        Sprite* text = split ? split->Get<Sprite>() : nullptr;
        if (!text) continue;
        const float ghostTime = ghost.splits[static_cast<std::size_t>(index)];
        text->text = SplitText(now, ghostTime);
        // The colour follows the rounded text, not the raw times, so a gap displayed as "0.00" is
        // always white.
        text->color = text->text[0] == '-' ? kAheadColor : text->text[0] == '+' ? kBehindColor : kLevelColor;
    }
}
