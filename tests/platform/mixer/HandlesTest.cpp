// Released objects, ended channels, calls out of order, and the result texts.
#include "MixerTestSupport.h"

namespace mixtest {
namespace {

class HandlesTest : public MixerTest {};

TEST(ResultTextTest, GivesTheTextOfEachCode) {
    struct Case {
        mix::Result code;
        const char* text;
    };
    // The last two rows have no text of their own and must get the fallback, not a null pointer.
    const Case cases[] = {
        {mix::OK, "No errors."},
        {mix::ERR_BADCOMMAND,
         "Tried to call a function on a data type that does not allow this type of functionality (ie calling "
         "Sound::lock on a streaming sound)."},
        {mix::ERR_FILE_BAD, "Error loading file."},
        {mix::ERR_FILE_NOTFOUND, "File not found."},
        {mix::ERR_FORMAT, "Unsupported file or audio format."},
        {mix::ERR_INVALID_HANDLE, "An invalid object handle was used."},
        {mix::ERR_INVALID_PARAM, "An invalid parameter was passed to this function."},
        {mix::ERR_MEMORY, "Not enough memory or resources."},
        {mix::ERR_TOOMANYSAMPLES, "The length provided exceed the allowable limit."},
        {82, "Unknown error."},
        {-1, "Unknown error."},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(mix::ResultText(c.code), c.text) << c.code;
    }
}

TEST_F(HandlesTest, ReleasedObjectsAnswerInvalidHandle) {
    mix::Sound* sound = Load(Tone("tone.wav"));
    mix::ChannelGroup* group = Group();
    mix::Dsp* dsp = Effect(mix::DSP_TYPE_FADER, group);
    // The sound plays through the group and its effect, so the releases below hit objects that are
    // in use.
    mix::Channel* channel = Play(sound, group);
    Render(1000);
    ASSERT_EQ(sound->release(), mix::OK);
    ASSERT_EQ(dsp->release(), mix::OK);
    ASSERT_EQ(group->release(), mix::OK);
    unsigned length = 0;
    // From here on the old pointers are used deliberately: a released object must still be
    // recognised and answer with an error.
    EXPECT_EQ(sound->getLength(&length, mix::TIMEUNIT_MS), mix::ERR_INVALID_HANDLE);
    EXPECT_EQ(sound->release(), mix::ERR_INVALID_HANDLE);
    EXPECT_EQ(dsp->setParameterFloat(0, 1.0f), mix::ERR_INVALID_HANDLE);
    EXPECT_EQ(dsp->release(), mix::ERR_INVALID_HANDLE);
    EXPECT_EQ(group->setVolume(1.0f), mix::ERR_INVALID_HANDLE);
    EXPECT_EQ(group->addDSP(mix::DSP_HEAD, dsp), mix::ERR_INVALID_HANDLE);
    EXPECT_EQ(channel->setVolume(1.0f), mix::ERR_INVALID_HANDLE) << "its sound was released";
    EXPECT_EQ(system->playSound(sound, nullptr, false, nullptr), mix::ERR_INVALID_HANDLE);
    // The group called is alive here and only the argument is dead, so arguments have to be
    // checked as well.
    EXPECT_EQ(master->addDSP(mix::DSP_HEAD, dsp), mix::ERR_INVALID_HANDLE);
    // The master group cannot be released by a caller. The code differs from that of a dead handle
    // because the object itself is valid.
    EXPECT_EQ(master->release(), mix::ERR_BADCOMMAND);
    // Rendering once more shows that the mixer no longer depends on what was released.
    Render(1000);
    EXPECT_EQ(system->update(), mix::OK);
}

TEST_F(HandlesTest, AChannelThatEndedIsNoLongerPlaying) {
    const std::string path = folder.File("short.wav");
    WriteConstant(path, 0.5f, 100);
    mix::Channel* channel = Play(Load(path));
    Render(1000);
    bool playing = true;
    // isPlaying is the exception among the calls on an ended channel: it answers OK and false, so
    // a caller can poll it without treating the end as an error.
    EXPECT_EQ(channel->isPlaying(&playing), mix::OK);
    EXPECT_FALSE(playing);
    EXPECT_EQ(channel->setPaused(true), mix::ERR_INVALID_HANDLE);
    system->update();
    // Its slot gets reused, and the old handle still does not reach the new channel.
    mix::Channel* next = Play(Load(Tone("tone.wav")));
    EXPECT_EQ(channel->setVolume(0.0f), mix::ERR_INVALID_HANDLE);
    EXPECT_EQ(next->setVolume(0.5f), mix::OK);
}

TEST_F(HandlesTest, ReleasingAGroupMovesItsChannelsAndChildrenToTheMaster) {
    mix::ChannelGroup* parent = Group();
    mix::ChannelGroup* child = Group(parent);
    // The volume of 0 reaches the channel through the child. Once the parent is gone the child
    // hangs on the master, and the tone comes back at its full 0.5.
    parent->setVolume(0.0f);
    mix::Channel* channel = Play(Load(Tone("tone.wav", {.channels = 2})), child);
    EXPECT_NEAR(ToneAmplitude(Render(9600).left, 2400, 9600, 1000.0), 0.0, 1e-4);
    ASSERT_EQ(parent->release(), mix::OK);
    mix::ChannelGroup* newParent = nullptr;
    EXPECT_EQ(child->getParentGroup(&newParent), mix::OK);
    EXPECT_EQ(newParent, master);
    // Thrown away so that the change of level is not measured.
    Render(1024);
    EXPECT_NEAR(ToneAmplitude(Render(9600).left, 2400, 9600, 1000.0), 0.5, 1e-3);
    bool playing = false;
    channel->isPlaying(&playing);
    EXPECT_TRUE(playing);
}

TEST_F(HandlesTest, GroupsCannotFormCycles) {
    mix::ChannelGroup* a = Group();
    mix::ChannelGroup* b = Group(a);
    mix::ChannelGroup* c = Group(b);
    // a holds b and b holds c, so putting a under c would close the ring a, b, c, a. The next two
    // calls try the shorter cases: a group under itself, and the master under a group below it.
    EXPECT_EQ(c->addGroup(a, true), mix::ERR_DSP_CONNECTION);
    EXPECT_EQ(a->addGroup(a, true), mix::ERR_DSP_CONNECTION);
    EXPECT_EQ(a->addGroup(master, true), mix::ERR_DSP_CONNECTION);
    EXPECT_EQ(a->addGroup(nullptr, true), mix::ERR_INVALID_PARAM);
    int count = 0;
    a->getNumGroups(&count);
    // The refused calls have changed nothing: b is still the only child.
    EXPECT_EQ(count, 1);
}

TEST_F(HandlesTest, BadValuesAreRefused) {
    mix::ChannelGroup* group = Group();
    EXPECT_EQ(group->setVolume(NAN), mix::ERR_INVALID_FLOAT);
    EXPECT_EQ(group->setPitch(INFINITY), mix::ERR_INVALID_FLOAT);
    EXPECT_EQ(group->setPan(NAN), mix::ERR_INVALID_FLOAT);
    float volume = 0;
    group->getVolume(&volume);
    // A refused value does not touch the old one, so the default of 1 remains.
    EXPECT_EQ(volume, 1.0f);
    EXPECT_EQ(group->getVolume(nullptr), mix::ERR_INVALID_PARAM);
    mix::Channel* channel = Play(Load(Tone("tone.wav")), group, true);
    EXPECT_EQ(channel->setLoopCount(-2), mix::ERR_INVALID_PARAM);
    EXPECT_EQ(channel->setPitch(0.0f), mix::OK) << "a stopped rate is allowed";
    EXPECT_EQ(channel->setPitch(-3.0f), mix::OK);
    channel->setPaused(false);
    Audio audio = Render(4800);
    // The last pitch set is -3. A negative rate is accepted but does not play the sound backwards:
    // the output is exact silence.
    EXPECT_EQ(Peak(audio.left, 0, audio.Frames()), 0.0);
    EXPECT_EQ(system->playSound(nullptr, nullptr, false, nullptr), mix::ERR_INVALID_PARAM);
    // The fixture has already started the system, so neither the output mode nor the setup can be
    // changed any more.
    EXPECT_EQ(system->setOutput(mix::OutputMode::Dummy), mix::ERR_INITIALIZED);
    EXPECT_EQ(system->init(32, 0, nullptr), mix::ERR_INITIALIZED);
}

TEST(SystemLifetimeTest, CallsBeforeInitAndAfterClose) {
    mix::System* system = nullptr;
    ASSERT_EQ(mix::System::create(&system), mix::OK);
    mix::Sound* sound = nullptr;
    EXPECT_EQ(system->createSound("x.wav", 0, &sound), mix::ERR_UNINITIALIZED);
    EXPECT_EQ(system->update(), mix::ERR_UNINITIALIZED);
    float buffer[64];
    // 64 floats hold 32 stereo frames.
    EXPECT_EQ(system->render(buffer, 32), mix::ERR_UNINITIALIZED);
    // The output mode has to be chosen before init; afterwards it is refused.
    system->setOutput(mix::OutputMode::Manual);
    ASSERT_EQ(system->init(16, 0, nullptr), mix::OK);
    mix::ChannelGroup* group = nullptr;
    system->createChannelGroup("", &group);
    EXPECT_EQ(system->render(buffer, 32), mix::OK);
    ASSERT_EQ(system->close(), mix::OK);
    // Closing also ends the objects the system made. The old group stays dead after the restart
    // below, so groups must be created anew.
    EXPECT_EQ(group->setVolume(0.5f), mix::ERR_INVALID_HANDLE);
    ASSERT_EQ(system->init(16, 0, nullptr), mix::OK) << "a closed system can start again";
    EXPECT_EQ(system->render(buffer, 32), mix::OK);
    EXPECT_EQ(system->release(), mix::OK);
}

TEST(SystemLifetimeTest, RenderIsOnlyForManualMode) {
    mix::System* system = nullptr;
    ASSERT_EQ(mix::System::create(&system), mix::OK);
    system->setOutput(mix::OutputMode::Dummy);
    ASSERT_EQ(system->init(16, 0, nullptr), mix::OK);
    float buffer[64];
    // The system is initialised, so the refusal comes from the output mode and is ERR_BADCOMMAND,
    // not ERR_UNINITIALIZED.
    EXPECT_EQ(system->render(buffer, 32), mix::ERR_BADCOMMAND);
    system->release();
}

}  // namespace
}  // namespace mixtest
