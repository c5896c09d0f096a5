// The transform's inspector panel, the object's sections and the field helpers, through the
// scripted back end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/InspectFields.h"
#include "objects/ComponentType.h"
#include "objects/GameObject.h"
#include "objects/InspectObject.h"
#include "objects/Transform.h"
#include "support/ScriptedInspectBackend.h"
#include "support/TestSupport.h"

namespace {

// The expected labels are in drawing order, so moving a field on the panel breaks this test as
// surely as renaming one.
TEST(InspectPanel, TransformShowsItsFieldsInOrderWithThreeDecimals) {
    Transform transform;
    // Constructing the back end installs it, so it has to exist before Inspect is called.
    ScriptedInspectBackend backend;
    transform.Inspect();
    const std::vector<std::string> expected = {"X", "Y", "Z", "Scale X", "Scale Y", "Can Save"};
    EXPECT_EQ(backend.Labels(), expected);
    for (const auto& field : backend.fields) {
        if (field.kind == "float") {
            EXPECT_EQ(field.format, "%.3f") << field.label;
        }
    }
    EXPECT_EQ(backend.Find("Can Save")->kind, "bool");
}

TEST(InspectPanel, TransformEditsChangeTheFieldAndMarkTheMatrixDirty) {
    struct Case {
        const char* label;
        float value;
        Vec3 translation;
        Vec2 scale;
        bool dirty;
    };
    // Each row edits one label on a transform that starts at translation (1, 2, 3) with scale (4,
    // 5). Expected values that differ from these are the edit itself.
    const Case cases[] = {
        {"X", 25.0f, {25, 2, 3}, {4, 5}, true},
        {"Y", -7.5f, {1, -7.5f, 3}, {4, 5}, true},
        {"Z", 0.25f, {1, 2, 0.25f}, {4, 5}, true},
        {"Scale X", 9.0f, {1, 2, 3}, {9, 5}, true},
        {"Scale Y", 0.0f, {1, 2, 3}, {4, 0}, true},
        {"Rotation", 1.0f, {1, 2, 3}, {4, 5}, false},  // not on the panel: nothing changes
    };
    for (const Case& c : cases) {
        Transform transform;
        transform.SetTranslation(1, 2, 3);
        transform.scale = {4, 5};
        // Building the matrix clears the dirty flag, so if it is set later, the edit must have
        // done it.
        transform.GetMatrix();
        ASSERT_FALSE(transform.dirty);
        ScriptedInspectBackend backend;
        backend.numberEdits[c.label] = c.value;
        transform.Inspect();
        EXPECT_FLOAT_EQ(transform.translation.x, c.translation.x) << c.label;
        EXPECT_FLOAT_EQ(transform.translation.y, c.translation.y) << c.label;
        EXPECT_FLOAT_EQ(transform.translation.z, c.translation.z) << c.label;
        EXPECT_FLOAT_EQ(transform.scale.x, c.scale.x) << c.label;
        EXPECT_FLOAT_EQ(transform.scale.y, c.scale.y) << c.label;
        EXPECT_EQ(transform.dirty, c.dirty) << c.label;
        if (c.dirty) {
            // The next matrix is built from the edited values.
            const auto p = transform.GetMatrix().Apply(0.5f, 0.5f, 0.0f);
            // The point's x is scaled and then moved: the X row gives 25 + 0.5 * 4 = 27, the Scale
            // X row 1 + 0.5 * 9 = 5.5.
            EXPECT_FLOAT_EQ(p[0], c.translation.x + 0.5f * c.scale.x) << c.label;
        }
    }
}

// Inspect clears canSave on its own when the object came from the tile map or carries one of the
// two UI components. It does so before the check box is drawn, so the box already shows the new
// value.
TEST(InspectPanel, CanSaveIsClearedForMapPlacedAndUiObjects) {
    struct Case {
        const char* name;
        bool fromTileMap;
        int siblingType;  // -1: none
        bool canSave;
    };
    const Case cases[] = {
        {"plain", false, -1, true},
        {"from the tile map", true, -1, false},
        {"with a UI anchor", false, ComponentType::BehaviorUI, false},
        {"with UI text", false, ComponentType::BehaviorUIText, false},
        {"with another component", false, ComponentType::Physics, true},
    };
    for (const Case& c : cases) {
        GameObject object;
        object.fromTileMap = c.fromTileMap;
        Transform transform;
        // Linked by hand in both directions: the panel needs the owner to learn about the tile map
        // flag and the sibling components.
        transform.owner = &object;
        object.components.push_back(&transform);
        // Lives outside the branch below because the object keeps its address until Inspect has
        // run.
        ProbeComponent sibling;
        if (c.siblingType >= 0) {
            sibling.type = c.siblingType;
            sibling.owner = &object;
            object.components.push_back(&sibling);
        }
        ScriptedInspectBackend backend;
        transform.Inspect();
        EXPECT_EQ(transform.canSave, c.canSave) << c.name;
        EXPECT_EQ(backend.Find("Can Save")->value, c.canSave ? "true" : "false") << c.name;
    }
    // The check box itself turns saving off.
    Transform transform;
    ScriptedInspectBackend backend;
    // This transform has no owner, so nothing except the scripted edit can clear canSave.
    backend.boolEdits["Can Save"] = false;
    transform.Inspect();
    EXPECT_FALSE(transform.canSave);
}

TEST(InspectPanel, AnObjectDrawsOneSectionPerComponentWithItsPanelInside) {
    GameObject object;
    Transform transform;
    ProbeComponent probe;  // draws no panel of its own
    // Both components get the same wiring, so the difference in the result comes from what each
    // one draws.
    for (Component* component : std::vector<Component*>{&transform, &probe}) {
        component->owner = &object;
        object.components.push_back(component);
    }
    ScriptedInspectBackend backend;
    InspectObject(object);
    ASSERT_FALSE(backend.fields.empty());
    for (const auto& field : backend.fields) EXPECT_EQ(field.section, "Transform") << field.label;
    // Six is the number of fields on the transform's panel, so the probe added none.
    EXPECT_EQ(backend.fields.size(), 6u);
}

TEST(InspectPanel, WithoutABackEndNothingIsDrawnOrChanged) {
    // Holds only if back ends from earlier tests have uninstalled themselves, since the installed
    // pointer is shared by all of them.
    ASSERT_EQ(InspectFields::Installed(), nullptr);
    Transform transform;
    // Leaves the transform with dirty off, so the check below would notice a change made by
    // Inspect.
    transform.GetMatrix();
    transform.Inspect();
    Vec2 v{1, 2};
    EXPECT_FALSE(InspectFields::Vector("V", v));
    EXPECT_FALSE(transform.dirty);
    EXPECT_TRUE(transform.canSave);
    {
        // The inner block ends this back end's life before the final check.
        ScriptedInspectBackend backend;
        EXPECT_EQ(InspectFields::Installed(), &backend);
    }
    EXPECT_EQ(InspectFields::Installed(), nullptr);  // a finished back end uninstalls itself
}

// One label yields two number fields, with the axis letter added to it. The call returns true when
// an axis was edited, and the untouched axis keeps its value.
TEST(InspectPanel, VectorFieldsAreTwoLabelledAxes) {
    ScriptedInspectBackend backend;
    backend.numberEdits["Offset Y"] = 8.0f;
    Vec2 offset{1, 2};
    EXPECT_TRUE(InspectFields::Vector("Offset", offset));
    EXPECT_EQ(backend.Labels(), (std::vector<std::string>{"Offset X", "Offset Y"}));
    EXPECT_FLOAT_EQ(offset.x, 1.0f);
    EXPECT_FLOAT_EQ(offset.y, 8.0f);
    EXPECT_FALSE(InspectFields::Vector("Offset", offset));  // the edit was used up
}

}  // namespace
