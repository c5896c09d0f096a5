// A scene's music is found by the level sound its object carries, whatever the object is called.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/SceneMusic.h"
#include "objects/Component.h"
#include "objects/ComponentType.h"
#include "objects/GameObject.h"

namespace {

// A component that carries nothing but a type number, enough to stand in for a level sound or a
// music player without any audio behind it.
class SceneMusicPart : public Component {
public:
    explicit SceneMusicPart(int type) : Component(type) {}
    Component* Clone() const override { return new SceneMusicPart(*this); }
};

// An object description: name, carries a level sound, carries a music player, destroyed.
struct SceneMusicObject {
    const char* name;
    bool levelSound;
    bool player;
    // Defaults to false, so only the rows about destroyed objects need to spell it out.
    bool destroyed = false;
};

TEST(SceneMusic, TheObjectCarryingTheLevelSoundIsFoundBeforeTheName) {
    // The rows fix an order among living objects: a level sound with a music player, then a level
    // sound alone, then the given name, then null. "Music" wins although "Ambience" comes first in
    // the scene, and a music player without a level sound counts for nothing.
    const struct {
        const char* label;
        std::vector<SceneMusicObject> objects;
        const char* expected;  // null: nothing found
    } rows[] = {
        {"named otherwise", {{"Object_Player", false, false}, {"Object_LevelMusic", true, true}}, "Object_LevelMusic"},
        {"a player over a bare level sound", {{"Ambience", true, false}, {"Music", true, true}}, "Music"},
        {"a bare level sound", {{"MusicPlayer", false, false}, {"Ambience", true, false}}, "Ambience"},
        {"no level sound: the name", {{"Other", false, true}, {"MusicPlayer", false, false}}, "MusicPlayer"},
        {"destroyed ones are skipped", {{"Old", true, true, true}, {"New", true, true}}, "New"},
        {"a destroyed namesake is not found", {{"MusicPlayer", false, false, true}}, nullptr},
        {"nothing", {}, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        std::vector<std::unique_ptr<GameObject>> owned;
        std::vector<std::unique_ptr<Component>> parts;
        std::vector<GameObject*> scene;
        for (const SceneMusicObject& described : row.objects) {
            auto object = std::make_unique<GameObject>();
            object->name = described.name;
            object->destroyed = described.destroyed;
            // The list is still being filled, but the objects share its address and so see it
            // complete by the time of the search.
            object->sceneObjects = &scene;
            if (described.levelSound) parts.push_back(std::make_unique<SceneMusicPart>(ComponentType::LevelSound));
            // Takes the part pushed just above, so this line must stay ahead of the next push.
            if (described.levelSound) object->components.push_back(parts.back().get());
            if (described.player) parts.push_back(std::make_unique<SceneMusicPart>(ComponentType::BehaviorMusicPlayer));
            if (described.player) object->components.push_back(parts.back().get());
            // The plain pointer is taken before the move below empties object.
            scene.push_back(object.get());
            owned.push_back(std::move(object));
        }
        const GameObject* found = FindSceneMusic(scene, "MusicPlayer");
        // A null result becomes "(none)" because a std::string can't be built from a null pointer.
        EXPECT_EQ(found ? found->name : std::string("(none)"), row.expected ? row.expected : "(none)");
        if (!owned.empty()) {
            // Starting from an object must give the same answer as searching the list, even where
            // that first object is itself destroyed. An empty scene has no object to start from.
            EXPECT_EQ(FindSceneMusicNear(owned.front().get(), "MusicPlayer"), found);
        }
    }
    EXPECT_EQ(FindSceneMusicNear(nullptr, "MusicPlayer"), nullptr);
}

}  // namespace
