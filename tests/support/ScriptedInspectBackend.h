#pragma once
// The inspector back end of the tests: records every field a panel draws and applies the edits
// it was given, as a user dragging that field would.
#include <map>
#include <string>
#include <vector>

#include "engine/IInspectBackend.h"
#include "engine/InspectFields.h"

class ScriptedInspectBackend : public IInspectBackend {
public:
    struct Field {
        std::string section;  // the component's section, empty outside one
        std::string kind;     // "title", "float", "int", "bool", "text", "show"
        std::string label;
        std::string value;    // as drawn, before any edit
        std::string format;   // floats only
    };

    std::vector<Field> fields;
    // Edits by label: the next field of that label drawn takes the value and reports a change.
    std::map<std::string, float> numberEdits;
    std::map<std::string, bool> boolEdits;
    std::map<std::string, std::string> textEdits;

    ScriptedInspectBackend() { InspectFields::Install(this); }
    ~ScriptedInspectBackend() override {
        if (InspectFields::Installed() == this) InspectFields::Install(nullptr);
    }
    ScriptedInspectBackend(const ScriptedInspectBackend&) = delete;
    ScriptedInspectBackend& operator=(const ScriptedInspectBackend&) = delete;

    void Title(const char* text) override { fields.push_back({section, "title", text, "", ""}); }
    bool Float(const char* label, float& value, const char* format) override {
        fields.push_back({section, "float", label, std::to_string(value), format ? format : ""});
        return Apply(numberEdits, label, value);
    }
    bool Int(const char* label, int& value) override {
        fields.push_back({section, "int", label, std::to_string(value), ""});
        float edited = static_cast<float>(value);
        if (!Apply(numberEdits, label, edited)) return false;
        value = static_cast<int>(edited);
        return true;
    }
    bool Bool(const char* label, bool& value) override {
        fields.push_back({section, "bool", label, value ? "true" : "false", ""});
        return Apply(boolEdits, label, value);
    }
    bool Text(const char* label, std::string& value) override {
        fields.push_back({section, "text", label, value, ""});
        return Apply(textEdits, label, value);
    }
    void Show(const char* label, const std::string& value) override {
        fields.push_back({section, "show", label, value, ""});
    }
    bool BeginSection(const char* title, const void*) override {
        section = title;
        return true;
    }
    void EndSection() override { section.clear(); }

    // The labels drawn, in order.
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const Field& field : fields) labels.push_back(field.label);
        return labels;
    }
    // The first field with that label, or null.
    const Field* Find(const std::string& label) const {
        for (const Field& field : fields) {
            if (field.label == label) return &field;
        }
        return nullptr;
    }

private:
    template <typename T>
    static bool Apply(std::map<std::string, T>& edits, const char* label, T& value) {
        auto edit = edits.find(label);
        if (edit == edits.end()) return false;
        value = edit->second;
        edits.erase(edit);
        return true;
    }

    std::string section;
};
