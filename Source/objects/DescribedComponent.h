#pragma once
#include "objects/Component.h"
#include "objects/FieldDumper.h"
#include "objects/FieldInspector.h"
#include "objects/FieldReader.h"
#include "objects/FieldWriter.h"

// The base of a component that says its fields once, in
//     template <typename V> void Describe(V& v);
// naming each setting with its archetype key, kind and limits (v.Float("Radius", radius)) and
// each piece of run-time state with its dump key (v.State("opened", opened)). Reading, writing
// back, the inspector panel and the driver's state dump all walk that one description. A setting
// whose change needs an operation calls it when the walk returns true.
template <typename T>
class DescribedComponent : public Component {
public:
    DescribedComponent() : Component(T::TypeNumber) {}
    DescribedComponent(const DescribedComponent&) = default;

    Component* Clone() const override { return new T(Self()); }

    // Reads the class's own member of an object document.
    void Read(const JsonValue& own) {
        FieldReader reader(T::TypeName, own);
        Self().Describe(reader);
    }
    void Inspect() override {
        FieldInspector inspector;
        Self().Describe(inspector);
    }
    void Write(JsonValue& object, JsonAllocator& allocator) override {
        FieldWriter writer(WritableObject(object, T::TypeName), allocator);
        Self().Describe(writer);
    }
    bool ReportState(JsonValue& state, JsonAllocator& allocator) const override {
        FieldDumper dumper(state, allocator);
        // The dump walk changes nothing; the description is one function for every walk.
        const_cast<T&>(Self()).Describe(dumper);
        return dumper.Any();
    }
    bool Described() const override { return true; }

private:
    T& Self() { return static_cast<T&>(*this); }
    const T& Self() const { return static_cast<const T&>(*this); }
};
