/*
 * Checks EventSystem by subscribing ProbeComponents, sending events and comparing a shared log of
 * "name:event number" entries. Delivery is synchronous: the receivers have run by the time
 * SendEvent returns, so log order is call order. Where something must happen in the middle of a
 * delivery, a probe's onCall hook does it.
 */
#include "engine/EventSystem.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

std::shared_ptr<event_base> Exit() { return std::make_shared<event_exitDoorReached>(); }

TEST(EventSystem, DeliversInSubscriptionOrderToTheEventsTypeOnly) {
    EventSystem events;
    std::vector<std::string> log;
    ProbeComponent a(&log, "a"), b(&log, "b"), c(&log, "c");
    // b subscribes before a although a is declared first, so the expected order can only come from
    // subscribing. c listens to another type and must stay out of the log.
    events.AddListener(EventExitDoorReached, &b);
    events.AddListener(EventExitDoorReached, &a);
    events.AddListener(EventPackageDecayed, &c);
    events.SendEvent(Exit());
    EXPECT_EQ(log, (std::vector<std::string>{"b:event 15", "a:event 15"}));
}

TEST(EventSystem, SubscribingTwiceDeliversTwiceAndRemovalDropsOneShare) {
    EventSystem events;
    std::vector<std::string> log;
    ProbeComponent a(&log, "a");
    events.AddListener(EventExitDoorReached, &a);
    events.AddListener(EventExitDoorReached, &a);
    events.SendEvent(Exit());
    EXPECT_EQ(log.size(), 2u);
    // One call takes away one of the two subscriptions, so the deliveries go 2, 1, 0 and a
    // component that subscribed twice needs two removals.
    events.RemoveListener(&a);
    log.clear();
    events.SendEvent(Exit());
    EXPECT_EQ(log.size(), 1u);
    events.RemoveListener(&a);
    log.clear();
    events.SendEvent(Exit());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(events.listeners.count(EventExitDoorReached), 1u);  // emptied, not removed
}

TEST(EventSystem, NestedSendIsDeliveredBeforeTheOuterOneContinues) {
    EventSystem events;
    std::vector<std::string> log;
    ProbeComponent first(&log, "first"), second(&log, "second"), inner(&log, "inner");
    first.onCall = [&](ProbeComponent&, const std::string& what) {
        // This nested send walks another type's listeners while the outer send is part-way through
        // its own, and must not disturb it.
        if (what == "event 15") events.SendEvent(std::make_shared<event_packageDecayed>());
    };
    events.AddListener(EventExitDoorReached, &first);
    events.AddListener(EventExitDoorReached, &second);
    events.AddListener(EventPackageDecayed, &inner);
    events.SendEvent(Exit());
    EXPECT_EQ(log, (std::vector<std::string>{"first:event 15", "inner:event 6", "second:event 15"}));
}

TEST(EventSystem, ReceiverRemovedDuringDeliveryIsNotCalledAndNewcomerWaits) {
    EventSystem events;
    std::vector<std::string> log;
    ProbeComponent first(&log, "first"), doomed(&log, "doomed"), late(&log, "late");
    first.onCall = [&](ProbeComponent&, const std::string&) {
        // Both changes hit the list being delivered: doomed is next in line and must be skipped,
        // late is added and must wait for the next send.
        events.RemoveListener(&doomed);
        events.AddListener(EventExitDoorReached, &late);
    };
    events.AddListener(EventExitDoorReached, &first);
    events.AddListener(EventExitDoorReached, &doomed);
    events.SendEvent(Exit());
    EXPECT_EQ(log, (std::vector<std::string>{"first:event 15"}));
    // Left in place, the hook would subscribe late a second time during the next send.
    first.onCall = nullptr;
    log.clear();
    events.SendEvent(Exit());
    EXPECT_EQ(log, (std::vector<std::string>{"first:event 15", "late:event 15"}));
}

TEST(EventSystem, EventCarriesItsPayloadAndSurvivesInTheReceiver) {
    EventSystem events;
    std::shared_ptr<event_base> kept;
    ProbeComponent keeper;
    struct Keeper : ProbeComponent {
        std::shared_ptr<event_base>* slot = nullptr;
        void OnEvent(std::shared_ptr<event_base> event) override { *slot = event; }
    } receiver;
    receiver.slot = &kept;
    events.AddListener(EventLevelSelected, &receiver);
    events.SendEvent(std::make_shared<event_levelSelected>("Scene_LevelTwo"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(static_cast<event_levelSelected&>(*kept).sceneName, "Scene_LevelTwo");
    // The temporary passed to SendEvent is gone by now, so a count of 1 means that kept is the
    // sole owner and EventSystem held on to no copy.
    EXPECT_EQ(kept.use_count(), 1);
}

}  // namespace
