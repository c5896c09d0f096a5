#include "inspector/ImGuiInspectBackend.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <string_view>

void ImGuiInspectBackend::Title(const char* text) {
    ImGui::TextUnformatted(text);
    ImGui::Separator();
}

bool ImGuiInspectBackend::Float(const char* label, float& value, const char* format) {
    // A drag moves about 1% of the value per pixel, so speeds and small timers both tune well.
    const float speed = std::max(0.001f, std::fabs(value) * 0.01f);
    return ImGui::DragFloat(label, &value, speed, 0.0f, 0.0f, format);
}

bool ImGuiInspectBackend::Int(const char* label, int& value) { return ImGui::DragInt(label, &value, 0.2f); }

bool ImGuiInspectBackend::Bool(const char* label, bool& value) { return ImGui::Checkbox(label, &value); }

bool ImGuiInspectBackend::Text(const char* label, std::string& value) {
    return ImGui::InputText(label, &value, ImGuiInputTextFlags_EnterReturnsTrue);
}

void ImGuiInspectBackend::Show(const char* label, const std::string& value) {
    ImGui::LabelText(label, "%s", value.c_str());
}

bool ImGuiInspectBackend::BeginSection(const char* title, const void* id) {
    ImGui::PushID(id);
    // The object's place, motion and gameplay state start open; drawing, collision and audio
    // settings are a click away.
    const std::string_view name = title;
    const bool open = name == "Transform" || name == "Physics" || name.substr(0, 8) == "Behavior";
    return ImGui::CollapsingHeader(title, open ? ImGuiTreeNodeFlags_DefaultOpen : 0);
}

void ImGuiInspectBackend::EndSection() { ImGui::PopID(); }
