#pragma once
// The one set of JSON read helpers: a member is used only when it is present and of the
// expected type; otherwise the caller's default stays. Numbers are 32-bit floats unless a
// reader asks for another width.
#include <rapidjson/document.h>

#include <array>
#include <string>

using JsonValue = rapidjson::Value;
using JsonDocument = rapidjson::Document;

// The member if present, else null. Safe on non-objects.
const JsonValue* JsonMember(const JsonValue& object, const char* key);
// The member if present and an object, else null.
const JsonValue* JsonObject(const JsonValue& object, const char* key);
// The member if present and an array, else null.
const JsonValue* JsonArray(const JsonValue& object, const char* key);

// Each returns true when it changed `out`.
bool ReadFloat(const JsonValue& object, const char* key, float& out);
bool ReadDouble(const JsonValue& object, const char* key, double& out);
bool ReadInt(const JsonValue& object, const char* key, int& out);
// Only JSON true and false are booleans; 1 or "true" leave the default.
bool ReadBool(const JsonValue& object, const char* key, bool& out);
bool ReadString(const JsonValue& object, const char* key, std::string& out);
// An array of at least N numbers; fewer, or any non-number among the first N, leaves `out`.
template <size_t N>
bool ReadFloats(const JsonValue& object, const char* key, std::array<float, N>& out);
// The same from an array value itself.
template <size_t N>
bool ReadFloats(const JsonValue& array, std::array<float, N>& out);

template <size_t N>
bool ReadFloats(const JsonValue& array, std::array<float, N>& out) {
    if (!array.IsArray() || array.Size() < N) return false;
    std::array<float, N> values{};
    for (rapidjson::SizeType i = 0; i < N; ++i) {
        if (!array[i].IsNumber()) return false;
        values[i] = array[i].GetFloat();
    }
    out = values;
    return true;
}

template <size_t N>
bool ReadFloats(const JsonValue& object, const char* key, std::array<float, N>& out) {
    const JsonValue* array = JsonArray(object, key);
    return array && ReadFloats(*array, out);
}
