// Tracks of anims.json: "move" slides bone a from x 0 to 10 in 1 s, "spin" turns it 0 to 90 in
// 0.5 s, "hold" keeps bone b at 30 degrees, "throw" keeps b at 90 for 0.4 s with a "release"
// event at 0.2 s.
#include "SkeletonTestSupport.h"

namespace {

using tarn::skel::AnimationState;
using tarn::skel::AnimationStateData;
using tarn::skel::EventType;
using tarn::skel::Skeleton;
using tarn::skel::TrackEntry;

const char* TypeName(EventType type) {
    switch (type) {
    case EventType::Start: return "start";
    case EventType::Interrupt: return "interrupt";
    case EventType::End: return "end";
    case EventType::Complete: return "complete";
    case EventType::Dispose: return "dispose";
    default: return "event";
    }
}

struct Rig {
    // Members are initialised in the order they are declared. The skeleton and the mix data are
    // built from the loaded data, and the state from the mix data, so reordering these lines would
    // use objects before they exist.
    skeltest::Loaded loaded = skeltest::Load("anims.json");
    Skeleton skeleton{*loaded.data};
    AnimationStateData data{*loaded.data};
    AnimationState state{data};
    std::vector<std::string> heard;

    // Writes each event as one line, such as "start move" or "event throw release", so a test can
    // compare the whole order at once. Dispose is left out of the record. The listener captures
    // this, so a Rig has to stay where it was built.
    Rig() {
        state.listener = [this](AnimationState&, TrackEntry& entry, EventType type, const tarn::skel::Event* event) {
            if (type == EventType::Dispose) return;
            std::string line = std::string(TypeName(type)) + " " + entry.animation->Name();
            if (event) line += " " + event->data->name;
            heard.push_back(line);
        };
    }
    // Update moves the time on and Apply then poses the skeleton at the new time, so a test can
    // read bones straight after a step.
    void Step(float seconds) {
        state.Update(seconds);
        state.Apply(skeleton);
    }
    const tarn::skel::Bone& Bone(const char* name) { return *skeleton.FindBone(name); }
};

TEST(SkeletonAnimationState, SetNowAndQueueAfterADelay) {
    Rig rig;
    ASSERT_NE(rig.state.SetAnimation(0, "move", false), nullptr);
    // A positive delay counts from the start of the entry before it, so "spin" is due 0.5 s into
    // "move", well before that ends.
    TrackEntry* queued = rig.state.AddAnimation(0, "spin", true, 0.5f);
    ASSERT_NE(queued, nullptr);
    EXPECT_FLOAT_EQ(queued->delay, 0.5f);
    rig.Step(0.25f);
    EXPECT_NEAR(rig.Bone("a").x, 2.5f, 1e-5f);
    rig.Step(0.25f);
    EXPECT_NEAR(rig.Bone("a").x, 5, 1e-5f);
    EXPECT_EQ(rig.state.GetCurrent(0)->animation->Name(), "move");
    // Once "move" has run 0.5 s, "spin" takes over; with no mix time "move"'s key is dropped at once.
    rig.Step(0.1f);
    // At exactly 0.5 s "move" was still current. This step makes the switch and gives its whole
    // 0.1 s to "spin": 90 * 0.1 / 0.5 = 18 degrees.
    EXPECT_EQ(rig.state.GetCurrent(0), queued);
    EXPECT_NEAR(rig.Bone("a").rotation, 18, 1e-4f);
    EXPECT_NEAR(rig.Bone("a").x, 0, 1e-5f);
    rig.Step(0.1f);
    EXPECT_NEAR(rig.Bone("a").rotation, 36, 1e-4f);
    EXPECT_EQ(rig.heard, (std::vector<std::string>{"start move", "interrupt move", "start spin", "end move"}));
}

TEST(SkeletonAnimationState, ListenersHearCompletionInOrder) {
    Rig rig;
    std::vector<std::string> own;
    std::vector<size_t> heardBefore;  // how many the state's listener had heard at each own call
    TrackEntry* spin = rig.state.SetAnimation(0, "spin", false);
    // The listener is set after SetAnimation returned and still hears "start", so that event is
    // held back until later rather than sent from inside the call.
    spin->listener = [&](AnimationState&, TrackEntry& entry, EventType type, const tarn::skel::Event*) {
        EXPECT_EQ(&entry, spin);
        if (type == EventType::Dispose) return;
        own.push_back(TypeName(type));
        heardBefore.push_back(rig.heard.size());
    };
    // A delay of 0 queues "move" for when "spin" completes.
    TrackEntry* move = rig.state.AddAnimation(0, "move", false, 0);
    EXPECT_FLOAT_EQ(move->delay, 0.5f);
    // "spin" completes on the second step at 0.5 s. "move" takes over on the third and has run
    // 0.25 + 0.25 + 1.0 = 1.5 s by the last, past its end at 1 s.
    for (float step : {0.25f, 0.25f, 0.25f, 0.25f, 1.0f}) rig.Step(step);
    EXPECT_EQ(rig.heard, (std::vector<std::string>{"start spin", "complete spin", "interrupt spin", "start move",
                                                   "end spin", "complete move"}));
    EXPECT_EQ(own, (std::vector<std::string>{"start", "complete", "interrupt", "end"}));
    // The last value is 4 rather than 3 because "start move" reaches the state's listener between
    // the interrupt and the end of "spin".
    EXPECT_EQ(heardBefore, (std::vector<size_t>{0, 1, 2, 4}));  // the entry's listener is called first
    EXPECT_NEAR(rig.Bone("a").x, 10, 1e-5f);  // a finished animation holds its last pose
}

TEST(SkeletonAnimationState, LoopingCompletesEachLoopAndFiresEvents) {
    Rig rig;
    rig.state.SetAnimation(1, "throw", true);
    // The times reached are 0.1, 0.25, 0.45 and 0.65 s. The event at 0.2 s is passed on the second
    // step, the loop ends at 0.4 s on the third, and the fourth stands at 0.25 s of the second
    // loop, past the event again.
    for (float step : {0.1f, 0.15f, 0.2f, 0.2f}) rig.Step(step);
    EXPECT_EQ(rig.heard, (std::vector<std::string>{"start throw", "event throw release", "complete throw",
                                                   "event throw release"}));
}

TEST(SkeletonAnimationState, EmptyAnimationMixesTrackOneOutOverItsMixTime) {
    Rig rig;
    rig.state.SetAnimation(0, "hold", true);
    rig.state.SetAnimation(1, "throw", true);
    rig.Step(0.1f);
    EXPECT_NEAR(rig.Bone("b").rotation, 90, 1e-4f);  // the higher track wins
    rig.state.SetEmptyAnimation(1, 0.2f);
    rig.Step(0.1f);
    // 0.1 s of the 0.2 s mix has passed, so b lies midway between 90 and 30.
    EXPECT_NEAR(rig.Bone("b").rotation, 60, 1e-4f);  // half way back to track 0's 30
    rig.Step(0.1f);
    EXPECT_NEAR(rig.Bone("b").rotation, 30, 1e-4f);
    // The mix is complete here but the entry still holds the track; it takes one more step to
    // clear it.
    EXPECT_NE(rig.state.GetCurrent(1), nullptr);
    rig.Step(0.1f);
    EXPECT_EQ(rig.state.GetCurrent(1), nullptr);  // the track is cleared once mixed out
    EXPECT_NEAR(rig.Bone("b").rotation, 30, 1e-4f);
    std::vector<std::string> trackOne;
    // Track 0's own lines are dropped, so the order below is that of track 1 alone.
    for (const std::string& line : rig.heard) {
        if (line.find("hold") == std::string::npos) trackOne.push_back(line);
    }
    // The empty animation lasts no time, so it completes when first applied.
    EXPECT_EQ(trackOne, (std::vector<std::string>{"start throw", "interrupt throw", "start <empty>", "complete <empty>",
                                                  "end throw", "end <empty>"}));
}

TEST(SkeletonAnimationState, EmptyAnimationAloneFadesToTheSetupPose) {
    Rig rig;
    rig.state.SetAnimation(1, "throw", true);
    rig.Step(0.1f);
    rig.state.SetEmptyAnimation(1, 0.2f);
    rig.Step(0.1f);
    // With no lower track to show through, the fade goes towards the setup rotation of 0: half of
    // 90 is 45.
    EXPECT_NEAR(rig.Bone("b").rotation, 45, 1e-4f);
    rig.Step(0.1f);
    EXPECT_NEAR(rig.Bone("b").rotation, 0, 1e-4f);
}

TEST(SkeletonAnimationState, CompletionListenerMayMixItsTrackOut) {
    Rig rig;
    rig.state.SetAnimation(0, "hold", true);
    TrackEntry* toss = rig.state.SetAnimation(1, "throw", false);
    // Changes the state's tracks from inside one of its own callbacks, so event delivery has to
    // cope with new entries and events arriving while it runs.
    toss->listener = [](AnimationState& state, TrackEntry&, EventType type, const tarn::skel::Event*) {
        if (type == EventType::Complete) state.SetEmptyAnimation(1, 0.2f);
    };
    rig.Step(0.2f);
    rig.Step(0.2f);  // completes, and the listener sets the empty animation
    // The mix starts from zero when the listener sets it. None of the step that completed "throw"
    // counts towards it, so b is still at 90.
    EXPECT_NEAR(rig.Bone("b").rotation, 90, 1e-4f);
    rig.Step(0.1f);
    EXPECT_NEAR(rig.Bone("b").rotation, 60, 1e-4f);
    rig.Step(0.1f);
    rig.Step(0.1f);
    EXPECT_EQ(rig.state.GetCurrent(1), nullptr);
    EXPECT_NEAR(rig.Bone("b").rotation, 30, 1e-4f);
}

TEST(SkeletonAnimationState, CrossfadeOverTheMixTime) {
    Rig rig;
    EXPECT_TRUE(rig.data.SetMix("move", "spin", 0.5f));
    // Naming an animation the skeleton data does not have is refused with false.
    EXPECT_FALSE(rig.data.SetMix("move", "fly", 0.5f));
    rig.state.SetAnimation(0, "move", true);
    rig.Step(0.5f);
    // The mix time is taken from the data as the entry is made, so SetMix has to come before this
    // call.
    TrackEntry* spin = rig.state.SetAnimation(0, "spin", true);
    EXPECT_FLOAT_EQ(spin->mixDuration, 0.5f);
    rig.Step(0.25f);
    rig.Step(0.2f);
    // Mixed 0.9 of the way: "move" (at 0.95 s, x 9.5) fades to the setup x, "spin" (at 0.45 s,
    // 81 degrees) fades in from the setup rotation.
    EXPECT_NEAR(rig.Bone("a").x, 0.95f, 1e-4f);
    // The weights at 0.45 / 0.5 = 0.9 give 9.5 * 0.1 = 0.95 for x and 81 * 0.9 = 72.9 for the
    // rotation. One step further "spin" would loop and the mix would be over.
    EXPECT_NEAR(rig.Bone("a").rotation, 72.9f, 1e-3f);
}

TEST(SkeletonAnimationState, ReplacedBeforeAnyApplyIsNotMixedFrom) {
    Rig rig;
    rig.state.SetAnimation(0, "move", true);
    TrackEntry* spin = rig.state.SetAnimation(0, "spin", true);
    EXPECT_EQ(spin->MixingFrom(), nullptr);
    rig.Step(0.25f);
    // "move" never posed anything, so it ends before "spin" starts; an entry that was applied ends
    // after its successor's start.
    EXPECT_EQ(rig.heard, (std::vector<std::string>{"start move", "interrupt move", "end move", "start spin"}));
}

TEST(SkeletonAnimationState, QueuedOnAnEmptyTrackWaitsItsDelay) {
    Rig rig;
    rig.state.AddAnimation(0, "move", false, 0.5f);
    rig.Step(0.25f);
    EXPECT_NEAR(rig.Bone("a").x, 0, 1e-5f);
    // The delay runs out partway through this step, and the remainder is not lost: 0.25 + 0.5 -
    // 0.5 leaves 0.25 s of "move", which is x 2.5.
    rig.Step(0.5f);
    EXPECT_NEAR(rig.Bone("a").x, 2.5f, 1e-5f);
}

TEST(SkeletonAnimationState, ClearTrackKeepsThePoseAndEndsTheEntries) {
    Rig rig;
    rig.state.SetAnimation(0, "move", false);
    rig.Step(0.5f);
    rig.state.ClearTrack(0);
    EXPECT_EQ(rig.state.GetCurrent(0), nullptr);
    // Apply returns false when no track has anything to play, and it leaves the bones alone, so x
    // stays at 5.
    EXPECT_FALSE(rig.state.Apply(rig.skeleton));
    EXPECT_NEAR(rig.Bone("a").x, 5, 1e-5f);
    EXPECT_EQ(rig.heard.back(), "end move");
}

TEST(SkeletonAnimationState, UnknownAnimationsAndTracksAreRefused) {
    Rig rig;
    EXPECT_EQ(rig.state.SetAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(rig.state.AddAnimation(0, "fly", true, 0), nullptr);
    EXPECT_EQ(rig.state.SetAnimation(-1, "move", true), nullptr);
    // MaxTracks itself is already out of range; the last usable track is one below it.
    EXPECT_EQ(rig.state.SetAnimation(AnimationState::MaxTracks, "move", true), nullptr);
    EXPECT_EQ(rig.state.GetCurrent(3), nullptr);
    const skeltest::Loaded other = skeltest::Load("bones.json");
    // An animation taken from another skeleton's data is refused even when passed by pointer, as
    // its keys belong to other bones.
    EXPECT_EQ(rig.state.SetAnimation(0, other.data->FindAnimation("curves"), true), nullptr);
    Skeleton otherSkeleton(*other.data);
    EXPECT_FALSE(rig.state.Apply(otherSkeleton));
}

}  // namespace
