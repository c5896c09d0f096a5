/*
 * Takes settings from JSON into a component's fields. Each typed call goes through Member, which
 * looks the key up and tests its type, and the field is assigned only once that test has passed. A
 * default set before the walk therefore survives both a missing key and a bad value. The returned
 * bool tells the description whether a value was taken, even when it equals the old one.
 */
#include "objects/FieldReader.h"

#include <array>

#include "engine/Trace.h"

// `fits` may do more than test: Floats passes one that also fills its array. The returned pointer
// leads into the document, so it must not outlive it.
template <typename Fits>
const JsonValue* FieldReader::Member(const char* key, const char* expected, Fits fits) {
    const JsonValue* value = JsonMember(own, key);
    // A missing key is normal and leaves no trace; only a present value of the wrong type is
    // reported.
    if (!value) return nullptr;
    if (fits(*value)) return value;
    TraceError(className, "Read", std::string("\"") + key + "\" is not " + expected + "; the default stays");
    return nullptr;
}

template <size_t N>
bool FieldReader::Floats(const char* key, float* values) {
    const char* expected = N == 2 ? "an array of 2 numbers" : (N == 3 ? "an array of 3 numbers" : "an array of 4 numbers");
    // Numbers are gathered here first, so an array that turns out bad partway leaves the caller's
    // values whole.
    std::array<float, N> read{};
    const JsonValue* value = Member(key, expected, [&](const JsonValue& v) { return ReadFloats(v, read); });
    if (!value) return false;
    for (size_t i = 0; i < N; ++i) values[i] = read[i];
    return true;
}

// The limits are not applied: a number outside them is taken as the file has it.
bool FieldReader::Float(const char* key, float& value, FieldLimits) {
    const JsonValue* member = Member(key, "a number", [](const JsonValue& v) { return v.IsNumber(); });
    if (member) value = member->GetFloat();
    return member != nullptr;
}

bool FieldReader::Int(const char* key, int& value, FieldLimits) {
    // IsInt goes by how the number is stored, so 3 is taken but 3.0, parsed as a double, keeps the
    // default.
    const JsonValue* member = Member(key, "a whole number", [](const JsonValue& v) { return v.IsInt(); });
    if (member) value = member->GetInt();
    return member != nullptr;
}

bool FieldReader::Bool(const char* key, bool& value) {
    const JsonValue* member = Member(key, "true or false", [](const JsonValue& v) { return v.IsBool(); });
    if (member) value = member->GetBool();
    return member != nullptr;
}

bool FieldReader::Text(const char* key, std::string& value) {
    const JsonValue* member = Member(key, "a string", [](const JsonValue& v) { return v.IsString(); });
    // Assigning with the length keeps text that contains a null character whole.
    if (member) value.assign(member->GetString(), member->GetStringLength());
    return member != nullptr;
}

bool FieldReader::Names(const char* key, std::vector<std::string>& names) {
    const JsonValue* member = Member(key, "an array of names", [](const JsonValue& v) { return v.IsArray(); });
    if (!member) return false;
    // Cleared only after the array test, so the list replaces the default instead of adding to it.
    // ["Red", 5, "Blue"] gives Red and Blue, and [] gives an empty list.
    names.clear();
    for (const JsonValue& name : member->GetArray()) {
        if (name.IsString()) names.emplace_back(name.GetString(), name.GetStringLength());
    }
    return true;
}

bool FieldReader::Vector(const char* key, Vec2& value) {
    float read[2] = {value.x, value.y};
    if (!Floats<2>(key, read)) return false;
    value = {read[0], read[1]};
    return true;
}

bool FieldReader::Vector(const char* key, Vec3& value) {
    float read[3] = {value.x, value.y, value.z};
    if (!Floats<3>(key, read)) return false;
    value = {read[0], read[1], read[2]};
    return true;
}

bool FieldReader::Color(const char* key, Vec4& value) {
    float read[4] = {value.x, value.y, value.z, value.w};
    if (!Floats<4>(key, read)) return false;
    value = {read[0], read[1], read[2], read[3]};
    return true;
}
