#pragma once
#include <string>
#include <vector>

#include "engine/JsonWrite.h"
#include "engine/Vector.h"
#include "objects/FieldLimits.h"

// Walks a component's field description into the engine driver's state dump: run-time state
// under its dump key; settings only where the description dumps them too. Changes nothing.
class FieldDumper {
public:
    FieldDumper(JsonValue& state, JsonAllocator& allocator) : state(state), allocator(allocator) {}

    // Only the inspector's walk is an edit by the user.
    static constexpr bool Edits() { return false; }
    // Only the reader's walk takes values from a file.
    static constexpr bool Reads() { return false; }

    bool Float(const char*, float&, FieldLimits = {}) { return false; }
    bool Int(const char*, int&, FieldLimits = {}) { return false; }
    bool Enum(const char*, int&, int) { return false; }
    bool Bool(const char*, bool&) { return false; }
    bool Text(const char*, std::string&) { return false; }
    bool Vector(const char*, Vec2&) { return false; }
    bool Vector(const char*, Vec3&) { return false; }
    bool Vector(const char*, Vec3&, const char*) { return false; }
    bool Unshown(const char*, float&) { return false; }
    bool Unshown(const char*, int&) { return false; }
    bool Unshown(const char*, std::string&) { return false; }
    bool Color(const char*, Vec4&) { return false; }
    bool Names(const char*, std::vector<std::string>&) { return false; }

    template <typename T>
    bool Fixed(const char*, T&) {
        return false;
    }

    void Title(const char*) {}
    template <typename T>
    void State(const char* key, const T& value, const char* = nullptr) {
        Add(key, value);
    }
    template <typename T>
    bool Live(const char*, T&) { return false; }
    template <typename T>
    void Shown(const char*, const T&) {}
    template <typename T>
    void Dumped(const char* key, const T& value) {
        Add(key, value);
    }
    // A list of owned parts (pointers to components), each dumped as an object of its own fields.
    template <typename List>
    void Parts(const char* key, const List& parts) {
        JsonValue array(rapidjson::kArrayType);
        for (const auto& part : parts) {
            JsonValue fields(rapidjson::kObjectType);
            part->ReportState(fields, allocator);
            array.PushBack(fields, allocator);
        }
        Add(key, std::move(array));
    }

    // Whether the walk met any dumped field.
    bool Any() const { return any; }

private:
    void Add(const char* key, float value);
    void Add(const char* key, double value);
    void Add(const char* key, int value);
    void Add(const char* key, bool value);
    void Add(const char* key, const std::string& value);
    void Add(const char* key, const char* value);
    void Add(const char* key, const Vec2& value);
    void Add(const char* key, const Vec3& value);
    void Add(const char* key, const std::vector<int>& values);
    void Add(const char* key, const std::vector<float>& values);
    void Add(const char* key, JsonValue value);

    JsonValue& state;
    JsonAllocator& allocator;
    bool any = false;
};
