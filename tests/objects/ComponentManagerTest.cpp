/*
 * Drives component managers through the life of a component: added or created from a document,
 * updated, cloned, removed and finally deleted with its manager. Probe components write their
 * calls into a log the test owns, so an exact list of strings shows both the order of calls and
 * what was left out. A count of live instances shows when the manager deletes. The closing tests
 * check the id table by itself, against a std::map and with a few fixed ids.
 */
#include "objects/ComponentManager.h"
#include "objects/IdTable.h"

#include <GLFW/glfw3.h>

#include <map>
#include <random>

#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "objects/GameObject.h"
#include "support/EngineFixture.h"
#include "support/TestSupport.h"

namespace {

// Counts live instances so the tests see every delete.
struct Counted : ProbeComponent {
    // Shared by all tests in the program, so a test compares it with a value taken at its own
    // start or just before the step it checks.
    static inline int alive = 0;
    Counted(std::vector<std::string>* log, std::string tag) : ProbeComponent(log, std::move(tag)) { ++alive; }
    // Copies made by Clone must count too, as the destructor takes one off for them as well.
    Counted(const Counted& other) : ProbeComponent(other) { ++alive; }
    ~Counted() override { --alive; }
    Component* Clone() const override { return new Counted(*this); }
};

// Takes the number and name of a real type, which makes "BehaviorDestroyWinTime" the member that
// Create reads for it. It keeps no log; inits and speed are all the tests look at.
struct Quiet : Component {
    static constexpr int TypeNumber = 61;
    static constexpr const char* TypeName = "BehaviorDestroyWinTime";
    int inits = 0;
    float speed = 1.0f;
    Quiet() : Component(TypeNumber) {}
    Component* Clone() const override { return new Quiet(*this); }
    void Read(const JsonValue& own) { ReadFloat(own, "Speed", speed); }
    void Init() override {
        Component::Init();
        ++inits;
    }
};

// The tag is the id, so id 3 logs "3:init". The manager owns the component once Add accepts it,
// which needs an id that manager does not hold yet. An owner's list is filled here by hand, so
// that a removal has something to detach from.
Counted* Make(IComponentManager& manager, std::vector<std::string>& log, int id, GameObject* owner = nullptr) {
    auto* c = new Counted(&log, std::to_string(id));
    c->ownerId = id;
    c->owner = owner;
    if (owner) owner->components.push_back(c);
    manager.Add(c);
    return c;
}

using ComponentManagerTest = EngineFixture;

TEST_F(ComponentManagerTest, UpdatesInInsertionOrderAndKeepsTheEarlierComponentOfAnOwner) {
    std::vector<std::string> log;
    IComponentManager manager;
    Make(manager, log, 3);
    Make(manager, log, 1);
    Make(manager, log, 2);
    auto* second = new Counted(&log, "again");
    // Id 1 is taken, so Add turns this one away: the count stays 3 and "again" is missing from the
    // log. Its manager pointer is set all the same, and deleting it stays with the test.
    second->ownerId = 1;
    manager.Add(second);
    EXPECT_EQ(second->manager, &manager);
    EXPECT_EQ(manager.Count(), 3u);
    manager.Update(0.1f);
    // The ids go in as 3, 1, 2 to tell insertion order from sorted order. Each component is
    // initialised right before its own first update, not all of them up front.
    EXPECT_EQ(log, (std::vector<std::string>{"3:init", "3:update", "1:init", "1:update", "2:init", "2:update"}));
    delete second;  // not the manager's
}

TEST_F(ComponentManagerTest, BaseUpdateRunsInitOnceThenNothing) {
    ComponentManager<Quiet> manager;
    rapidjson::Document doc;
    // 4 differs from the default of 1, so the check on speed proves that the key was read.
    doc.Parse(R"({"BehaviorDestroyWinTime": {"Speed": 4}})");
    auto* quiet = static_cast<Quiet*>(manager.Create(doc, 9));
    EXPECT_EQ(quiet->speed, 4.0f);
    EXPECT_EQ(quiet->ownerId, 9);
    manager.Update(0.1f);
    manager.Update(0.1f);
    EXPECT_EQ(quiet->inits, 1);
}

TEST_F(ComponentManagerTest, CreateWithoutItsMemberKeepsDefaultsAndCloneCopiesFields) {
    ComponentManager<Quiet> manager;
    rapidjson::Document doc;
    doc.Parse(R"({"BehaviorDestroyWinTime": 5})");  // not an object: ignored
    auto* quiet = static_cast<Quiet*>(manager.Create(doc, 1));
    EXPECT_EQ(quiet->speed, 1.0f);
    quiet->speed = 7.0f;
    // Initialises the source before it is cloned; without this the check of the copy's initialised
    // flag would have nothing to show.
    manager.Update(0.1f);
    auto* copy = static_cast<Quiet*>(manager.Clone(*quiet, 2));
    EXPECT_EQ(copy->speed, 7.0f);
    EXPECT_EQ(copy->ownerId, 2);
    EXPECT_TRUE(copy->initialised);  // copied along with everything else
    EXPECT_EQ(manager.Find(2), copy);
}

TEST_F(ComponentManagerTest, RemoveStopsKeyAndEventCallbacksAndDetachesFromOwner) {
    auto* events = AddSystem<EventSystem>();
    auto* input = AddSystem<Input>();
    std::vector<std::string> log;
    IComponentManager manager;
    GameObject owner;
    Counted* c = Make(manager, log, 5, &owner);
    input->AddListenerEvent(c, GLFW_KEY_A, KeyPressed);
    events->AddListener(EventExitDoorReached, c);
    // Taken after Make, so deleting the one component must give exactly one less.
    int before = Counted::alive;
    manager.Remove(5);
    EXPECT_EQ(Counted::alive, before - 1);
    EXPECT_TRUE(owner.components.empty());
    // Both sources fire after the component is gone. No update ever ran, so a line in the log
    // could only come from a callback that was still registered.
    input->OnKeyAction(GLFW_KEY_A, GLFW_PRESS);
    events->SendEvent(std::make_shared<event_exitDoorReached>());
    EXPECT_TRUE(log.empty());
    manager.Remove(5);   // nothing left: no effect
    manager.Remove(77);  // never there
    EXPECT_EQ(manager.Count(), 0u);
}

// The first component changes the manager from inside its own update. Component 2 is removed
// before its turn and never logs, not even an init; component 3 joins too late for this walk and
// gets its init and update in the next one.
TEST_F(ComponentManagerTest, RemovalDuringAWalkSkipsTheRemovedAndAdditionsWaitForTheNextWalk) {
    std::vector<std::string> log;
    IComponentManager manager;
    Counted* first = Make(manager, log, 1);
    Make(manager, log, 2);
    first->onCall = [&](ProbeComponent&, const std::string& what) {
        // The hook is called for init as well, which comes first; the changes have to wait for the
        // update.
        if (what != "update") return;
        manager.Remove(2);
        Make(manager, log, 3);
        // Works once only: on the second walk it would try to add another component 3.
        first->onCall = nullptr;
    };
    manager.Update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"1:init", "1:update"}));
    log.clear();
    manager.Update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"1:update", "3:init", "3:update"}));
    EXPECT_EQ(manager.Find(3)->ownerId, 3);
    EXPECT_EQ(manager.Find(2), nullptr);
}

TEST_F(ComponentManagerTest, DestructorDeletesWhatIsLeftAndNothingTwice) {
    std::vector<std::string> log;
    int before = Counted::alive;
    {
        IComponentManager manager;
        for (int id = 1; id <= 100; ++id) Make(manager, log, id);
        // Takes out the odd ids, leaving the 50 even ones. Looking each of them up afterwards
        // shows that the index still leads to the right component.
        for (int id = 1; id <= 100; id += 2) manager.Remove(id);  // forces compaction on the way
        EXPECT_EQ(manager.Count(), 50u);
        for (int id = 2; id <= 100; id += 2) EXPECT_EQ(manager.Find(id)->ownerId, id);
        EXPECT_EQ(Counted::alive, before + 50);
    }
    // A higher count here would mean a leak, a lower one a second delete.
    EXPECT_EQ(Counted::alive, before);
}

// A typed manager keeps a removed component's memory for the next one it makes, and the new one is
// a whole copy of its source; a component of a derived class added by hand is freed as made.
TEST_F(ComponentManagerTest, ARemovedComponentsMemoryServesTheNextCloneOnly) {
    // Adds no fields, but is a class of its own, so the manager cannot treat it as memory for a
    // Quiet.
    struct Louder : Quiet {
        Component* Clone() const override { return new Louder(*this); }
    };
    ComponentManager<Quiet> manager;
    rapidjson::Document doc;
    doc.Parse(R"({"BehaviorDestroyWinTime": {"Speed": 3}})");
    auto* source = static_cast<Quiet*>(manager.Create(doc, 1));
    // Kept for its address alone; the component is removed on the next line and must not be read
    // through this pointer.
    const Component* first = manager.Clone(*source, 2);
    manager.Remove(2);
    // The first clone held 3. With the source now at 4, reused memory that kept its old contents
    // would fail the check on speed.
    source->speed = 4.0f;
    auto* second = static_cast<Quiet*>(manager.Clone(*source, 3));
    EXPECT_EQ(static_cast<const Component*>(second), first);  // the same memory again
    EXPECT_EQ(second->speed, 4.0f);
    EXPECT_EQ(second->ownerId, 3);
    EXPECT_EQ(second->manager, &manager);
    EXPECT_EQ(manager.Find(2), nullptr);
    auto* other = new Louder();
    other->ownerId = 4;
    manager.Add(other);
    manager.Remove(4);  // freed as made (the sanitizer build checks the sizes match)
    auto* third = static_cast<Quiet*>(manager.Clone(*source, 5));
    EXPECT_EQ(third->speed, 4.0f);
    // The source and the clones with ids 3 and 5 are left.
    EXPECT_EQ(manager.Count(), 3u);
}

TEST_F(ComponentManagerTest, DrawingManagerDrawsEveryComponentAndThePlainOneNone) {
    std::vector<std::string> log;
    IComponentManager plain;
    DrawingComponentManager<Quiet> drawing;
    Make(plain, log, 1);
    plain.Draw();
    EXPECT_TRUE(log.empty());
    // A typed manager also takes a component of another class through Add. The log holds no
    // "d:init", since drawing alone does not initialise.
    auto* c = new Counted(&log, "d");
    c->ownerId = 4;
    drawing.Add(c);
    drawing.Draw();
    EXPECT_EQ(log, (std::vector<std::string>{"d:draw"}));
}

}  // namespace

// The managers' index of owner ids.
// The table against a std::map over mixed inserts and erases, with ids chosen to crowd few slots
// so that erasing inside and across runs of neighbours (and round the end of the array) is met.
TEST(IdTableTest, AgreesWithAMapOverMixedInsertsAndErases) {
    struct Case {
        int idRange;
        int steps;
    };
    // Ids run from minus a quarter of the range up to the range: 8 gives -2 to 8, eleven ids hit
    // again and again over 400 steps, while 5000 gives 6251 ids and a large table.
    for (const Case& c : {Case{8, 400}, Case{40, 4000}, Case{5000, 20000}}) {
        IdTable<int> table;
        std::map<int, int> expected;
        // A fixed seed for each case, so a failing run can be repeated.
        std::mt19937 random(static_cast<unsigned>(c.idRange));
        std::uniform_int_distribution<int> ids(-c.idRange / 4, c.idRange);
        for (int step = 0; step < c.steps; ++step) {
            const int id = ids(random);
            // About one step in three erases, so the table grows on the whole but keeps getting
            // holes. The return values are compared at every step, which names the first id where
            // the two part.
            if (random() % 3 == 0) {
                EXPECT_EQ(table.Erase(id), expected.erase(id) == 1) << "erase " << id;
            } else {
                // The step serves as the value, so an insert that wrongly replaced an earlier one
                // would show in the final comparison.
                EXPECT_EQ(table.Insert(id, step), expected.emplace(id, step).second) << "insert " << id;
            }
        }
        ASSERT_EQ(table.Size(), expected.size());
        // Walks every id that could have been drawn, so entries wrongly left behind are found as
        // well as lost ones.
        for (int id = -c.idRange / 4; id <= c.idRange; ++id) {
            const int* found = table.Find(id);
            auto it = expected.find(id);
            ASSERT_EQ(found != nullptr, it != expected.end()) << "id " << id;
            if (found) {
                EXPECT_EQ(*found, it->second) << "id " << id;
            }
        }
    }
}

TEST(IdTableTest, SetReplacesAndInsertKeepsTheFirstValue) {
    IdTable<int> table;
    EXPECT_TRUE(table.Insert(7, 1));
    EXPECT_FALSE(table.Insert(7, 2));
    EXPECT_EQ(*table.Find(7), 1);
    table.Set(7, 3);
    // Set also adds an id that is not there yet, and 0 is an id like any other.
    table.Set(0, 4);
    EXPECT_EQ(*table.Find(7), 3);
    EXPECT_EQ(*table.Find(0), 4);
    table.Clear();
    EXPECT_EQ(table.Find(7), nullptr);
    EXPECT_EQ(table.Size(), 0u);
}
