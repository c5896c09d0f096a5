/*
 * Sends events through an EventSystem to probe components that log what reaches them. Delivery is
 * synchronous and follows subscription order, so the log can be compared as soon as SendEvent
 * returns. Several tests change the listeners or send again from inside a receiver, which pins
 * down what a delivery already under way does. The last two follow ownership of the event: who
 * still holds it after the send, and when a sender may fill the same object again.
 */
#include "engine/EventSystem.h"
#include "engine/ReusedEvent.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

std::shared_ptr<event_base> Exit() { return std::make_shared<event_exitDoorReached>(); }

TEST(EventSystem, DeliversInSubscriptionOrderToTheEventsTypeOnly) {
    EventSystem events;
    std::vector<std::string> log;
    ProbeComponent a(&log, "a"), b(&log, "b"), c(&log, "c");
    // b subscribes before a, so the expected order cannot come from the names or from the order of
    // construction.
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
    // Removal takes no event type and drops one of the two subscriptions, so a component that
    // subscribed twice has to be removed twice.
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
    // The inner send runs to its end inside the first receiver's call, which is why "inner" is
    // logged before "second" has seen the outer event.
    first.onCall = [&](ProbeComponent&, const std::string& what) {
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
    // Both changes happen while the list is being walked: doomed is still ahead in it and must be
    // skipped, and late joins it but must wait for the next send.
    first.onCall = [&](ProbeComponent&, const std::string&) {
        events.RemoveListener(&doomed);
        events.AddListener(EventExitDoorReached, &late);
    };
    events.AddListener(EventExitDoorReached, &first);
    events.AddListener(EventExitDoorReached, &doomed);
    events.SendEvent(Exit());
    EXPECT_EQ(log, (std::vector<std::string>{"first:event 15"}));
    // Without this the second send would subscribe late again, giving it a double share.
    first.onCall = nullptr;
    log.clear();
    events.SendEvent(Exit());
    EXPECT_EQ(log, (std::vector<std::string>{"first:event 15", "late:event 15"}));
}

TEST(EventSystem, EventCarriesItsPayloadAndSurvivesInTheReceiver) {
    EventSystem events;
    std::shared_ptr<event_base> kept;
    ProbeComponent keeper;
    // Copies the pointer out of the call, so the event outlives its delivery.
    struct Keeper : ProbeComponent {
        std::shared_ptr<event_base>* slot = nullptr;
        void OnEvent(std::shared_ptr<event_base> event) override { *slot = event; }
    } receiver;
    receiver.slot = &kept;
    events.AddListener(EventLevelSelected, &receiver);
    events.SendEvent(std::make_shared<event_levelSelected>("Scene_LevelTwo"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(static_cast<event_levelSelected&>(*kept).sceneName, "Scene_LevelTwo");
    // The temporary made for the send is gone by now, so a count of 1 means that the event system
    // holds no reference of its own.
    EXPECT_EQ(kept.use_count(), 1);
}

// A sender that sends one event type again and again: the same event is filled in each time while
// nobody keeps it; once a receiver keeps one, that one keeps its values and the next send is new.
TEST(EventSystem, ARepeatedEventIsReusedUntilAReceiverKeepsOne) {
    EventSystem events;
    struct Positions : ProbeComponent {
        bool keep = false;
        std::vector<std::shared_ptr<event_base>> kept;
        // Raw pointers, because a shared one would itself count as keeping the event and stop the
        // reuse under test.
        std::vector<const event_base*> seen;
        void OnEvent(std::shared_ptr<event_base> event) override {
            seen.push_back(event.get());
            if (keep) kept.push_back(event);
        }
    } receiver;
    events.AddListener(EventColliderPosition, &receiver);
    ReusedEvent<event_colliderPosition> sender;
    // Only compared, never followed.
    char marks[2] = {};
    Transform* const first = reinterpret_cast<Transform*>(&marks[0]);
    Transform* const second = reinterpret_cast<Transform*>(&marks[1]);
    struct Step {
        bool keep;
        Transform* transform;
        bool sameAsBefore;  // the event object is the one sent last time
    };
    // Steps 0 to 2 use one object, refilled each time; step 2 keeps it, so step 3 must get a new
    // one, and step 4 refills that. The flag of step 0 is not compared, as nothing was sent before
    // it.
    const Step steps[] = {{false, first, false}, {false, second, true}, {true, first, true},
                          {false, second, false}, {false, first, true}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        receiver.keep = steps[i].keep;
        events.SendEvent(sender.Make(steps[i].transform));
        ASSERT_EQ(receiver.seen.size(), i + 1);
        EXPECT_EQ(static_cast<const event_colliderPosition*>(receiver.seen[i])->transform, steps[i].transform) << i;
        if (i > 0) {
            // Comparing addresses is sound at step 3 because the kept event is still alive, so the
            // new one cannot have been given its address.
            EXPECT_EQ(receiver.seen[i] == receiver.seen[i - 1], steps[i].sameAsBefore) << i;
        }
    }
    // The kept event still says what it said when it was sent.
    ASSERT_EQ(receiver.kept.size(), 1u);
    EXPECT_EQ(static_cast<const event_colliderPosition&>(*receiver.kept[0]).transform, first);
}

}  // namespace
