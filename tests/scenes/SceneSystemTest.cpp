/*
 * Checks how scenes are loaded from documents, started, updated, paused, reloaded and unloaded,
 * mostly through the log that probe components write when they are initialised and updated.
 * Loading puts a scene in the list at once, but its objects are initialised by a later Update and
 * updated from the one after. Unloading a scene and destroying an object are marks: both stay in
 * place until an Update carries them out, so many tests look before and after that call. The rest
 * covers ids, bad files, par times and which listeners hear keys while a scene is paused.
 */
#include "scenes/SceneSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "objects/GameObject.h"
#include "objects/IComponentManager.h"
#include "objects/GameObjectManager.h"
#include "objects/Transform.h"
#include "scenes/JsonDocuments.h"
#include "scenes/Scene.h"
#include "support/TestSupport.h"

namespace {

// The order of the members matters. The folder comes first because documents are written into it,
// and `objects` comes before `scenes`, which takes its address and is therefore destroyed first.
struct SceneSystemTest : ::testing::Test {
    ScopedWorkingFolder folder;
    ProbeRegistration probes;
    GameObjectManager objects{LoadDocument};
    SceneSystem scenes{&objects};
    std::vector<std::string>& log = ProbeRegistration::Log();

    // The component named BehaviorLevelNameDisplay is the probe in these tests. Object_A has it
    // along with a Transform, two components in all, and Object_B has the probe alone.
    void SetUp() override {
        WriteDocument("Object_A", R"({"Name": "Object_A", "Transform": {}, "BehaviorLevelNameDisplay": {}})");
        WriteDocument("Object_B", R"({"Name": "Object_B", "BehaviorLevelNameDisplay": {}})");
        WriteDocument("Scene_One", R"({"SceneName": "Scene_One", "Objects": [{"Name": "Object_A"}, {"Name": "Object_B"}]})");
        WriteDocument("Scene_Two", R"({"SceneName": "Scene_Two", "Objects": [{"Name": "Object_B"}]})");
    }
    // Gives null when the scene or the object is not there. With two copies of a scene loaded it
    // looks in the first, even if that one is marked for unloading.
    ProbeComponent* Probe(const std::string& scene, const std::string& object) {
        Scene* s = scenes.FindScene(scene);
        GameObject* o = s ? s->FindObject(object) : nullptr;
        return o ? o->Get<ProbeComponent>() : nullptr;
    }
};

TEST_F(SceneSystemTest, LoadCreatesObjectsAndStartsTheSceneOnItsFirstUpdate) {
    WriteDocument("Scene_Placed",
                  R"({"SceneName": "Scene_Placed", "Objects": [{"Name": "Object_A", "Translation": [5, 6, 7]}, {"NoName": 1}]})");
    scenes.LoadScene("Scene_Placed");
    ASSERT_EQ(scenes.scenes.size(), 1u);
    Scene* scene = scenes.scenes[0];
    // The second entry has no Name and is skipped, which leaves one object.
    ASSERT_EQ(scene->objects.size(), 1u);
    auto* transform = scene->objects[0]->Get<Transform>();
    // The Translation of the scene's entry reaches the object's transform, though the object's own
    // document gives no position.
    EXPECT_EQ(transform->translation.z, 7.0f);
    EXPECT_TRUE(transform->dirty);
    scenes.Update(0.01f);  // start: Init only
    EXPECT_TRUE(scene->initialised);
    EXPECT_EQ(log, (std::vector<std::string>{"Object_A:init"}));
    scenes.Update(0.01f);
    EXPECT_EQ(log.back(), "Object_A:update");
    scenes.LoadScene("Scene_Placed");  // already loaded: nothing
    EXPECT_EQ(scenes.scenes.size(), 1u);
}

TEST_F(SceneSystemTest, LongFramesReachComponentsAsOneThirtiethOfASecond) {
    // Takes the type number of the probe so that it can be added to the manager that updates
    // probes, and writes down the time step it is handed.
    struct DtProbe : Component {
        float* out;
        explicit DtProbe(float* out) : Component(ProbeComponent::TypeNumber), out(out) {}
        Component* Clone() const override { return new DtProbe(*this); }
        void Update(float dt) override { *out = dt; }
    };
    scenes.LoadScene("Scene_Two");
    // Uses up the first update, which only starts the scene; the probe added below is then updated
    // by the calls in the loop.
    scenes.Update(0.5f);
    float seen = 0.0f;
    auto* probe = new DtProbe(&seen);
    // An owner id far above those given out here, so it cannot be taken for a real object of the
    // scene.
    probe->ownerId = 12345;
    scenes.FindScene("Scene_Two")->registry.Find(ProbeComponent::TypeName)->Add(probe);
    struct Case {
        float dt, expected;
    };
    // 0.5 is cut to 1/30, 0.01 passes unchanged, and 1/30 itself, the limit, passes unchanged too.
    for (const Case& c : {Case{0.5f, 1.0f / 30.0f}, Case{0.01f, 0.01f}, Case{1.0f / 30.0f, 1.0f / 30.0f}}) {
        scenes.Update(c.dt);
        EXPECT_EQ(seen, c.expected) << c.dt;
    }
}

TEST_F(SceneSystemTest, AComponentUnloadingItsOwnSceneRunsToTheEndOfThatUpdate) {
    scenes.LoadScene("Scene_One");
    scenes.Update(0.01f);
    log.clear();
    // The unload is asked for from inside the scene's own update. It may only mark the scene,
    // since Object_B and the probe making the call are still needed until that update ends.
    Probe("Scene_One", "Object_A")->onCall = [&](ProbeComponent&, const std::string& what) {
        if (what == "update") scenes.UnloadScene("Scene_One");
    };
    scenes.Update(0.01f);
    // Object_B still updated after the unload request, then the scene was gone.
    EXPECT_EQ(log, (std::vector<std::string>{"Object_A:update", "Object_B:update"}));
    EXPECT_TRUE(scenes.scenes.empty());
}

TEST_F(SceneSystemTest, ReloadGivesAFreshCopyThatStartsNextFrame) {
    scenes.LoadScene("Scene_One");
    scenes.Update(0.01f);
    Scene* old = scenes.scenes[0];
    // Tags the old probe, so the check at the end can tell the new copy, whose tag is its object's
    // name, from the old one.
    Probe("Scene_One", "Object_A")->tag = "old";
    scenes.ReloadScene("Scene_One");
    ASSERT_EQ(scenes.scenes.size(), 2u);
    EXPECT_TRUE(old->unloadRequested);
    scenes.ReloadScene("Scene_One");  // reloads the unmarked new copy in turn
    EXPECT_EQ(scenes.scenes.size(), 3u);
    log.clear();
    // Two of the three copies are marked by now. This update removes both, and the copy from the
    // second reload is the one left.
    scenes.Update(0.01f);
    ASSERT_EQ(scenes.scenes.size(), 1u);
    EXPECT_FALSE(scenes.scenes[0]->unloadRequested);
    EXPECT_EQ(Probe("Scene_One", "Object_A")->tag, "Object_A");
}

TEST_F(SceneSystemTest, LoadAfterUnloadInTheSameFrameKeepsBothUntilTheEnd) {
    scenes.LoadScene("Scene_Two");
    scenes.Update(0.01f);
    scenes.UnloadScene("Scene_Two");
    // Loading a name already in the list does nothing, but a scene marked for unloading does not
    // count, so a second copy is added.
    scenes.LoadScene("Scene_Two");
    ASSERT_EQ(scenes.scenes.size(), 2u);
    EXPECT_EQ(scenes.FindScene("Scene_Two"), scenes.scenes[0]);  // the marked one is still first
    scenes.Update(0.01f);
    ASSERT_EQ(scenes.scenes.size(), 1u);
    // The new copy was started by the same update that removed the marked one.
    EXPECT_TRUE(scenes.scenes[0]->initialised);
}

TEST_F(SceneSystemTest, ScenesLoadedDuringAnUpdateStartInThatUpdate) {
    scenes.LoadScene("Scene_Two");
    scenes.Update(0.01f);
    // Loads a scene while the list of scenes is being walked. The walk must cope with the list
    // growing under it and reach the new entry, which is started in that same update.
    Probe("Scene_Two", "Object_B")->onCall = [&](ProbeComponent& p, const std::string& what) {
        if (what == "update") {
            scenes.LoadScene("Scene_One");
            p.onCall = nullptr;
        }
    };
    scenes.Update(0.01f);
    ASSERT_EQ(scenes.scenes.size(), 2u);
    EXPECT_TRUE(scenes.scenes[1]->initialised);
}

TEST_F(SceneSystemTest, PausedScenesKeepDestroyedObjectsUntilResumedAndStillDraw) {
    scenes.LoadScene("Scene_One");
    scenes.Update(0.01f);
    Scene* scene = scenes.scenes[0];
    GameObject* a = scene->FindObject("Object_A");
    // The flag is only a mark. The object and its components go when an update of its scene
    // removes them, and a paused scene gets no such update.
    a->destroyed = true;
    scenes.PauseScene("Scene_One");
    EXPECT_FALSE(scenes.IsSceneActive("Scene_One"));
    log.clear();
    scenes.Update(0.01f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(a->components.size(), 2u);
    scenes.Draw();
    EXPECT_EQ(log, (std::vector<std::string>{}));  // plain managers draw nothing, but the scene was visited
    scenes.ResumeScenes();
    EXPECT_TRUE(scenes.IsSceneActive("Scene_One"));
    // The id is copied now because the next update frees the object, after which `a` must not be
    // used.
    const int aId = a->id;
    scenes.Update(0.01f);
    EXPECT_EQ(objects.FindById(aId), nullptr) << "purged, and its record freed";
    EXPECT_EQ(scene->registry.Find("Transform")->Find(aId), nullptr);
    EXPECT_EQ(scene->FindObject("Object_A"), nullptr);
    // Object_A was removed without one more update, though its scene had just been resumed.
    EXPECT_EQ(log, (std::vector<std::string>{"Object_B:update"}));
    EXPECT_FALSE(scenes.IsSceneActive("Scene_Nothing"));
}

TEST_F(SceneSystemTest, PurgedAndUnloadedObjectsFreeTheirRecordsAndIdsAreNeverReused) {
    scenes.LoadScene("Scene_One");
    scenes.LoadScene("Scene_Two");
    scenes.Update(0.01f);
    const size_t records = objects.allObjects.size();
    // Two objects in Scene_One and one in Scene_Two. From there the steps give 2 after the purge,
    // 3 after the spawn, 1 once Scene_One goes with both of its objects, and 3 when it is loaded
    // again.
    ASSERT_EQ(records, 3u);
    GameObject* a = scenes.FindScene("Scene_One")->FindObject("Object_A");
    ASSERT_EQ(objects.FindById(a->id), a);
    const int aId = a->id;
    std::vector<int> seen = {aId};
    struct Step {
        const char* what;
        size_t records;
    };
    for (const Step& step : {Step{"purge", 2}, Step{"spawn", 3}, Step{"unload", 1}, Step{"reload", 3}}) {
        const std::string what = step.what;
        if (what == "purge") {
            a->destroyed = true;
        } else if (what == "spawn") {
            seen.push_back(scenes.SpawnObject("Scene_One", "Object_A")->id);
        } else if (what == "unload") {
            scenes.UnloadScene("Scene_One");
        } else {
            scenes.LoadScene("Scene_One");
            // With the first id and the spawned one, these two make four ids, collected in the
            // order they were given out.
            for (GameObject* object : scenes.FindScene("Scene_One")->objects) seen.push_back(object->id);
        }
        scenes.Update(0.01f);
        EXPECT_EQ(objects.allObjects.size(), step.records) << what;
        EXPECT_EQ(objects.FindById(aId), nullptr) << what;
        // The records left after a removal must still be found under their own ids, not just be
        // right in number.
        for (GameObject* record : objects.allObjects) EXPECT_EQ(objects.FindById(record->id), record) << what;
    }
    std::vector<int> sorted = seen;
    std::sort(sorted.begin(), sorted.end());
    // Equal ids stand side by side once sorted, which adjacent_find relies on. That the sorted
    // copy equals the original then shows that the ids came in rising order.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "an id was handed out twice";
    EXPECT_EQ(seen, sorted) << "ids only grow";
}

// Destroys another object when its own object's components are removed.
struct DestroysAnotherOnRemoval : ProbeComponent {
    GameObject* other = nullptr;
    using ProbeComponent::ProbeComponent;
    Component* Clone() const override { return new DestroysAnotherOnRemoval(*this); }
    // Runs when the component is deleted during a purge, which is how another object gets marked
    // in the middle of the walk. The other object has to be alive at that moment.
    ~DestroysAnotherOnRemoval() override {
        if (other) other->destroyed = true;
    }
};

TEST_F(SceneSystemTest, AnObjectDestroyedDuringAPurgeAfterItsTurnWaitsForTheNextPurge) {
    scenes.LoadScene("Scene_One");
    scenes.Update(0.01f);
    Scene* scene = scenes.scenes[0];
    GameObject* a = scene->FindObject("Object_A");
    // A later object whose removal destroys A, whose turn in the walk has passed.
    GameObject* c = objects.CreateBlankObject(scene->objects, 0, "Object_C");
    // This component is not made from a document, so it is tied in by hand: to its owner, to the
    // owner's list of components and to the manager of its type. It is marked as initialised so
    // that no Init is due.
    auto* trigger = new DestroysAnotherOnRemoval(&log, "c");
    trigger->ownerId = c->id;
    trigger->owner = c;
    trigger->other = a;
    trigger->initialised = true;
    c->components.push_back(trigger);
    scene->registry.Find(ProbeComponent::TypeName)->Add(trigger);
    const int aId = a->id;
    c->destroyed = true;
    log.clear();
    // The walk passes A while it is unmarked, then reaches C. Removing C marks A too late for this
    // purge, and A must not lose its record while its components are still registered.
    scenes.Update(0.01f);
    ASSERT_EQ(scene->FindObject("Object_A"), a) << "kept until its components are removed";
    EXPECT_EQ(objects.FindById(aId), a);
    EXPECT_TRUE(a->destroyed);
    log.clear();
    // Now A is marked before the walk begins, so its components, its record and its place in the
    // scene all go together.
    scenes.Update(0.01f);
    EXPECT_EQ(scene->FindObject("Object_A"), nullptr);
    EXPECT_EQ(objects.FindById(aId), nullptr);
    EXPECT_EQ(scene->registry.Find(ProbeComponent::TypeName)->Find(aId), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"Object_B:update"})) << "A's probe no longer runs";
}

TEST_F(SceneSystemTest, SpawnInitialisesAtOnceAndOnlyInAnUnmarkedScene) {
    scenes.LoadScene("Scene_One");
    GameObject* spawned = scenes.SpawnObject("Scene_One", "Object_B");
    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(spawned->Get<ProbeComponent>()->initialised);
    // Only the spawned object has been initialised: the scene's own objects still wait for the
    // first update, while SpawnObject does not.
    EXPECT_EQ(log, (std::vector<std::string>{"Object_B:init"}));
    EXPECT_EQ(scenes.SpawnObject("Scene_Nope", "Object_B"), nullptr);
    scenes.UnloadScene("Scene_One");
    // A scene marked for unloading is treated like an unknown one, so callers must be ready for
    // null.
    EXPECT_EQ(scenes.SpawnObject("Scene_One", "Object_B"), nullptr);
}

TEST_F(SceneSystemTest, BadSceneFilesLoadNothingOrAnEmptySceneAndTheGameGoesOn) {
    // The first file stops in the middle and the second is valid JSON but not an object; both load
    // nothing. The third is an object whose values have the wrong types, and it gives an empty
    // scene.
    WriteWholeFile(ResolvePath("Scene_Broken"), "{ \"SceneName\": ");
    WriteDocument("Scene_Array", "[1, 2, 3]");
    WriteDocument("Scene_Types", R"({"SceneName": 5, "ResetMusic": "yes", "Objects": {"Name": "Object_A"}})");
    WriteDocument("Scene_Entries", R"({"SceneName": "Scene_Entries", "Objects": [7, "x", {"Name": 3}, {"Name": "Object_A", "Translation": "far"}]})");
    TraceCapture trace;
    scenes.LoadScene("Scene_Broken");
    scenes.LoadScene("Scene_Array");
    EXPECT_TRUE(scenes.scenes.empty());
    EXPECT_NE(trace.Text().find("SceneSystem | ERROR | LoadScene | "), std::string::npos);
    scenes.LoadScene("Scene_Types");
    ASSERT_EQ(scenes.scenes.size(), 1u);
    EXPECT_EQ(scenes.scenes[0]->name, "Scene_Types");  // found by the name it was loaded under
    EXPECT_FALSE(scenes.scenes[0]->resetMusic);
    EXPECT_TRUE(scenes.scenes[0]->objects.empty());
    scenes.LoadScene("Scene_Entries");
    ASSERT_NE(scenes.FindScene("Scene_Entries"), nullptr);
    // Of the four entries only the last has a usable name. Its Translation is not a list of
    // numbers, yet that does not cost the object its place.
    EXPECT_EQ(scenes.FindScene("Scene_Entries")->objects.size(), 1u);
    scenes.LoadScene("Scene_Missing");  // created holding only its name
    EXPECT_NE(scenes.FindScene("Scene_Missing"), nullptr);
    // Two updates, since the first one starts the scenes and the second runs their components.
    scenes.Update(0.01f);
    scenes.Update(0.01f);
}

TEST_F(SceneSystemTest, ParTimesAreReadOnceFromTheFirstEntryThatHasThem) {
    WriteDocument("Scene_Level", R"({"SceneName": "Scene_Level", "Objects": [
        {"Name": "Object_A"},
        {"Name": "Object_B", "ParTimes": [[1, 2, 3], [4, 5, 6], [7, 8, 9]]},
        {"Name": "Object_A", "ParTimes": [[9, 9, 9], [9, 9, 9], [9, 9, 9]]}]})");
    std::vector<std::string> receivers;
    // Called while the scene loads, for the entries that have ParTimes; the first Object_A has
    // none and is passed over.
    scenes.giveParTimes = [&](GameObject& object, const ParTimes& times) {
        receivers.push_back(object.name + " " + std::to_string(static_cast<int>(times[2].milliseconds)));
    };
    scenes.LoadScene("Scene_Level");
    EXPECT_EQ(receivers, (std::vector<std::string>{"Object_B 9", "Object_A 9"}));
    ParTime first = scenes.GetFirstParTime("Scene_Level");
    // A row holds minutes, seconds and milliseconds, so [1, 2, 3] gives 1 minute and 2 seconds.
    EXPECT_EQ(first.minutes, 1.0f);
    EXPECT_EQ(first.seconds, 2.0f);
    WriteDocument("Scene_Level", R"({"SceneName": "Scene_Level", "Objects": []})");
    // The file has no objects any more, so the 5 of [4, 5, 6] can only come from the times kept at
    // the first reading.
    EXPECT_EQ(scenes.GetParTimes("Scene_Level")[1].seconds, 5.0f);  // cached
}

}  // namespace

namespace {

TEST_F(SceneSystemTest, OnlyComponentsOfAPausedSceneMissKeys) {
    scenes.LoadScene("Scene_One");
    scenes.LoadScene("Scene_Two");
    scenes.Update(0.01f);
    ProbeComponent* inOne = Probe("Scene_One", "Object_A");
    ProbeComponent* inTwo = Probe("Scene_Two", "Object_B");
    ASSERT_TRUE(inOne && inTwo);
    ProbeComponent loose(&log);  // a component of no scene
    struct NotAComponent : IListener {} other;
    // A component that resumes its scene hears keys while it is paused.
    struct Resumer : ProbeComponent {
        bool HearsKeysWhilePaused() const override { return true; }
    } resumer;
    // Gives the resumer the same owner as the probe of Scene_One, so it belongs to the scene being
    // paused and differs only in its answer to HearsKeysWhilePaused.
    resumer.owner = inOne->owner;
    struct Case {
        const char* what;
        bool pauseOne;
        bool one, two, looseHears;
    };
    const Case cases[] = {
        {"both running", false, true, true, true},
        {"the first paused", true, false, true, true},
        {"resumed", false, true, true, true},
    };
    // The rows run in order on one scene system, and the third undoes the pause made by the
    // second. In the first row ResumeScenes has nothing to resume.
    for (const Case& c : cases) {
        if (c.pauseOne) scenes.PauseScene("Scene_One");
        else scenes.ResumeScenes();
        // Pausing Scene_One silences this probe alone. The probe of the other scene, the component
        // without an owner and the listener that is no component go on hearing keys.
        EXPECT_EQ(scenes.HearsKeys(*inOne), c.one) << c.what;
        EXPECT_EQ(scenes.HearsKeys(*inTwo), c.two) << c.what;
        EXPECT_EQ(scenes.HearsKeys(loose), c.looseHears) << c.what;
        EXPECT_TRUE(scenes.HearsKeys(other)) << c.what;
        EXPECT_TRUE(scenes.HearsKeys(resumer)) << c.what;
    }
}

}  // namespace
