#pragma once
#include <string>
#include <vector>

#include "engine/JsonRead.h"
#include "engine/Vector.h"
#include "objects/FieldLimits.h"

// Walks a component's field description over its archetype member: a setting present with the
// right type is taken, a missing one keeps its default, and one of the wrong type keeps its
// default with one trace line. Run-time state is not read. Each setting call returns whether it
// took a value.
class FieldReader {
public:
    FieldReader(const char* className, const JsonValue& own) : className(className), own(own) {}

    // Only the inspector's walk is an edit by the user.
    static constexpr bool Edits() { return false; }
    // Only the reader's walk takes values from a file.
    static constexpr bool Reads() { return true; }

    bool Float(const char* key, float& value, FieldLimits limits = {});
    bool Int(const char* key, int& value, FieldLimits limits = {});
    // One of `count` choices, 0 to count - 1.
    bool Enum(const char* key, int& value, int count) { (void)count; return Int(key, value); }
    bool Bool(const char* key, bool& value);
    bool Text(const char* key, std::string& value);
    bool Vector(const char* key, Vec2& value);
    bool Vector(const char* key, Vec3& value);
    // The label is the panel's alone.
    bool Vector(const char* key, Vec3& value, const char*) { return Vector(key, value); }
    bool Color(const char* key, Vec4& value);
    // A list of names; entries that are not strings are left out.
    bool Names(const char* key, std::vector<std::string>& names);

    // A setting that only counts when read: written back, shown read-only.
    bool Fixed(const char* key, float& value) { return Float(key, value); }
    bool Fixed(const char* key, int& value) { return Int(key, value); }
    bool Fixed(const char* key, bool& value) { return Bool(key, value); }
    bool Fixed(const char* key, std::string& value) { return Text(key, value); }

    // A setting of the file the panel leaves out.
    bool Unshown(const char* key, float& value) { return Float(key, value); }
    bool Unshown(const char* key, int& value) { return Int(key, value); }
    bool Unshown(const char* key, std::string& value) { return Text(key, value); }

    void Title(const char*) {}
    template <typename T>
    void State(const char*, const T&, const char* = nullptr) {}
    template <typename T>
    bool Live(const char*, T&) { return false; }
    template <typename T>
    void Shown(const char*, const T&) {}
    template <typename T>
    void Dumped(const char*, const T&) {}
    template <typename List>
    void Parts(const char*, const List&) {}

private:
    // The member when it is present and `fits`; a present member that does not traces.
    template <typename Fits>
    const JsonValue* Member(const char* key, const char* expected, Fits fits);
    template <size_t N>
    bool Floats(const char* key, float* values);

    const char* className;
    const JsonValue& own;
};
