#pragma once
#include <string>
#include <vector>

#include "engine/JsonWrite.h"
#include "engine/Vector.h"
#include "objects/FieldLimits.h"
#include "objects/FileFieldWalk.h"

// Walks a component's field description into its member of an object document: each setting
// overwrites its key only where the file already holds a value the reader would take, so a file
// is never given keys it did not have and an unreadable value is left as it was. Returns false
// throughout: writing changes nothing in the component.
class FieldWriter : public FileFieldWalk<FieldWriter> {
public:
    // `own` is the component's member of the document, or null when it has none.
    FieldWriter(JsonValue* own, JsonAllocator& allocator) : own(own), allocator(allocator) {}

    // Only the reader's walk takes values from a file.
    static constexpr bool Reads() { return false; }

    using FileFieldWalk::Vector;
    bool Float(const char* key, float& value, FieldLimits = {});
    bool Int(const char* key, int& value, FieldLimits = {});
    bool Bool(const char* key, bool& value);
    bool Text(const char* key, std::string& value);
    bool Vector(const char* key, Vec2& value);
    bool Vector(const char* key, Vec3& value);
    bool Color(const char* key, Vec4& value);
    // Only over a list of names alone: entries the reader left out stay.
    bool Names(const char* key, std::vector<std::string>& names);

private:
    JsonValue* Existing(const char* key) const;
    void Floats(const char* key, std::initializer_list<float> values);

    JsonValue* own;
    JsonAllocator& allocator;
};
