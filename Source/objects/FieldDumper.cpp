/*
 * Turns each dumped value into a JSON value and appends it to the state object. The typed
 * overloads, picked by the State and Dumped templates, all end in the one that takes a JsonValue,
 * which also sets the flag behind Any().
 */
#include "objects/FieldDumper.h"

void FieldDumper::Add(const char* key, JsonValue value) {
    // The key is copied into the allocator, so the caller's string need not outlive the dump.
    // AddMember does not look for an existing key: dumping one key twice leaves two members.
    state.AddMember(JsonValue(key, allocator), value, allocator);
    any = true;
}

void FieldDumper::Add(const char* key, float value) { Add(key, JsonValue(static_cast<double>(value))); }
void FieldDumper::Add(const char* key, double value) { Add(key, JsonValue(value)); }
void FieldDumper::Add(const char* key, int value) { Add(key, JsonValue(value)); }
void FieldDumper::Add(const char* key, bool value) { Add(key, JsonValue(value)); }
void FieldDumper::Add(const char* key, const std::string& value) { Add(key, JsonValue(value.c_str(), allocator)); }
// Null is dumped as an empty string. Without this overload a C string would convert to bool and be
// dumped as true or false.
void FieldDumper::Add(const char* key, const char* value) { Add(key, JsonValue(value ? value : "", allocator)); }
void FieldDumper::Add(const char* key, const std::vector<int>& values) {
    JsonValue array(rapidjson::kArrayType);
    for (int value : values) array.PushBack(value, allocator);
    Add(key, std::move(array));
}
void FieldDumper::Add(const char* key, const std::vector<float>& values) {
    JsonValue array(rapidjson::kArrayType);
    for (float value : values) array.PushBack(static_cast<double>(value), allocator);
    Add(key, std::move(array));
}
void FieldDumper::Add(const char* key, const Vec2& value) { Add(key, JsonFloats({value.x, value.y}, allocator)); }
void FieldDumper::Add(const char* key, const Vec3& value) {
    Add(key, JsonFloats({value.x, value.y, value.z}, allocator));
}
