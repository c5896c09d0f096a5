#pragma once
// The write side of the JSON helpers: components write their values back only into members
// that already exist, and tools build small arrays of floats.
#include <initializer_list>

#include "engine/JsonRead.h"

using JsonAllocator = JsonDocument::AllocatorType;

// The member if `object` is an object holding it as an object, else null.
JsonValue* WritableObject(JsonValue& object, const char* key);
// Replaces the member's value when the member exists; never adds one.
void OverwriteMember(JsonValue& object, const char* key, JsonValue value);
// Overwrites the leading elements of an existing array member with `values`.
void OverwriteFloats(JsonValue& object, const char* key, std::initializer_list<float> values);
// A JSON array of the values, as doubles.
JsonValue JsonFloats(std::initializer_list<float> values, JsonAllocator& allocator);
