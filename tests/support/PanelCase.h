#pragma once
// One row of a panel table: a sample of the component's archetype member, and which labels the
// panel draws as editable fields and which read-only. Every label it draws must be in one list,
// so a setting that became read-only, or run-time state that became editable, fails its row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ScriptedInspectBackend.h"

struct PanelCase {
    const char* json;
    std::vector<std::string> editable;
    std::vector<std::string> shown;
    void (*expect)(const PanelCase&);
};

template <typename T>
void ExpectPanel(const PanelCase& row) {
    ExpectPanelShowsEveryKey<T>(row.json);
    JsonDocument member;
    member.Parse(row.json);
    T component;
    component.Read(member);
    ScriptedInspectBackend backend;
    component.Inspect();
    const auto listed = [](const std::vector<std::string>& labels, const std::string& label) {
        return std::find(labels.begin(), labels.end(), label) != labels.end();
    };
    for (const auto& field : backend.fields) {
        if (field.kind == "title") continue;
        if (listed(row.editable, field.label)) {
            EXPECT_NE(field.kind, "show") << T::TypeName << " " << field.label << " should be editable";
        } else {
            EXPECT_TRUE(listed(row.shown, field.label)) << T::TypeName << " draws an unlisted \"" << field.label << "\"";
            EXPECT_EQ(field.kind, "show") << T::TypeName << " " << field.label << " should be read-only";
        }
    }
    for (const auto* labels : {&row.editable, &row.shown}) {
        for (const std::string& label : *labels) {
            EXPECT_NE(backend.Find(label), nullptr) << T::TypeName << " has no field \"" << label << "\"";
        }
    }
}
