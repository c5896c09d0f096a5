#include "objects/GameObjectManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "objects/GameObject.h"
#include "objects/IComponentManager.h"
#include "objects/Transform.h"
#include "scenes/JsonDocuments.h"
#include "support/TestSupport.h"

namespace {

struct GameObjectManagerTest : ::testing::Test {
    // Declared ahead of the manager, so the folder is set up before the manager exists and is torn
    // down only after the manager is gone.
    ScopedWorkingFolder folder;
    int reads = 0;
    // The manager gets its documents through this function, so the counter measures loads, not
    // created objects.
    GameObjectManager manager{[this](const std::string& name) {
        ++reads;
        return LoadDocument(name);
    }};
    ComponentRegistry sceneRegistry;
    std::vector<GameObject*> sceneObjects;

    // Appends the new object to the scene list itself. Each created object is handed that same
    // list, which is why a lookup from one object can reach the others in it.
    GameObject* Create(const std::string& name) {
        GameObject* object = manager.CreateObject(sceneRegistry, sceneObjects, name);
        sceneObjects.push_back(object);
        return object;
    }
};

// The template and the objects draw from one id sequence: template 1, first object 2, second
// object 3. The second request is served from the template, so the load count stays at 1.
TEST_F(GameObjectManagerTest, AnArchetypeIsReadOnceAndItsFirstRequestUsesTwoIds) {
    WriteDocument("Object_Crate", R"({"Name": "Object_Crate", "EntityType": 3, "Transform": {"Scale": [5, 6]}})");
    GameObject* first = Create("Object_Crate");
    GameObject* second = Create("Object_Crate");
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(first->id, 2);  // the template took 1
    EXPECT_EQ(second->id, 3);
    EXPECT_EQ(manager.templates.size(), 1u);
    EXPECT_EQ(manager.templates[0]->id, 1);
    EXPECT_EQ(first->entityType, 3);
    EXPECT_EQ(first->sceneObjects, &sceneObjects);
    // Templates are kept apart from live objects: three ids are in use, but only two records count
    // here.
    EXPECT_EQ(manager.allObjects.size(), 2u);

    // Independent components, each in the scene's manager under its own id.
    auto* a = first->Get<Transform>();
    auto* b = second->Get<Transform>();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    a->SetTranslation(10, 0, 0);
    EXPECT_EQ(b->translation.x, 0.0f);
    EXPECT_EQ(b->scale.y, 6.0f);
    EXPECT_EQ(sceneRegistry.Find("Transform")->Find(second->id), b);
    EXPECT_EQ(a->owner, first);
    // Creation only builds and registers a component; its initialisation has not run yet.
    EXPECT_FALSE(a->initialised);
}

TEST_F(GameObjectManagerTest, MissingArchetypeBecomesANamedEmptyObjectAndItsFileIsCreated) {
    // An Object_ name resolves to this folder, which has to exist before the missing archetype's
    // file can be created in it.
    std::filesystem::create_directories("Assets/JSONs/LevelObjects");
    GameObject* ghost = Create("Object_Ghost");
    EXPECT_EQ(ghost->name, "Object_Ghost");
    EXPECT_TRUE(ghost->components.empty());
    EXPECT_TRUE(std::filesystem::exists("Assets/JSONs/LevelObjects/Object_Ghost.json"));
    // Without even a folder to create it in, the object is an empty "DEFAULT NULL".
    GameObject* nothing = Create("Scene_NoFolder");  // no scenes folder here
    EXPECT_EQ(nothing->name, "DEFAULT NULL");
    EXPECT_EQ(nothing->entityType, 0);
}

TEST_F(GameObjectManagerTest, ArchetypeWhoseNameDiffersFromItsFileIsReadOnceAndUnknownMembersAreIgnored) {
    // A turnstile painted as "Object_3" is named "Turnstile": read once however often it is placed.
    WriteDocument("Object_Odd", R"({"Name": "Object_Renamed", "NotAComponent": {}, "Transform": []})");
    WriteDocument("Object_Renamed", R"({"Name": "Object_Renamed", "EntityType": 9})");
    Create("Object_Odd");
    Create("Object_Odd");
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(manager.templates.size(), 1u);
    EXPECT_EQ(sceneObjects[0]->name, "Object_Renamed");
    EXPECT_EQ(sceneObjects[1]->name, "Object_Renamed");
    EXPECT_EQ(sceneObjects[1]->id, 3) << "the second request takes one id, as for any archetype";
    ASSERT_EQ(sceneObjects[0]->components.size(), 1u);  // the transform, with defaults
    // The file that really is "Object_Renamed" is its own archetype, not the odd one's template.
    GameObject* own = Create("Object_Renamed");
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(own->entityType, 9);
    EXPECT_TRUE(own->components.empty());
    Create("Object_Odd");
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(manager.templates.size(), 2u);
}

TEST_F(GameObjectManagerTest, FindObjectSeesOnlyItsOwnScene) {
    WriteDocument("Object_Crate", R"({"Name": "Object_Crate"})");
    WriteDocument("Object_Other", R"({"Name": "Object_Other"})");
    ComponentRegistry otherRegistry;
    std::vector<GameObject*> otherObjects;
    GameObject* here = Create("Object_Crate");
    // Goes to the manager directly, because the fixture's helper is tied to the fixture's own
    // registry and list.
    GameObject* there = manager.CreateObject(otherRegistry, otherObjects, "Object_Other");
    otherObjects.push_back(there);
    EXPECT_EQ(here->FindObject("Object_Crate"), here);
    EXPECT_EQ(here->FindObject("Object_Other"), nullptr);
    EXPECT_EQ(there->FindObject("Object_Other"), there);
}

TEST_F(GameObjectManagerTest, CloneIntoARegistryWithoutTheManagerReportsAndSkips) {
    WriteDocument("Object_Crate", R"({"Name": "Object_Crate", "Transform": {}})");
    GameObject* original = Create("Object_Crate");
    TraceCapture trace;
    // A registry built while the probe stands in for a type but without Transform is not
    // possible; a hand-made object with a component of a type that has no manager is.
    GameObject odd;
    ProbeComponent probe;
    probe.type = 30;  // a number the table leaves free, so no registry has its manager
    // Both components are borrowed: the probe lives on the stack and the transform belongs to the
    // first object.
    odd.components.push_back(&probe);
    odd.components.push_back(original->components[0]);
    GameObject* copy = manager.CloneObject(odd, sceneRegistry, 99);
    EXPECT_EQ(trace.Text(), "ERROR IN GAME OBJECT CLONE: COMPONENT MANAGER LIKELY DOES NOT EXIST");
    // The component without a manager is reported and left out, while the one after it is still
    // cloned.
    ASSERT_EQ(copy->components.size(), 1u);
    EXPECT_EQ(copy->components[0]->type, Transform::TypeNumber);
    EXPECT_EQ(copy->id, 99);
    // The test cleans up after the clone itself: its transform leaves the registry under id 99,
    // then the record is deleted.
    sceneRegistry.Find("Transform")->Remove(99);
    delete copy;
}

TEST_F(GameObjectManagerTest, FreedRecordsAreForgottenAndTheirIdsNeverComeBack) {
    WriteDocument("Object_Crate", R"({"Name": "Object_Crate"})");
    GameObject* a = Create("Object_Crate");
    GameObject* b = Create("Object_Crate");
    GameObject* blank = manager.CreateBlankObject(sceneObjects, 4, "Tiles");
    // Copied out now, because a freed record must not be read again.
    const int aId = a->id, bId = b->id, blankId = blank->id;
    EXPECT_EQ(manager.FindById(aId), a);
    EXPECT_EQ(manager.FindById(blankId), blank);
    EXPECT_EQ(manager.FindById(manager.templates[0]->id), nullptr) << "templates are not live objects";
    EXPECT_EQ(manager.FindById(0), nullptr);

    // Each row frees some records; ones already freed, templates and strangers are ignored.
    GameObject stranger;
    stranger.id = bId;  // the id of a live record, but not that record
    struct Step {
        std::vector<GameObject*> freed;
        size_t left;
    };
    // Three records are live at the start. Freeing a leaves 2, the stranger and the template
    // change nothing, and freeing the blank object leaves 1. The stranger shows that records are
    // matched by address, not by id.
    const Step steps[] = {{{a}, 2}, {{&stranger, manager.templates[0]}, 2}, {{blank}, 1}};
    for (const Step& step : steps) {
        manager.FreeObjects(step.freed);
        // Drops the pointers to freed records from the scene list. Only addresses are compared, so
        // no freed record is read.
        std::erase_if(sceneObjects, [&](GameObject* o) {
            return std::find(step.freed.begin(), step.freed.end(), o) != step.freed.end();
        });
        EXPECT_EQ(manager.allObjects.size(), step.left);
    }
    EXPECT_EQ(manager.FindById(aId), nullptr);
    EXPECT_EQ(manager.FindById(blankId), nullptr);
    EXPECT_EQ(manager.FindById(bId), b);
    // The template passed in the second row has survived, and the next request can still clone
    // from it.
    EXPECT_EQ(manager.templates.size(), 1u);
    GameObject* later = Create("Object_Crate");
    EXPECT_GT(later->id, blankId) << "a freed id is not handed out again";
    EXPECT_EQ(manager.FindById(later->id), later);
}

}  // namespace
