#pragma once
#include <new>
#include <typeinfo>
#include <vector>

#include "objects/Component.h"
#include "objects/IComponentManager.h"

// The manager of one component class. T provides a default constructor, a copy constructor and
// Read(member), which reads the class's own member of an object document (an empty object
// when the document has none).
// Removed components leave their memory to the next one made here, a few at a time, so objects
// that come and go all the time (particles) take nothing from the heap for their components.
template <typename T>
class ComponentManager : public IComponentManager {
public:
    ComponentManager() = default;
    ~ComponentManager() override {
        for (void* block : spareBlocks) ::operator delete(block);
    }

    Component* Create(const JsonValue& document, int ownerId) override {
        T* component = Make();
        static const JsonValue emptyObject(rapidjson::kObjectType);
        const JsonValue* member = JsonObject(document, T::TypeName);
        component->Read(member ? *member : emptyObject);
        component->ownerId = ownerId;
        Add(component);
        return component;
    }

    Component* Clone(const Component& source, int ownerId) override {
        T* component = Make(static_cast<const T&>(source));
        component->ownerId = ownerId;
        component->manager = nullptr;
        Add(component);
        return component;
    }

protected:
    // A new T, in a spare block when there is one (blocks hold exactly a T, as `new T` made them).
    template <typename... Args>
    T* Make(Args&&... args) {
        if (spareBlocks.empty()) return new T(std::forward<Args>(args)...);
        void* block = spareBlocks.back();
        spareBlocks.pop_back();
        return ::new (block) T(std::forward<Args>(args)...);
    }

    void Destroy(Component* component) override {
        // Only an exact T fits a T's block; anything else (a test's own class) is freed as made.
        if (spareBlocks.size() >= kSpareBlocks || typeid(*component) != typeid(T)) {
            delete component;
            return;
        }
        spareBlocks.reserve(kSpareBlocks);
        void* block = dynamic_cast<void*>(component);  // where the whole T starts
        component->~Component();
        spareBlocks.push_back(block);
    }

private:
    static constexpr size_t kSpareBlocks = 32;
    std::vector<void*> spareBlocks;
};

// For the types whose manager draws every component.
template <typename T>
class DrawingComponentManager : public ComponentManager<T> {
public:
    void Draw() override { this->DrawAll(); }
};

// For the types that read the whole object document: their member may be a file path, or
// they read a sibling's member as well. T provides ReadDocument(document).
template <typename T>
class DocumentComponentManager : public ComponentManager<T> {
public:
    Component* Create(const JsonValue& document, int ownerId) override {
        T* component = this->Make();
        component->ReadDocument(document);
        component->ownerId = ownerId;
        this->Add(component);
        return component;
    }
};
