/*
 * Looks up JSON members without ever failing hard: every reader goes through JsonMember, checks
 * the type, and writes to out only after both succeed. A caller can therefore fill in its default
 * first and ignore the result.
 */
#include "engine/JsonRead.h"

const JsonValue* JsonMember(const JsonValue& object, const char* key) {
    // RapidJSON asserts if FindMember is called on a non-object, so this test must come first.
    if (!object.IsObject()) return nullptr;
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

const JsonValue* JsonObject(const JsonValue& object, const char* key) {
    const JsonValue* value = JsonMember(object, key);
    return value && value->IsObject() ? value : nullptr;
}

const JsonValue* JsonArray(const JsonValue& object, const char* key) {
    const JsonValue* value = JsonMember(object, key);
    return value && value->IsArray() ? value : nullptr;
}

bool ReadFloat(const JsonValue& object, const char* key, float& out) {
    const JsonValue* value = JsonMember(object, key);
    // Any JSON number passes, so 3 is read as 3.0f.
    if (!value || !value->IsNumber()) return false;
    out = value->GetFloat();
    return true;
}

bool ReadDouble(const JsonValue& object, const char* key, double& out) {
    const JsonValue* value = JsonMember(object, key);
    if (!value || !value->IsNumber()) return false;
    out = value->GetDouble();
    return true;
}

bool ReadInt(const JsonValue& object, const char* key, int& out) {
    const JsonValue* value = JsonMember(object, key);
    // Stricter than the float readers: 3.0 and 3000000000 are not ints to RapidJSON, so both leave
    // out unchanged.
    if (!value || !value->IsInt()) return false;
    out = value->GetInt();
    return true;
}

bool ReadBool(const JsonValue& object, const char* key, bool& out) {
    const JsonValue* value = JsonMember(object, key);
    if (!value || !value->IsBool()) return false;
    out = value->GetBool();
    return true;
}

bool ReadString(const JsonValue& object, const char* key, std::string& out) {
    const JsonValue* value = JsonMember(object, key);
    if (!value || !value->IsString()) return false;
    // The length is passed along so that a string with an embedded null character is not cut short
    // there.
    out.assign(value->GetString(), value->GetStringLength());
    return true;
}
