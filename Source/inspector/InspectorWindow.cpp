/*
 * Runs the inspector's ImGui context and draws its window over the game. DrawOverlay wraps one
 * ImGui frame around DrawContents, which resolves a requested name, lists the scenes and passes
 * the selected object to DrawPanels. The selection is kept as an id and looked up again for each
 * frame, so no object pointer outlives the frame it was found in.
 */
#include "inspector/InspectorWindow.h"

#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/InspectFields.h"
#include "objects/GameObject.h"
#include "objects/InspectObject.h"
#include "scenes/ArchetypeWriter.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

namespace {

SceneSystem* Scenes() { return GetEngine().Get<SceneSystem>(); }

}  // namespace

// The context must exist before the style or a back end is touched. Without a window only the
// OpenGL back end starts, so BackendPlatformUserData stays null, and the destructor and
// DrawOverlay test for that.
InspectorWindow::InspectorWindow(GLFWwindow* window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini in the game folder
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    // Tight rows, so a whole tuning panel fits beside the game.
    ImGuiStyle& style = ImGui::GetStyle();
    style.FramePadding.y = 1.0f;
    style.ItemSpacing.y = 2.0f;
    // The game's own callbacks stay installed; ImGui chains to them.
    if (window) ImGui_ImplGlfw_InitForOpenGL(window, true);
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

// The back ends go first because they keep their state in the context; the GLFW one is shut down
// only if it was started.
InspectorWindow::~InspectorWindow() {
    ImGui_ImplOpenGL3_Shutdown();
    if (ImGui::GetIO().BackendPlatformUserData) ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
}

// Only records the request; DrawContents does the search. Resetting the id matters, because a
// match is accepted only while no object is selected.
void InspectorWindow::Select(const std::string& objectName) {
    wanted = objectName;
    selectedId = -1;
}

// Gives null once the object is marked destroyed or has left its scene, so callers must handle a
// selection that has vanished.
GameObject* InspectorWindow::Selected() const {
    SceneSystem* scenes = Scenes();
    if (!scenes || selectedId < 0) return nullptr;
    for (Scene* scene : scenes->scenes) {
        for (GameObject* object : scene->objects) {
            if (object && object->id == selectedId && !object->destroyed) return object;
        }
    }
    return nullptr;
}

void InspectorWindow::DrawOverlay() {
    // Without a window ImGui has no display size to lay out in.
    if (!open || !ImGui::GetIO().BackendPlatformUserData) return;
    // The order is fixed: the back ends supply display size and input before NewFrame, and Render
    // must finish the frame before its draw data is read.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
    DrawContents();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// What ImGui decided in the last frame it drew: the pointer is over its window, or a field of
// it is being typed in.
bool InspectorWindow::WantsMouse() const { return open && ImGui::GetIO().WantCaptureMouse; }
bool InspectorWindow::WantsKeyboard() const { return open && ImGui::GetIO().WantCaptureKeyboard; }

void InspectorWindow::DrawPanels(GameObject& object) {
    // Two columns, split where last frame's section heights balance them.
    float total = 0.0f;
    // A component not measured yet gets a height of 0, so an object's panels all start in the
    // first column and are balanced from the next frame.
    for (Component* component : object.components) total += sectionHeights[component];
    struct Start {
        Component* component;
        int column;
        float y;
    };
    std::vector<Start> starts;
    float columnEnds[2] = {0.0f, 0.0f};
    float left = 0.0f;
    int column = 0;
    ImGui::BeginChild("Components");
    if (ImGui::BeginTable("Columns", 2, ImGuiTableFlags_BordersInnerV)) {
        ImGui::TableNextColumn();
        ImGui::PushItemWidth(ImGui::GetFontSize() * 8.0f);
        // The back end is installed just for the InspectObject call and removed right after it.
        InspectFields::Install(&backend);
        InspectObject(object, [&](size_t, Component& component) {
            const float height = sectionHeights[&component];
            // A section moves to the second column when its middle would lie past half the total.
            // With heights 300, 200 and 300 the half is 400: the second section's middle is
            // exactly 400, so it stays, and the third's is 650, so it moves.
            if (column == 0 && left > 0.0f && left + height * 0.5f > total * 0.5f) {
                // The end of the first column has to be read before TableNextColumn moves the
                // cursor.
                columnEnds[0] = ImGui::GetCursorPosY();
                ImGui::TableNextColumn();
                column = 1;
            }
            starts.push_back({&component, column, ImGui::GetCursorPosY()});
            if (column == 0) left += height;
        });
        InspectFields::Install(nullptr);
        columnEnds[column] = ImGui::GetCursorPosY();
        ImGui::PopItemWidth();
        ImGui::EndTable();
    }
    ImGui::EndChild();
    // A section's height is the distance to the next start in its column, or to the column's end
    // for the last one. If the table was not drawn, the list is empty and the old heights remain.
    for (size_t i = 0; i < starts.size(); ++i) {
        const bool nextInColumn = i + 1 < starts.size() && starts[i + 1].column == starts[i].column;
        const float end = nextInColumn ? starts[i + 1].y : columnEnds[starts[i].column];
        sectionHeights[starts[i].component] = end - starts[i].y;
    }
}

void InspectorWindow::DrawContents() {
    SceneSystem* scenes = Scenes();
    // The name is kept until an object matches, so a request made before its scene has loaded
    // still works. The id test stops later scenes from replacing the first match.
    if (!wanted.empty() && scenes) {
        for (Scene* scene : scenes->scenes) {
            if (GameObject* found = scene->FindObject(wanted); found && selectedId < 0) {
                selectedId = found->id;
                scrollToSelected = true;
                wanted.clear();
            }
        }
    }
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    // On the right: the camera leads the skater to the right, so the skater is left of centre.
    constexpr float width = 700.0f;
    ImGui::SetNextWindowPos(ImVec2(viewport->WorkPos.x + viewport->WorkSize.x - width - 10.0f, viewport->WorkPos.y + 10.0f),
                            ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(width, viewport->WorkSize.y - 20.0f), ImGuiCond_FirstUseEver);
    // Begin returns false when the window is collapsed, and End is due even then. The close button
    // clears the open flag through the pointer.
    if (!ImGui::Begin("Inspector", &open)) {
        ImGui::End();
        return;
    }
    // Fetched after the name search but before the list, so a click in the list changes the panels
    // on the next frame.
    GameObject* selected = Selected();

    ImGui::BeginChild("Scenes", ImVec2(0.0f, 120.0f), true);
    if (scenes) {
        for (Scene* scene : scenes->scenes) {
            bool holdsSelected = false;
            // The second test keeps a null entry from matching when nothing is selected.
            for (GameObject* object : scene->objects) holdsSelected |= object == selected && selected;
            // A closed node skips its rows, so it must be opened for the scroll to reach the
            // object.
            if (holdsSelected && scrollToSelected) ImGui::SetNextItemOpen(true);
            // The scene pointer identifies the node, so it stays open when the object count in its
            // label changes.
            if (!ImGui::TreeNode(scene, "%s (%zu objects)", scene->name.c_str(), scene->objects.size())) continue;
            for (GameObject* object : scene->objects) {
                if (!object || object->destroyed) continue;
                // Objects may share a name; the id keeps their rows distinct for ImGui.
                ImGui::PushID(object->id);
                if (ImGui::Selectable(object->name.c_str(), object == selected)) {
                    selectedId = object->id;
                    // The status described a write of the object selected before.
                    writeStatus.clear();
                }
                if (object == selected && scrollToSelected) {
                    ImGui::SetScrollHereY(0.5f);
                    // Scrolls once, leaving the user free to scroll away afterwards.
                    scrollToSelected = false;
                }
                ImGui::PopID();
            }
            ImGui::TreePop();
        }
    }
    ImGui::EndChild();

    if (selected) {
        ImGui::Text("%s (id %d)", selected->name.c_str(), selected->id);
        ImGui::SameLine();
        if (ImGui::Button("Write")) {
            switch (ArchetypeWriter::Write(*selected)) {
                case ArchetypeWriter::Result::Written: writeStatus = "Written"; break;
                case ArchetypeWriter::Result::Unchanged: writeStatus = "Unchanged"; break;
                case ArchetypeWriter::Result::Failed: writeStatus = "Failed (see the trace log)"; break;
            }
        }
        if (!writeStatus.empty()) {
            ImGui::SameLine();
            ImGui::TextUnformatted(writeStatus.c_str());
        }
        DrawPanels(*selected);
    } else {
        ImGui::TextUnformatted("Select an object.");
    }
    ImGui::End();
}
