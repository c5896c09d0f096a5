/*
 * Stores each editable field's label and current value in call order and returns false, so the
 * panel sees no edit. Nothing here clears the list, so a recorder used for two panels holds the
 * fields of both.
 */
#include "engine/InspectRecorder.h"

// Returns the first match if a label repeats. The pointer leads into fields, so recording another
// field may invalidate it.
const InspectRecorder::Field* InspectRecorder::Find(const std::string& label) const {
    for (const Field& field : fields) {
        if (field.label == label) return &field;
    }
    return nullptr;
}

bool InspectRecorder::Float(const char* label, float& value, const char*) {
    // Only the slot that matches the kind carries the value; the others get zero, false or empty
    // text.
    fields.push_back({label, Kind::Float, value, 0, false, {}});
    return false;
}

bool InspectRecorder::Int(const char* label, int& value) {
    fields.push_back({label, Kind::Int, 0.0f, value, false, {}});
    return false;
}

bool InspectRecorder::Bool(const char* label, bool& value) {
    fields.push_back({label, Kind::Bool, 0.0f, 0, value, {}});
    return false;
}

bool InspectRecorder::Text(const char* label, std::string& value) {
    fields.push_back({label, Kind::Text, 0.0f, 0, false, value});
    return false;
}
