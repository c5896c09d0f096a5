// The drawing components' inspector panels name their fields after their archetype keys.
#include <gtest/gtest.h>

#include "graphics/Animation.h"
#include "graphics/BehaviorCameraFollow.h"
#include "graphics/BehaviorParallax.h"
#include "graphics/Sprite.h"
#include "support/ScriptedInspectBackend.h"

namespace {

// The documents list the keys each component reads. A key added to a component should be added
// here too, or its panel field goes unchecked.
TEST(GraphicsInspect, PanelsShowEveryArchetypeKeyWithTheValueRead) {
    ExpectPanelShowsEveryKey<Sprite>(R"({"FrameIndex": 3, "Alpha": 0.5, "Text": "hi", "DoDraw": false})");
    ExpectPanelShowsEveryKey<Animation>(
        R"({"FrameIndex": 2, "FrameCount": 8, "FrameDelay": 0.25, "FrameDuration": 0.125, "IsRunning": true,)"
        R"( "IsLooping": true})");
    ExpectPanelShowsEveryKey<BehaviorCameraFollow>(R"({"TravelPercent": 0.2, "LeadXPercent": 0.5, "LeadYPercent": 0.7})");
    ExpectPanelShowsEveryKey<BehaviorParallax>(R"({"ParallaxScale": 2.5})");
}

TEST(GraphicsInspect, EditsReachWhatIsWrittenBack) {
    Sprite sprite;
    ScriptedInspectBackend backend;
    // Edits are matched by field label, and numbers arrive as floats even for the integer
    // FrameIndex. "Color G" is element 1 of the colour array.
    backend.numberEdits = {{"Alpha", 0.25f}, {"FrameIndex", 4.0f}, {"Color G", 0.5f}};
    backend.boolEdits = {{"DoDraw", false}};
    sprite.Inspect();
    JsonDocument document;
    // The starting values differ from the edits, so the checks pass only if Write replaces them.
    // Since 0.25 and 0.5 are exact in binary, they can be compared without a tolerance.
    document.Parse(R"({"Sprite": {"Alpha": 1.0, "FrameIndex": 0, "DoDraw": true, "Color": [0, 0, 0, 0]}})");
    sprite.Write(document, document.GetAllocator());
    EXPECT_EQ(document["Sprite"]["Alpha"].GetDouble(), 0.25);
    EXPECT_EQ(document["Sprite"]["FrameIndex"].GetInt(), 4);
    EXPECT_FALSE(document["Sprite"]["DoDraw"].GetBool());
    EXPECT_EQ(document["Sprite"]["Color"][1].GetDouble(), 0.5);
}

}  // namespace
