#pragma once
#include <string>
#include <vector>

#include "engine/IInspectBackend.h"

// A back end that draws nothing and keeps the editable fields a panel offers, under their labels.
// A panel's editable labels are its settings' archetype keys (vectors as "<key> X", "<key> Y"),
// so the record is what an archetype file can take back.
class InspectRecorder : public IInspectBackend {
public:
    enum class Kind { Float, Int, Bool, Text };
    struct Field {
        std::string label;
        Kind kind;
        float number = 0.0f;
        int whole = 0;
        bool flag = false;
        std::string text;
    };
    std::vector<Field> fields;

    // The field of that label, or null.
    const Field* Find(const std::string& label) const;

    void Title(const char*) override {}
    bool Float(const char* label, float& value, const char* format) override;
    bool Int(const char* label, int& value) override;
    bool Bool(const char* label, bool& value) override;
    bool Text(const char* label, std::string& value) override;
    void Show(const char*, const std::string&) override {}
    bool BeginSection(const char*, const void*) override { return true; }
    void EndSection() override {}
};
