/*
 * Passes each field helper on to the one installed back end, held in a file-local pointer. Vectors
 * are split into one float field per axis, and read-only values are turned into text first, so a
 * back end needs only a single Show.
 */
#include "engine/InspectFields.h"

#include <cstdio>

namespace InspectFields {

namespace {

IInspectBackend* installed = nullptr;

// The result is a temporary, and its c_str() lasts only for the call it is passed to. A back end
// that keeps labels must copy them, as InspectRecorder does.
std::string Axis(const char* label, const char* axis) { return std::string(label) + " " + axis; }

std::string Number(float value) {
    char text[32];
    // Gives 1.5 as "1.500". A longer result is cut to 31 characters and still terminated.
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    return text;
}

}  // namespace

void Install(IInspectBackend* backend) { installed = backend; }
IInspectBackend* Installed() { return installed; }

void Title(const char* text) {
    if (installed) installed->Title(text);
}

bool Float(const char* label, float& value, const char* format) {
    return installed && installed->Float(label, value, format);
}

bool Vector(const char* label, Vec2& value) {
    if (!installed) return false;
    // Each axis is stored in its own bool first. Joining the calls directly with || would skip
    // drawing Y whenever X had just changed.
    const bool x = installed->Float(Axis(label, "X").c_str(), value.x, "%.3f");
    const bool y = installed->Float(Axis(label, "Y").c_str(), value.y, "%.3f");
    return x || y;
}

bool Vector(const char* label, Vec3& value) {
    if (!installed) return false;
    const bool x = installed->Float(Axis(label, "X").c_str(), value.x, "%.3f");
    const bool y = installed->Float(Axis(label, "Y").c_str(), value.y, "%.3f");
    const bool z = installed->Float(Axis(label, "Z").c_str(), value.z, "%.3f");
    return x || y || z;
}

bool Int(const char* label, int& value) { return installed && installed->Int(label, value); }
bool Bool(const char* label, bool& value) { return installed && installed->Bool(label, value); }
bool Text(const char* label, std::string& value) { return installed && installed->Text(label, value); }

void Show(const char* label, float value) {
    if (installed) installed->Show(label, Number(value));
}
void Show(const char* label, int value) {
    if (installed) installed->Show(label, std::to_string(value));
}
void Show(const char* label, bool value) {
    if (installed) installed->Show(label, value ? "true" : "false");
}
void Show(const char* label, const std::string& value) {
    if (installed) installed->Show(label, value);
}
// Without this overload a string literal would pick the bool version, since pointer to bool is
// preferred over building a std::string. Null is shown as empty text.
void Show(const char* label, const char* value) {
    if (installed) installed->Show(label, value ? value : "");
}
void Show(const char* label, const Vec2& value) {
    if (installed) installed->Show(label, "(" + Number(value.x) + ", " + Number(value.y) + ")");
}

}  // namespace InspectFields
