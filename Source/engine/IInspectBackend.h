#pragma once
#include <string>

// Where the components' inspector panels draw: Dear ImGui in the developer inspector, a
// scripted back end in tests. Every editing call returns true when the value was changed.
class IInspectBackend {
public:
    virtual ~IInspectBackend() = default;
    virtual void Title(const char* text) = 0;
    virtual bool Float(const char* label, float& value, const char* format) = 0;
    virtual bool Int(const char* label, int& value) = 0;
    virtual bool Bool(const char* label, bool& value) = 0;
    virtual bool Text(const char* label, std::string& value) = 0;
    // A read-only line "label: value".
    virtual void Show(const char* label, const std::string& value) = 0;
    // One component's panel: its fields follow until EndSection, which always follows, and
    // their labels only need to be unique within it. False when the panel is folded away.
    virtual bool BeginSection(const char* title, const void* id) = 0;
    virtual void EndSection() = 0;
};
