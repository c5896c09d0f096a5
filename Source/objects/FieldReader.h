#pragma once
#include <string>
#include <vector>

#include "engine/JsonRead.h"
#include "engine/Vector.h"
#include "objects/FieldLimits.h"
#include "objects/FileFieldWalk.h"

// Walks a component's field description over its archetype member: a setting present with the
// right type is taken, a missing one keeps its default, and one of the wrong type keeps its
// default with one trace line. Run-time state is not read. Each setting call returns whether it
// took a value.
class FieldReader : public FileFieldWalk<FieldReader> {
public:
    FieldReader(const char* className, const JsonValue& own) : className(className), own(own) {}

    // Only the reader's walk takes values from a file.
    static constexpr bool Reads() { return true; }

    using FileFieldWalk::Vector;
    bool Float(const char* key, float& value, FieldLimits limits = {});
    bool Int(const char* key, int& value, FieldLimits limits = {});
    bool Bool(const char* key, bool& value);
    bool Text(const char* key, std::string& value);
    bool Vector(const char* key, Vec2& value);
    bool Vector(const char* key, Vec3& value);
    bool Color(const char* key, Vec4& value);
    // A list of names; entries that are not strings are left out.
    bool Names(const char* key, std::vector<std::string>& names);

private:
    // The member when it is present and `fits`; a present member that does not traces.
    template <typename Fits>
    const JsonValue* Member(const char* key, const char* expected, Fits fits);
    template <size_t N>
    bool Floats(const char* key, float* values);

    const char* className;
    const JsonValue& own;
};
