/*
 * Draws the editable settings of a component's panel and passes each edit back into the field.
 * Numbers are held to their limits and choices to their count before they count as changed, while
 * vectors and colours are split into one row per part where needed.
 */
#include "objects/FieldInspector.h"

#include <cctype>

bool FieldInspector::Float(const char* key, float& value, FieldLimits limits) {
    // Limits apply only after an edit, so a value that came from the file outside them stays as it
    // is until the user changes it.
    if (!InspectFields::Float(key, value)) return false;
    value = limits.Clamp(value);
    return true;
}

bool FieldInspector::Int(const char* key, int& value, FieldLimits limits) {
    // The edit goes into a copy, so the component never holds the unclamped number: with a maximum
    // of 10, typing 12 stores 10.
    int edited = value;
    if (!InspectFields::Int(key, edited)) return false;
    value = limits.Clamp(edited);
    return true;
}

bool FieldInspector::Enum(const char* key, int& value, int count) {
    int edited = value;
    // With a count of 3, edits to 0, 1 or 2 are taken; 3 or -1 leaves the old choice and reports
    // no change.
    if (!InspectFields::Int(key, edited) || edited < 0 || edited >= count) return false;
    value = edited;
    return true;
}

bool FieldInspector::Color(const char* key, Vec4& value) {
    const std::string base(key);
    bool changed = InspectFields::Float((base + " R").c_str(), value.x);
    // The call stands before `|| changed` on purpose: the other way round, an edit to R would
    // short-circuit the rest and their rows would be missing from the panel for that pass.
    changed = InspectFields::Float((base + " G").c_str(), value.y) || changed;
    changed = InspectFields::Float((base + " B").c_str(), value.z) || changed;
    return InspectFields::Float((base + " A").c_str(), value.w) || changed;
}

bool FieldInspector::Vector(const char*, Vec3& value, const char* label) {
    if (*label != '\0') return InspectFields::Vector(label, value);
    bool changed = InspectFields::Float("X", value.x);
    changed = InspectFields::Float("Y", value.y) || changed;
    return InspectFields::Float("Z", value.z) || changed;
}

bool FieldInspector::Names(const char* key, std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    InspectFields::Show(key, joined);
    return false;
}

std::string FieldInspector::Words(const char* key) {
    std::string words;
    for (const char* c = key; *c; ++c) {
        // toupper and isupper are undefined for negative values, which a plain char can hold,
        // hence the unsigned copy.
        const unsigned char ch = static_cast<unsigned char>(*c);
        if (words.empty()) {
            words += static_cast<char>(std::toupper(ch));
        } else if (std::isupper(ch)) {
            // Each later capital starts a new word, also within a run of capitals: "levelID"
            // becomes "Level I D".
            words += ' ';
            words += *c;
        } else {
            words += *c;
        }
    }
    return words;
}
