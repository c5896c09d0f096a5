/*
 * Feeds single key strokes to a main menu that carries the secret-level component and compares the
 * open scenes one frame later. Each row opens its own scenes and discards them at the end, so the
 * rows do not depend on each other.
 */
#include "screens/BehaviorSecretLevels.h"

#include "ui/UiWorld.h"

namespace {

using namespace ui_world;

TEST_F(UiWorld, SecretKeysOpenTheHiddenScenesFromTheMenuOnly) {
    WriteDocument("Secrets", R"({"Name": "Secrets", "BehaviorSecretLevels": {}})");
    WriteScene("Scene_MainMenu", {"Secrets"});
    WriteScene("Scene_OptionsMenu", {});
    WriteScene("Scene_AudioDemos", {});
    WriteScene("Scene_RaveRoom", {});
    struct Case {
        int key;
        bool overlay;
        std::vector<std::string> after;
    };
    // R appears twice: alone it replaces the menu, but with the options open over a paused menu it
    // changes nothing. J is a key without a scene.
    const Case cases[] = {
        {GLFW_KEY_K, false, {"Scene_AudioDemos"}},
        {GLFW_KEY_R, false, {"Scene_RaveRoom"}},
        {GLFW_KEY_R, true, {"Scene_MainMenu", "Scene_OptionsMenu"}},
        {GLFW_KEY_J, false, {"Scene_MainMenu"}},
    };
    for (const Case& c : cases) {
        Start("Scene_MainMenu");
        if (c.overlay) {
            Start("Scene_OptionsMenu");
            scenes->PauseScene("Scene_MainMenu");
        }
        input->OnKeyAction(c.key, GLFW_PRESS);
        // Releasing before the frame leaves no key held for the next row.
        input->OnKeyAction(c.key, GLFW_RELEASE);
        Frame();
        EXPECT_EQ(SceneNames(), c.after) << c.key;
        while (!scenes->scenes.empty()) scenes->DiscardScene(scenes->scenes.front()->name);
    }
}

}  // namespace
