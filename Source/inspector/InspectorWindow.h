#pragma once
#include <string>
#include <unordered_map>

#include "engine/IDebugOverlay.h"
#include "inspector/ImGuiInspectBackend.h"

struct GLFWwindow;
class Component;
class GameObject;

// The developer inspector: a Dear ImGui window over the frame listing the loaded scenes, their
// objects and the selected object's component panels, with "Write" to save the object's
// settings into its archetype. Only the engine driver of an inspector build makes one; while
// closed it draws nothing at all.
class InspectorWindow : public IDebugOverlay {
public:
    explicit InspectorWindow(GLFWwindow* window);
    ~InspectorWindow() override;
    InspectorWindow(const InspectorWindow&) = delete;
    InspectorWindow& operator=(const InspectorWindow&) = delete;

    bool open = false;
    // Selects the first live object of that name, in any scene, once it exists.
    void Select(const std::string& objectName);
    void DrawOverlay() override;
    bool WantsMouse() const override;
    bool WantsKeyboard() const override;

private:
    GameObject* Selected() const;
    void DrawContents();
    void DrawPanels(GameObject& object);

    ImGuiInspectBackend backend;
    std::string wanted;  // a name still to be found
    int selectedId = -1;
    bool scrollToSelected = false;
    std::string writeStatus;
    std::unordered_map<const Component*, float> sectionHeights;  // last frame's, for the columns
};
