// The button's hover and click sounds, and "Stop Sounds", measured in the mix.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "audio/AudioSource.h"
#include "audio/AudioTestSupport.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/Collider.h"
#include "ui/BehaviorButton.h"

namespace {

// A button object put together by hand: `object.components` holds plain pointers, while `owned` is
// what deletes the components.
struct ButtonSoundTest : audiotest::AudioTest {
    GameObject object;
    std::vector<std::unique_ptr<Component>> owned;
    Input* input = nullptr;
    AudioSource* source = nullptr;
    BehaviorButton* button = nullptr;

    template <typename T>
    T* Add(T* component) {
        component->owner = &object;
        object.components.push_back(component);
        owned.emplace_back(component);
        return component;
    }

    void Make(bool stopSounds) {
        // Lengths far enough apart to tell the sounds by, even with the pitch variation.
        audiotest::WriteTone("Assets/button_hover.wav", 0.05);
        audiotest::WriteTone("Assets/button_click.wav", 0.25);
        // Longer than the one second SecondsHeard renders, so music left playing fills the whole
        // measurement.
        audiotest::WriteTone("Assets/long_music.wav", 2.0);
        input = new Input();
        GetEngine().systems.push_back(input);
        Add(new Transform())->scale = {200.0f, 100.0f};
        auto* collider = Add(new Collider());
        collider->shape = Collider::Box;
        collider->width = 200.0f;
        collider->height = 100.0f;
        source = Add(new AudioSource());
        // The place in this list is the sound's index: 0 is the music, 1 the click and 2 the hover
        // sound.
        JsonDocument data = ParseJson(
            R"({"AudioSource": {"Volume": 1.0, "Sounds": ["Assets/long_music.wav", "Assets/button_click.wav", "Assets/button_hover.wav"]}})");
        source->Read(data);
        button = Add(new BehaviorButton());
        button->stopSounds = stopSounds;
        // Init runs once everything is attached, so no component starts up with a sibling still
        // absent.
        for (Component* component : object.components) component->Init();
    }
    void TearDown() override {
        // The object forgets its components before `owned` deletes them, and the input leaves the
        // engine before it is deleted, so neither list is left with dangling pointers.
        object.components.clear();
        owned.clear();
        if (input) {
            GetEngine().systems.erase(std::find(GetEngine().systems.begin(), GetEngine().systems.end(), input));
            delete input;
        }
        AudioTest::TearDown();
    }
    // One frame with the cursor over the button or away from it (window pixels; no camera, so
    // the origin is the middle of the 1600 x 900 window).
    void Frame(bool over) {
        // The middle is x = 800, so 810 is 10 pixels off it and 1400 is 600 pixels off, well past
        // the button.
        input->cursorX = over ? 810.0 : 1400.0;
        input->cursorY = 450.0;
        button->Update(1.0f / 60.0f);
        button->IsClicked();
        // Copied last, because doing it before Update and IsClicked would hide a fresh press from
        // them.
        input->previousMouseAction = input->mouseAction;  // what the next tick starts with
    }
    double SecondsHeard() {
        // Renders one second and takes the end of the last audible frame: silence gives 0.0, and a
        // sound still playing at the end gives about 1.0.
        audiotest::Stereo out = Render(audiotest::kRate);
        return (audiotest::LastAudible(out) + 1) / static_cast<double>(audiotest::kRate);
    }
};

TEST_F(ButtonSoundTest, TheHoverSoundPlaysOnceEachTimeTheCursorComesOn) {
    Make(false);
    EXPECT_EQ(button->hoverSoundIndex, 2);
    EXPECT_EQ(button->clickSoundIndex, 1);
    struct Step {
        bool over;
        bool sound;
    };
    // Coming on plays the sound, staying on is silent, and leaving and coming back plays it again.
    const Step steps[] = {{false, false}, {true, true}, {true, false}, {true, false}, {false, false}, {true, true}};
    for (const Step& step : steps) {
        Frame(step.over);
        if (step.sound) EXPECT_NEAR(SecondsHeard(), 0.05, 0.015);
        else EXPECT_EQ(SecondsHeard(), 0.0);
    }
}

TEST_F(ButtonSoundTest, StopSoundsSilencesEverythingBeforeTheClickSound) {
    struct Case {
        bool stopSounds;
        double heard;
    };
    // With the music stopped only the 0.25 s click is left; otherwise the music lasts the full
    // second.
    for (const Case& c : {Case{true, 0.25}, Case{false, 1.0}}) {
        Make(c.stopSounds);
        Frame(true);
        Render(audiotest::kRate);  // the hover sound is over
        // The music starts before the press, so the click has something to silence.
        source->PlayVariedAt(0, 0.0f);
        input->OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
        Frame(true);
        input->OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
        EXPECT_NEAR(SecondsHeard(), c.heard, 0.06) << "stop sounds " << c.stopSounds;
        // Each case gets a fresh fixture. `input` must be null afterwards, since the framework
        // calls TearDown once more at the end and would otherwise delete it twice.
        TearDown();
        object = GameObject();
        input = nullptr;
        AudioTest::SetUp();
    }
}

}  // namespace
