#pragma once
#include "engine/IInspectBackend.h"

// The inspector panels' back end in the window: Dear ImGui widgets in the current ImGui window.
class ImGuiInspectBackend : public IInspectBackend {
public:
    void Title(const char* text) override;
    bool Float(const char* label, float& value, const char* format) override;
    bool Int(const char* label, int& value) override;
    bool Bool(const char* label, bool& value) override;
    bool Text(const char* label, std::string& value) override;
    void Show(const char* label, const std::string& value) override;
    bool BeginSection(const char* title, const void* id) override;
    void EndSection() override;
};
