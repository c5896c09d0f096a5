/*
 * Edits a JSON tree in place without adding members: the overwriting helpers change only what
 * already exists and silently do nothing otherwise. JsonFloats builds a new array for a caller to
 * place.
 */
#include "engine/JsonWrite.h"

JsonValue* WritableObject(JsonValue& object, const char* key) {
    if (!object.IsObject()) return nullptr;
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsObject() ? &it->value : nullptr;
}

// Taken by value because RapidJSON values cannot be copied, so the caller moves one in; the
// assignment below moves it on into the tree.
void OverwriteMember(JsonValue& object, const char* key, JsonValue value) {
    if (!object.IsObject()) return;
    auto it = object.FindMember(key);
    if (it != object.MemberEnd()) it->value = value;
}

void OverwriteFloats(JsonValue& object, const char* key, std::initializer_list<float> values) {
    if (!object.IsObject()) return;
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsArray()) return;
    rapidjson::SizeType i = 0;
    for (float v : values) {
        // The array keeps its length: three values into a two-element array write two, and
        // elements beyond the given values stay as they were.
        if (i >= it->value.Size()) break;
        it->value[i++].SetDouble(static_cast<double>(v));
    }
}

JsonValue JsonFloats(std::initializer_list<float> values, JsonAllocator& allocator) {
    JsonValue array(rapidjson::kArrayType);
    // The array's memory belongs to this allocator, which must outlive the returned value.
    for (float v : values) array.PushBack(static_cast<double>(v), allocator);
    return array;
}
