#pragma once
#include "objects/IComponentManager.h"

// The manager of one component class. T provides a default constructor, a copy constructor and
// Read(member), which reads the class's own member of an object document (an empty object
// when the document has none).
template <typename T>
class ComponentManager : public IComponentManager {
public:
    Component* Create(const JsonValue& document, int ownerId) override {
        T* component = new T();
        static const JsonValue emptyObject(rapidjson::kObjectType);
        const JsonValue* member = JsonObject(document, T::TypeName);
        component->Read(member ? *member : emptyObject);
        component->ownerId = ownerId;
        Add(component);
        return component;
    }

    Component* Clone(const Component& source, int ownerId) override {
        T* component = new T(static_cast<const T&>(source));
        component->ownerId = ownerId;
        component->manager = nullptr;
        Add(component);
        return component;
    }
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
        T* component = new T();
        component->ReadDocument(document);
        component->ownerId = ownerId;
        this->Add(component);
        return component;
    }
};
