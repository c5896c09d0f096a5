#pragma once
#include <memory>
#include <string>

#include "engine/IListener.h"
#include "engine/JsonRead.h"

class GameObject;
class IComponentManager;

// The base of every component. Components live in their type's manager, keyed by the id of
// the object that owns them; the object only lists them.
class Component : public IListener {
public:
    GameObject* owner = nullptr;
    int type = -1;
    int ownerId = 0;
    IComponentManager* manager = nullptr;
    bool initialised = false;

    explicit Component(int type) : type(type) {}
    Component(const Component&) = default;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    virtual Component* Clone() const = 0;
    // One-time set-up before the first update.
    virtual void Init() { initialised = true; }
    // The base only makes sure Init has run.
    virtual void Update(float dt);
    virtual void Trigger() {}
    void OnKey(int key, int event) override { (void)key; (void)event; }
    void OnBeat(int beat, float time) override { (void)beat; (void)time; }
    // Writes the current values back into an object document (nothing in the game calls it).
    virtual void Write(JsonValue& object, JsonDocument::AllocatorType& allocator) { (void)object; (void)allocator; }
    void OnEvent(std::shared_ptr<event_base> event) override { (void)event; }
    virtual void Draw() {}
    virtual void Inspect() {}

    std::string ListenerOwnerName() const override;
    // Whether its keys still reach it while its scene is paused (only the control that resumes).
    virtual bool HearsKeysWhilePaused() const { return false; }

    // Run-time fields for the engine driver's state dump; false when the class reports none.
    virtual bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const {
        (void)state;
        (void)allocator;
        return false;
    }

    // Whether the class says its fields once (see DescribedComponent).
    virtual bool Described() const { return false; }

    // The first sibling of the given type number, or null.
    Component* FindSibling(int siblingType) const;
    template <typename T>
    T* Sibling() const { return static_cast<T*>(FindSibling(T::TypeNumber)); }
};
