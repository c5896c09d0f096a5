#pragma once
#include <string>
#include <vector>

#include "engine/InspectFields.h"
#include "engine/Vector.h"
#include "objects/FieldLimits.h"

// Walks a component's field description into its inspector panel: settings are editable under
// their archetype keys (vectors as "<key> X", "<key> Y", colours as "<key> R" ... "<key> A"),
// edits held inside their limits; run-time state is shown read-only. Each setting call returns
// whether the user changed it.
class FieldInspector {
public:
    // Its walk is the user's edit: an operation that only an edit should run asks for it.
    static constexpr bool Edits() { return true; }
    // Only the reader's walk takes values from a file.
    static constexpr bool Reads() { return false; }

    bool Float(const char* key, float& value, FieldLimits limits = {});
    bool Int(const char* key, int& value, FieldLimits limits = {});
    // An edit outside the choices is refused: a neighbour choice would be a guess.
    bool Enum(const char* key, int& value, int count);
    bool Bool(const char* key, bool& value) { return InspectFields::Bool(key, value); }
    bool Text(const char* key, std::string& value) { return InspectFields::Text(key, value); }
    bool Vector(const char* key, Vec2& value) { return InspectFields::Vector(key, value); }
    bool Vector(const char* key, Vec3& value) { return InspectFields::Vector(key, value); }
    // On the panel under `label` instead of the key; an empty label shows the bare axes, "X".
    bool Vector(const char* key, Vec3& value, const char* label);
    bool Unshown(const char*, float&) { return false; }
    bool Unshown(const char*, int&) { return false; }
    bool Unshown(const char*, std::string&) { return false; }
    bool Color(const char* key, Vec4& value);
    // Shown joined, "Red, Blue", and not editable: lists are chosen from at Init.
    bool Names(const char* key, std::vector<std::string>& names);

    // A setting that only counts when read (a name that picks listeners at Init): shown, not
    // editable, as an edit would change nothing.
    template <typename T>
    bool Fixed(const char* key, T& value) {
        InspectFields::Show(key, value);
        return false;
    }

    void Title(const char* text) { InspectFields::Title(text); }

    // A state field's label is its dump key in words ("pendingCount" is "Pending Count") unless
    // it is given.
    template <typename T>
    void State(const char* key, const T& value, const char* label = nullptr) {
        InspectFields::Show(label ? label : Words(key).c_str(), value);
    }
    // A run-time value the panel may change, not a setting of the file.
    template <typename T>
    bool Live(const char* label, T& value) {
        return Edit(label, value);
    }
    template <typename T>
    void Shown(const char* label, const T& value) {
        InspectFields::Show(label, value);
    }
    template <typename T>
    void Dumped(const char*, const T&) {}
    template <typename List>
    void Parts(const char*, const List&) {}

    static std::string Words(const char* key);

private:
    static bool Edit(const char* label, float& value) { return InspectFields::Float(label, value); }
    static bool Edit(const char* label, int& value) { return InspectFields::Int(label, value); }
    static bool Edit(const char* label, bool& value) { return InspectFields::Bool(label, value); }
    static bool Edit(const char* label, Vec2& value) { return InspectFields::Vector(label, value); }
    static bool Edit(const char* label, Vec3& value) { return InspectFields::Vector(label, value); }
};
