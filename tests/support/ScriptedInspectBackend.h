#pragma once
// The inspector back end of the tests: records every field a panel draws and applies the edits
// it was given, as a user dragging that field would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/IInspectBackend.h"
#include "engine/InspectFields.h"
#include "engine/JsonRead.h"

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

// Reads `json` (a component's archetype member) into a fresh T and checks that its panel has a
// field under every key (arrays as "<key> X" / "<key> Y") showing the value read.
template <typename T>
void ExpectPanelShowsEveryKey(const char* json) {
    JsonDocument member;
    member.Parse(json);
    ASSERT_TRUE(member.IsObject()) << json;
    T component;
    component.Read(member);
    ScriptedInspectBackend backend;
    component.Inspect();
    const auto expect = [&](const std::string& label, const JsonValue& value) {
        const auto* field = backend.Find(label);
        ASSERT_NE(field, nullptr) << T::TypeName << " has no field \"" << label << "\"";
        if (value.IsBool()) {
            EXPECT_EQ(field->value, value.GetBool() ? "true" : "false") << T::TypeName << " " << label;
        } else if (value.IsString()) {
            EXPECT_EQ(field->value, value.GetString()) << T::TypeName << " " << label;
        } else {
            // Drawn numbers are text: whole, six decimals for drag fields, three for read-only ones.
            char* end = nullptr;
            const double drawn = std::strtod(field->value.c_str(), &end);
            EXPECT_TRUE(end && *end == '\0' && !field->value.empty()) << T::TypeName << " " << label << ": " << field->value;
            EXPECT_NEAR(drawn, value.GetDouble(), 0.0005) << T::TypeName << " " << label;
        }
    };
    for (auto entry = member.MemberBegin(); entry != member.MemberEnd(); ++entry) {
        const std::string key = entry->name.GetString();
        if (entry->value.IsArray()) {
            const char* axes[] = {" X", " Y"};
            for (rapidjson::SizeType i = 0; i < entry->value.Size() && i < 2; ++i) expect(key + axes[i], entry->value[i]);
        } else {
            expect(key, entry->value);
        }
    }
}

// Reads `json` into a fresh T and checks the panel's rule: a field labelled with one of the
// keys (arrays as "<key> X" / "<key> Y") is editable unless listed in `readOnlyKeys`, every
// other field is shown read-only, and the panel is not empty.
template <typename T>
void ExpectOnlySettingsEditable(const char* json, std::vector<std::string> readOnlyKeys = {}) {
    JsonDocument member;
    member.Parse(json);
    ASSERT_TRUE(member.IsObject()) << json;
    std::vector<std::string> keys;
    for (auto entry = member.MemberBegin(); entry != member.MemberEnd(); ++entry) {
        const std::string key = entry->name.GetString();
        if (entry->value.IsArray()) {
            keys.push_back(key + " X");
            keys.push_back(key + " Y");
        } else {
            keys.push_back(key);
        }
    }
    const auto listed = [](const std::vector<std::string>& list, const std::string& label) {
        for (const std::string& entry : list) {
            if (entry == label) return true;
        }
        return false;
    };
    T component;
    component.Read(member);
    ScriptedInspectBackend backend;
    component.Inspect();
    EXPECT_FALSE(backend.fields.empty()) << T::TypeName << " draws no panel";
    for (const auto& field : backend.fields) {
        if (field.kind == "title") continue;
        const bool editable = listed(keys, field.label) && !listed(readOnlyKeys, field.label);
        EXPECT_EQ(field.kind != "show", editable) << T::TypeName << " \"" << field.label << "\" is " << field.kind;
    }
}
