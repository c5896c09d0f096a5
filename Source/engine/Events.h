/*
 * Defines a base that carries a numeric type tag, and one small class for each kind of event. Each
 * derived constructor hands its own EventType value to the base, so a receiver given a shared
 * event_base can test type and then cast to the matching class. The data sits in public fields
 * filled at construction; an event without fields says everything through its type.
 */
#pragma once
// The events components send each other. Each is created on the heap and shared by reference
// counting, so a receiver may keep one past the call.
#include <cstdint>
#include <memory>
#include <string>

class BehaviorDeliveryPoint;
class BehaviorTurnstile;
class Transform;

class event_base {
public:
    explicit event_base(uint32_t type) : type(type) {}
    // Virtual, so that deleting through an event_base pointer also destroys a derived event's own
    // members, such as a sceneName string.
    virtual ~event_base() = default;
    uint32_t type;
};

// The numbers are written out and skip 4, so adding an entry does not shift the others. A value
// must stay paired with one class, because the tag is what tells a receiver which cast is right.
enum EventType : uint32_t {
    EventPackageDelivered = 3,
    EventColliderPosition = 5,
    EventPackageDecayed = 6,
    EventTurnstileReached = 7,
    EventPlayerStateChanged = 8,
    EventLevelSelected = 9,
    EventJukeboxSongClick = 10,
    EventJukeboxPlayToggle = 11,
    EventLevelSelectPlay = 12,
    EventResultsStarsTickUp = 13,
    EventTransitionCompleted = 14,
    EventExitDoorReached = 15,
    EventVictoryAnimFinished = 16,
};

class event_packageDelivered : public event_base {
public:
    event_packageDelivered(BehaviorDeliveryPoint* point, bool byPlayer)
        : event_base(EventPackageDelivered), point(point), byPlayer(byPlayer) {}
    // Not owned. Keeping the event alive does not keep the delivery point alive, so a receiver
    // that stores the event cannot count on this pointer later.
    BehaviorDeliveryPoint* point;
    bool byPlayer;  // the player (entity type 1) reached it rather than a package (3)
};

class event_colliderPosition : public event_base {
public:
    explicit event_colliderPosition(Transform* transform) : event_base(EventColliderPosition), transform(transform) {}
    // A plain pointer, not a copy of the position: reading it later gives the transform's state at
    // that time, provided it still exists.
    Transform* transform;
};

class event_packageDecayed : public event_base {
public:
    event_packageDecayed() : event_base(EventPackageDecayed) {}
};

class event_turnstileReached : public event_base {
public:
    explicit event_turnstileReached(BehaviorTurnstile* turnstile)
        : event_base(EventTurnstileReached), turnstile(turnstile) {}
    // Not owned, as with the delivery point above.
    BehaviorTurnstile* turnstile;
};

// Every field is -1 when this change leaves it as it was.
class event_playerStateChanged : public event_base {
public:
    // For example, (-1, -1, 2, -1, -1) asks for animState 2 and leaves the other four as they
    // were.
    event_playerStateChanged(int32_t moveMode, int32_t wallSide, int32_t animState, int32_t directionLock,
                             int32_t victory)
        : event_base(EventPlayerStateChanged),
          moveMode(moveMode),
          wallSide(wallSide),
          animState(animState),
          directionLock(directionLock),
          victory(victory) {}
    int32_t moveMode;
    int32_t wallSide;
    int32_t animState;
    int32_t directionLock;
    int32_t victory;
};

class event_levelSelected : public event_base {
public:
    // Taken by value and moved in, so the event owns its name and does not depend on the sender's
    // string.
    explicit event_levelSelected(std::string sceneName) : event_base(EventLevelSelected), sceneName(std::move(sceneName)) {}
    std::string sceneName;
};

class event_jukeboxSongClick : public event_base {
public:
    explicit event_jukeboxSongClick(int32_t track) : event_base(EventJukeboxSongClick), track(track) {}
    int32_t track;
};

class event_jukeboxPlayToggle : public event_base {
public:
    event_jukeboxPlayToggle() : event_base(EventJukeboxPlayToggle) {}
};

class event_levelSelectPlay : public event_base {
public:
    explicit event_levelSelectPlay(std::string sceneName)
        : event_base(EventLevelSelectPlay), sceneName(std::move(sceneName)) {}
    std::string sceneName;
};

class event_resultsStarsTickUp : public event_base {
public:
    explicit event_resultsStarsTickUp(int32_t star) : event_base(EventResultsStarsTickUp), star(star) {}
    int32_t star;
};

class event_transitionCompleted : public event_base {
public:
    event_transitionCompleted() : event_base(EventTransitionCompleted) {}
};

class event_exitDoorReached : public event_base {
public:
    event_exitDoorReached() : event_base(EventExitDoorReached) {}
};

class event_VictoryAnimFinished : public event_base {
public:
    event_VictoryAnimFinished() : event_base(EventVictoryAnimFinished) {}
};
