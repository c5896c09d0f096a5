/*
 * Puts a component's settings back into the JSON document in place. Each call finds the existing
 * value through Existing, checks that it has the type the reader accepts, and only then overwrites
 * it. The false results keep a description from running the operations it ties to a changed
 * setting.
 */
#include "objects/FieldWriter.h"

JsonValue* FieldWriter::Existing(const char* key) const {
    // FindMember may only be called on an object, so a null or non-object member counts as having
    // no keys, and every write then does nothing.
    if (!own || !own->IsObject()) return nullptr;
    auto it = own->FindMember(key);
    return it == own->MemberEnd() ? nullptr : &it->value;
}

bool FieldWriter::Float(const char* key, float& value, FieldLimits) {
    JsonValue* existing = Existing(key);
    // A number stored as an integer becomes a double here, and the float is widened exactly: 0.1f
    // is stored as about 0.10000000149.
    if (existing && existing->IsNumber()) existing->SetDouble(static_cast<double>(value));
    return false;
}

bool FieldWriter::Int(const char* key, int& value, FieldLimits) {
    JsonValue* existing = Existing(key);
    if (existing && existing->IsInt()) existing->SetInt(value);
    return false;
}

bool FieldWriter::Bool(const char* key, bool& value) {
    JsonValue* existing = Existing(key);
    if (existing && existing->IsBool()) existing->SetBool(value);
    return false;
}

bool FieldWriter::Text(const char* key, std::string& value) {
    JsonValue* existing = Existing(key);
    if (existing && existing->IsString())
        existing->SetString(value.c_str(), static_cast<rapidjson::SizeType>(value.size()), allocator);
    return false;
}

void FieldWriter::Floats(const char* key, std::initializer_list<float> values) {
    JsonValue* existing = Existing(key);
    if (!existing || !existing->IsArray() || existing->Size() < values.size()) return;
    for (rapidjson::SizeType i = 0; i < values.size(); ++i) {
        // All elements are checked before the first write, so an array is never left half updated.
        if (!(*existing)[i].IsNumber()) return;
    }
    if (own) OverwriteFloats(*own, key, values);
}

bool FieldWriter::Names(const char* key, std::vector<std::string>& names) {
    JsonValue* existing = Existing(key);
    if (!existing || !existing->IsArray()) return false;
    for (const JsonValue& name : existing->GetArray()) {
        // One entry that is not a string keeps the whole list: rewriting ["Red", 5] from the names
        // read would lose the 5.
        if (!name.IsString()) return false;
    }
    // SetArray empties the value where it stands, so the key keeps its place in the object.
    existing->SetArray();
    for (const std::string& name : names) existing->PushBack(JsonValue(name.c_str(), allocator), allocator);
    return false;
}

bool FieldWriter::Vector(const char* key, Vec2& value) {
    Floats(key, {value.x, value.y});
    return false;
}

bool FieldWriter::Vector(const char* key, Vec3& value) {
    Floats(key, {value.x, value.y, value.z});
    return false;
}

bool FieldWriter::Color(const char* key, Vec4& value) {
    Floats(key, {value.x, value.y, value.z, value.w});
    return false;
}
