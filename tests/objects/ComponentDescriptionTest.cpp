// Every registered component type against the archetypes the game ships: each key of its member
// is read and shown on its panel with the value read, an edit on the panel is written back under
// that key (settings that only count when read are shown read-only and keep their value), and a
// key of the wrong type keeps the default with one trace line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "objects/Component.h"
#include "objects/ComponentRegistry.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/IComponentManager.h"
#include "scenes/JsonDocuments.h"
#include "support/ScriptedInspectBackend.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The shipped archetypes holding each type's member, as (sample name, document text). A member
// that names a file stands for that file: a file holding the type's member is the document, any
// other is the member itself (an audio source's file is its keys). The audio files read from
// manifests (level sounds) are samples of their own.
using DescriptionSamples = std::map<int, std::vector<std::pair<std::string, std::string>>>;

void AddDescriptionSample(DescriptionSamples& samples, const ComponentTypeInfo& info, const std::string& name,
                          const std::string& text) {
    auto& list = samples[info.typeNumber];
    for (const auto& sample : list) {
        if (sample.first == name) return;
    }
    list.push_back({name, text});
}

DescriptionSamples ShippedDescriptionSamples() {
    DescriptionSamples samples;
    const fs::path source(TARNWICK_SOURCE_DIR);
    const fs::path root = source / "Assets" / "JSONs";
    std::vector<fs::path> files;
    for (const fs::path& folder : {root, root / "LevelObjects"}) {
        for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    }
    for (const auto& entry : fs::recursive_directory_iterator(root / "Audio")) files.push_back(entry.path());
    for (const fs::path& file : files) {
        if (file.extension() != ".json") continue;
        const std::string text = ReadWholeFile(file);
        JsonDocument document;
        document.Parse(text.c_str());
        if (document.HasParseError() || !document.IsObject()) continue;
        for (const ComponentTypeInfo& info : ComponentTypes()) {
            const JsonValue* member = JsonMember(document, info.name);
            // Lexically: the tests' working folder may be on another drive than the sources (Wine).
            if (member && member->IsObject())
                AddDescriptionSample(samples, info, file.lexically_relative(root).generic_string(), text);
            if (!member || !member->IsString()) continue;
            const std::string path = member->GetString();
            const std::string named = ReadWholeFile(source / path);
            JsonDocument file;
            file.Parse(named.c_str());
            if (file.HasParseError() || !file.IsObject()) continue;
            if (JsonObject(file, info.name)) {
                AddDescriptionSample(samples, info, path, named);
            } else {
                AddDescriptionSample(samples, info, path, std::string("{\"") + info.name + "\": " + named + "}");
            }
        }
    }
    return samples;
}

// A fresh component of the type, read from the whole document as the game reads it and owned by
// the registry's manager (each under an owner id of its own, so the manager keeps every one).
Component* CreateDescribed(ComponentRegistry& registry, const ComponentTypeInfo& info, const JsonValue& document) {
    static int nextOwner = 0;
    IComponentManager* manager = registry.Find(info.name);
    return manager ? manager->Create(document, ++nextOwner) : nullptr;
}

bool DescriptionIsNames(const JsonValue& value) { return value.IsArray() && !value.Empty() && value[0].IsString(); }

// Keys whose panel labels are not made from the key; no labels: the panel leaves it out.
struct DescriptionPanelLabels {
    const char* type;
    const char* key;
    std::vector<std::string> labels;
};
const DescriptionPanelLabels kDescriptionOwnLabels[] = {
    {"Transform", "Translation", {"X", "Y", "Z"}},
    {"Transform", "Rotation", {}},
    // Shown by its name ("Box"), not its number.
    {"Collider", "Collider Type", {}},
};

// The labels a key of the member is drawn under: itself (a list of names too), or its axes for
// arrays of numbers, unless the table above names them.
std::vector<std::string> DescriptionLabels(const char* type, const std::string& key, const JsonValue& value) {
    for (const DescriptionPanelLabels& own : kDescriptionOwnLabels) {
        if (own.type == std::string(type) && own.key == key) return own.labels;
    }
    if (!value.IsArray() || DescriptionIsNames(value)) return {key};
    static const char* const kVectorAxes[] = {" X", " Y", " Z"};
    static const char* const kColorAxes[] = {" R", " G", " B", " A"};
    std::vector<std::string> labels;
    for (rapidjson::SizeType i = 0; i < value.Size() && i < 4; ++i)
        labels.push_back(key + (value.Size() == 4 ? kColorAxes[i] : kVectorAxes[i < 3 ? i : 2]));
    return labels;
}

double DescriptionNumber(const std::string& drawn) {
    char* end = nullptr;
    const double value = std::strtod(drawn.c_str(), &end);
    return end && *end == '\0' && !drawn.empty() ? value : std::nan("");
}

// The value a key of the wrong type gets: a string for anything else, a number for a string.
JsonValue WrongTyped(const JsonValue& value) {
    return value.IsString() ? JsonValue(7) : JsonValue("not this kind");
}

TEST(ComponentDescription, EveryKeyOfEveryShippedArchetypeIsReadShownEditedAndWrittenBack) {
    ScopedWorkingFolder folder;
    const DescriptionSamples samples = ShippedDescriptionSamples();
    ComponentRegistry registry;
    int keysChecked = 0;
    int typesChecked = 0;
    for (const ComponentTypeInfo& info : ComponentTypes()) {
        auto found = samples.find(info.typeNumber);
        if (!info.makeManager || found == samples.end()) continue;
        bool described = false;
        for (const auto& [name, text] : found->second) {
            JsonDocument document;
            document.Parse(text.c_str());
            const JsonValue& own = *JsonObject(document, info.name);
            Component* component = CreateDescribed(registry, info, document);
            ASSERT_NE(component, nullptr) << info.name << " in " << name;
            ASSERT_TRUE(component->Described()) << info.name << " lists its fields by hand";
            described = true;
            // Read and shown.
            ScriptedInspectBackend shown;
            component->Inspect();
            std::vector<std::string> keyLabels;
            for (auto key = own.MemberBegin(); key != own.MemberEnd(); ++key) {
                const std::vector<std::string> labels = DescriptionLabels(info.name, key->name.GetString(), key->value);
                keyLabels.insert(keyLabels.end(), labels.begin(), labels.end());
                for (size_t i = 0; i < labels.size(); ++i) {
                    const auto* field = shown.Find(labels[i]);
                    ASSERT_NE(field, nullptr) << info.name << " in " << name << " shows no \"" << labels[i] << "\"";
                    if (DescriptionIsNames(key->value)) {
                        std::string joined;
                        for (const JsonValue& name : key->value.GetArray())
                            joined += (joined.empty() ? "" : ", ") + std::string(name.GetString());
                        EXPECT_EQ(field->value, joined) << info.name << " " << labels[i];
                        ++keysChecked;
                        continue;
                    }
                    const JsonValue& value = key->value.IsArray() ? key->value[static_cast<rapidjson::SizeType>(i)] : key->value;
                    if (value.IsBool()) {
                        EXPECT_EQ(field->value, value.GetBool() ? "true" : "false") << info.name << " " << labels[i];
                    } else if (value.IsString()) {
                        EXPECT_EQ(field->value, value.GetString()) << info.name << " " << labels[i];
                    } else if (value.IsNumber()) {
                        EXPECT_NEAR(DescriptionNumber(field->value), value.GetDouble(), 0.0005) << info.name << " " << labels[i];
                    }
                    ++keysChecked;
                }
            }
            // Edited on the panel, then written back under the same key.
            ScriptedInspectBackend edits;
            // Only the fields of the file's keys: a run-time switch ("Can Save") may stop the writing.
            for (const auto& field : shown.fields) {
                if (std::find(keyLabels.begin(), keyLabels.end(), field.label) == keyLabels.end()) continue;
                // 1, or 2 where it already is 1: inside every range and choice a setting has.
                if (field.kind == "float" || field.kind == "int")
                    edits.numberEdits[field.label] = DescriptionNumber(field.value) == 1.0 ? 2.0f : 1.0f;
                if (field.kind == "bool") edits.boolEdits[field.label] = field.value != "true";
                if (field.kind == "text") edits.textEdits[field.label] = field.value + "!";
            }
            component->Inspect();
            JsonDocument written;
            written.CopyFrom(document, written.GetAllocator());
            component->Write(written, written.GetAllocator());
            const JsonValue& saved = *JsonObject(written, info.name);
            for (auto key = saved.MemberBegin(); key != saved.MemberEnd(); ++key) {
                const std::vector<std::string> labels = DescriptionLabels(info.name, key->name.GetString(), key->value);
                for (size_t i = 0; i < labels.size(); ++i) {
                    const auto* before = shown.Find(labels[i]);
                    if (!before || before->kind == "show") continue;
                    const JsonValue& value = key->value.IsArray() ? key->value[static_cast<rapidjson::SizeType>(i)] : key->value;
                    if (before->kind == "bool") {
                        EXPECT_EQ(value.GetBool(), before->value != "true") << info.name << " " << labels[i];
                    } else if (before->kind == "text") {
                        EXPECT_EQ(std::string(value.GetString()), before->value + "!") << info.name << " " << labels[i];
                    } else if (value.IsNumber()) {
                        const float edited = DescriptionNumber(before->value) == 1.0 ? 2.0f : 1.0f;
                        EXPECT_FLOAT_EQ(static_cast<float>(value.GetDouble()), edited) << info.name << " " << labels[i];
                    }
                }
            }
            // A key of the wrong type: the default stays and one trace line names the key.
            for (auto key = own.MemberBegin(); key != own.MemberEnd(); ++key) {
                JsonDocument broken;
                broken.CopyFrom(document, broken.GetAllocator());
                JsonValue& brokenOwn = broken[info.name];
                brokenOwn[key->name.GetString()] = WrongTyped(key->value);
                TraceCapture trace;
                ComponentRegistry fresh;
                ASSERT_NE(CreateDescribed(fresh, info, broken), nullptr);
                const std::string lines = trace.Text();
                const std::string quoted = std::string("\"") + key->name.GetString() + "\"";
                size_t count = 0;
                for (size_t at = lines.find(quoted); at != std::string::npos; at = lines.find(quoted, at + 1)) ++count;
                EXPECT_EQ(count, 1u) << info.name << " with a wrong-typed " << quoted << " traced:\n" << lines;
                EXPECT_NE(lines.find(std::string(info.name) + " | ERROR | Read | " + quoted), std::string::npos) << lines;
            }
        }
        if (described) ++typesChecked;
    }
    // Sixty of the types have shipped samples; no archetype holds the other three.
    EXPECT_GE(typesChecked, 60);
    EXPECT_GT(keysChecked, 3000);
}

TEST(ComponentDescription, EveryRegisteredTypeSaysItsFieldsOnce) {
    ScopedWorkingFolder folder;
    ComponentRegistry registry;
    const JsonDocument empty = ParseJson("{}");
    int types = 0;
    for (const ComponentTypeInfo& info : ComponentTypes()) {
        if (!info.makeManager) continue;
        Component* component = CreateDescribed(registry, info, empty);
        ASSERT_NE(component, nullptr) << info.name;
        EXPECT_TRUE(component->Described()) << info.name << " lists its fields by hand";
        ++types;
    }
    EXPECT_EQ(types, 64);
}

}  // namespace
