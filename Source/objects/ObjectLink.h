#pragma once
// A link to another object of the same scene kept across frames. It holds the object's id, never
// its address, and finds the object again in the scene's list each time it is used, so an object
// that was destroyed (marked or already freed) can never be touched through it.
#include <string>

class GameObject;

class ObjectLink {
public:
    ObjectLink() = default;
    explicit ObjectLink(const GameObject* object) { Set(object); }

    void Set(const GameObject* object);
    void Clear() { id = 0; }
    bool IsSet() const { return id != 0; }
    int Id() const { return id; }

    // The linked object in `from`'s scene, or null when none is linked, it has left the scene or
    // it is marked destroyed.
    GameObject* Get(const GameObject* from) const;
    // Its name for the dump, or empty.
    std::string Name(const GameObject* from) const;

private:
    int id = 0;
};
