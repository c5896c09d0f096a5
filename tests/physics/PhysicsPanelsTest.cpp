// The collision components' inspector panels name their fields after their archetype keys.
#include <gtest/gtest.h>

#include "physics/BehaviorRaycasts.h"
#include "physics/Collider.h"
#include "support/ScriptedInspectBackend.h"

namespace {

// The numbers within each document all differ, so a field bound to the wrong key cannot show the
// expected value by chance. The adjacent raw strings join into one JSON object.
TEST(PhysicsPanels, PanelsShowEveryArchetypeKeyWithTheValueRead) {
    ExpectPanelShowsEveryKey<BehaviorRaycasts>(
        R"({"Offset": [1, 5], "Spread": [50, 170], "Width": 90, "Top": 135, "Bottom": -110, "VerticalGap": 2,)"
        R"( "SnapVectorTop": 55, "SnapVectorBottom": 60, "RotateOnSlopes": true, "DebugCorrectionX": 3,)"
        R"( "DebugCorrectionY": 4})");
    ExpectPanelShowsEveryKey<Collider>(R"({"Radius": 12, "Width": 100, "Height": 300, "Offset": [0, -28]})");
}

TEST(PhysicsPanels, ColliderShapeIsShownByName) {
    // Plain numbers rather than the Collider constants, so a change to the numbering fails here; 9
    // belongs to no shape and must still give a readable panel entry.
    const std::pair<int, const char*> cases[] = {{1, "Circle"}, {2, "Polygon"}, {3, "Box"}, {4, "Line"}, {9, "?"}};
    for (const auto& [shape, name] : cases) {
        Collider collider;
        collider.shape = shape;
        ScriptedInspectBackend backend;
        collider.Inspect();
        ASSERT_NE(backend.Find("Collider Type"), nullptr);
        EXPECT_EQ(backend.Find("Collider Type")->value, name);
    }
}

}  // namespace
