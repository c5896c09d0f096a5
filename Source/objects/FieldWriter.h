#pragma once
#include <string>
#include <vector>

#include "engine/JsonWrite.h"
#include "engine/Vector.h"
#include "objects/FieldLimits.h"

// Walks a component's field description into its member of an object document: each setting
// overwrites its key only where the file already holds a value the reader would take, so a file
// is never given keys it did not have and an unreadable value is left as it was. Returns false
// throughout: writing changes nothing in the component.
class FieldWriter {
public:
    // `own` is the component's member of the document, or null when it has none.
    FieldWriter(JsonValue* own, JsonAllocator& allocator) : own(own), allocator(allocator) {}

    // Only the inspector's walk is an edit by the user.
    static constexpr bool Edits() { return false; }
    // Only the reader's walk takes values from a file.
    static constexpr bool Reads() { return false; }

    bool Float(const char* key, float& value, FieldLimits = {});
    bool Int(const char* key, int& value, FieldLimits = {});
    bool Enum(const char* key, int& value, int) { return Int(key, value); }
    bool Bool(const char* key, bool& value);
    bool Text(const char* key, std::string& value);
    bool Vector(const char* key, Vec2& value);
    bool Vector(const char* key, Vec3& value);
    bool Vector(const char* key, Vec3& value, const char*) { return Vector(key, value); }
    bool Color(const char* key, Vec4& value);
    // Only over a list of names alone: entries the reader left out stay.
    bool Names(const char* key, std::vector<std::string>& names);

    // A setting that only counts when read: written back, shown read-only.
    bool Unshown(const char* key, float& value) { return Float(key, value); }
    bool Unshown(const char* key, int& value) { return Int(key, value); }
    bool Unshown(const char* key, std::string& value) { return Text(key, value); }
    bool Fixed(const char* key, float& value) { return Float(key, value); }
    bool Fixed(const char* key, int& value) { return Int(key, value); }
    bool Fixed(const char* key, bool& value) { return Bool(key, value); }
    bool Fixed(const char* key, std::string& value) { return Text(key, value); }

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
    JsonValue* Existing(const char* key) const;
    void Floats(const char* key, std::initializer_list<float> values);

    JsonValue* own;
    JsonAllocator& allocator;
};
