#pragma once
// The field helpers every component's Inspect uses, so a panel is a few lines. They draw
// through the installed back end; with none installed they do nothing and change nothing.
#include <string>

#include "engine/IInspectBackend.h"
#include "engine/Vector.h"

namespace InspectFields {

// The back end panels draw through (not owned); null uninstalls.
void Install(IInspectBackend* backend);
IInspectBackend* Installed();

void Title(const char* text);
// Drag fields, "%.3f" unless told.
bool Float(const char* label, float& value, const char* format = "%.3f");
// "<label> X" and "<label> Y".
bool Vector(const char* label, Vec2& value);
bool Vector(const char* label, Vec3& value);
bool Int(const char* label, int& value);
bool Bool(const char* label, bool& value);
bool Text(const char* label, std::string& value);

// Read-only values.
void Show(const char* label, float value);
void Show(const char* label, int value);
void Show(const char* label, bool value);
void Show(const char* label, const std::string& value);
void Show(const char* label, const char* value);
void Show(const char* label, const Vec2& value);

}  // namespace InspectFields
