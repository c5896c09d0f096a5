/*
 * Types into a text box through the key callback and compares the sprite's text, which holds what
 * was typed. SetUp clicks the box once, so each test begins with it listening and the cursor
 * resting on it. Typed characters arrive at once as key events, whereas clicks and a held
 * Backspace need a Frame to be noticed.
 */
#include "ui/BehaviorTextBox.h"

#include "UiWorld.h"
#include "graphics/Sprite.h"

namespace {

using namespace ui_world;

class TextBoxTest : public UiWorld {
protected:
    Sprite* sprite = nullptr;
    BehaviorTextBox* box = nullptr;
    void SetUp() override {
        UiWorld::SetUp();
        WriteButton("Box", 0.0f, 0.0f, R"("BehaviorTextBox": {})");
        WriteScene("Scene_Box", {"Box"});
        Start("Scene_Box");
        box = Find("Scene_Box", "Box")->Get<BehaviorTextBox>();
        sprite = box->Sibling<Sprite>();
        MouseAtWorld(0.0f, 0.0f);
        Frame();
        Press();
        Frame();
        Release();
        Frame();
    }
    // Goes straight to the key callback, so the character is in the text without a frame in
    // between.
    void Tap(int key) {
        input->OnKeyAction(key, GLFW_PRESS);
        input->OnKeyAction(key, GLFW_RELEASE);
    }
};

TEST_F(TextBoxTest, TypedKeysEditTheText) {
    ASSERT_TRUE(box->listening);
    struct Case {
        std::vector<int> keys;  // negative: left Shift pressed (-1) or released (-2)
        const char* text;
    };
    // Shift counts only while it is down: Q typed between -1 and -2 is a capital, the M after it
    // is not. Space is written as an underscore.
    const Case cases[] = {
        {{GLFW_KEY_A}, "a"},
        {{-1, GLFW_KEY_A, -2}, "A"},
        {{GLFW_KEY_5}, "5"},
        {{GLFW_KEY_SPACE}, "_"},
        {{GLFW_KEY_MINUS, GLFW_KEY_PERIOD, GLFW_KEY_SLASH}, "-./"},
        {{-1, GLFW_KEY_Q, -2, GLFW_KEY_M}, "Qm"},
        {{GLFW_KEY_F1}, ""},  // not one of the box's keys
    };
    for (const Case& c : cases) {
        sprite->text.clear();
        for (int key : c.keys) {
            if (key == -1) input->OnKeyAction(GLFW_KEY_LEFT_SHIFT, GLFW_PRESS);
            else if (key == -2) input->OnKeyAction(GLFW_KEY_LEFT_SHIFT, GLFW_RELEASE);
            else Tap(key);
        }
        EXPECT_EQ(sprite->text, c.text);
    }
}

TEST_F(TextBoxTest, BackspaceHeldRemovesOneCharacterEachFrameThenLeavesASpace) {
    sprite->text = "ab";
    // The key is put in the set of held keys and never taken out, so each frame removes one more
    // character. Once the text is empty, the next frame puts a single space there.
    mouse->keys->insert(GLFW_KEY_BACKSPACE);
    const char* expected[] = {"a", "", " "};
    for (const char* text : expected) {
        Frame();
        EXPECT_EQ(sprite->text, text);
    }
}

TEST_F(TextBoxTest, EnterEndsTypingAndAnotherClickStartsItAgain) {
    Tap(GLFW_KEY_ENTER);
    EXPECT_FALSE(box->listening);
    sprite->text.clear();
    Tap(GLFW_KEY_A);
    EXPECT_EQ(sprite->text, "");
    // The cursor has not left the box since SetUp, so a press is enough to start typing again.
    Press();
    Frame();
    Release();
    Frame();
    Tap(GLFW_KEY_B);
    EXPECT_EQ(sprite->text, "b");
}

TEST_F(TextBoxTest, AClickWhileTypingRegistersNothingTwice) {
    // Capturing starts after SetUp's click, so it covers just the second click on a box that is
    // already listening.
    TraceCapture trace;
    Press();
    Frame();
    Release();
    Frame();
    sprite->text.clear();
    Tap(GLFW_KEY_A);
    // A listener registered twice would have typed "aa".
    EXPECT_EQ(sprite->text, "a");
    EXPECT_EQ(trace.Text().find("Duplicate listener"), std::string::npos);
}

}  // namespace
