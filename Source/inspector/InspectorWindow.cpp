#include "inspector/InspectorWindow.h"

#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "engine/Engine.h"
#include "engine/InspectFields.h"
#include "objects/GameObject.h"
#include "objects/InspectObject.h"
#include "scenes/ArchetypeWriter.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

namespace {

SceneSystem* Scenes() { return GetEngine().Find<SceneSystem>("Scene Manager"); }

}  // namespace

InspectorWindow::InspectorWindow(GLFWwindow* window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini in the game folder
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    // The game's own callbacks stay installed; ImGui chains to them.
    if (window) ImGui_ImplGlfw_InitForOpenGL(window, true);
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

InspectorWindow::~InspectorWindow() {
    ImGui_ImplOpenGL3_Shutdown();
    if (ImGui::GetIO().BackendPlatformUserData) ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
}

void InspectorWindow::Select(const std::string& objectName) {
    wanted = objectName;
    selectedId = -1;
}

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
    if (!open) return;
    ImGui_ImplOpenGL3_NewFrame();
    if (ImGui::GetIO().BackendPlatformUserData) ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
    DrawContents();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void InspectorWindow::DrawContents() {
    SceneSystem* scenes = Scenes();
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
    ImGui::SetNextWindowPos(ImVec2(viewport->WorkPos.x + 10.0f, viewport->WorkPos.y + 10.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(440.0f, viewport->WorkSize.y - 20.0f), ImGuiCond_FirstUseEver);
    if (!ImGui::Begin("Inspector", &open)) {
        ImGui::End();
        return;
    }
    GameObject* selected = Selected();

    ImGui::BeginChild("Scenes", ImVec2(0.0f, 170.0f), true);
    if (scenes) {
        for (Scene* scene : scenes->scenes) {
            bool holdsSelected = false;
            for (GameObject* object : scene->objects) holdsSelected |= object == selected && selected;
            if (holdsSelected && scrollToSelected) ImGui::SetNextItemOpen(true);
            if (!ImGui::TreeNode(scene, "%s (%zu objects)", scene->name.c_str(), scene->objects.size())) continue;
            for (GameObject* object : scene->objects) {
                if (!object || object->destroyed) continue;
                ImGui::PushID(object->id);
                if (ImGui::Selectable(object->name.c_str(), object == selected)) {
                    selectedId = object->id;
                    writeStatus.clear();
                }
                if (object == selected && scrollToSelected) {
                    ImGui::SetScrollHereY(0.5f);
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
        ImGui::BeginChild("Components");
        ImGui::PushItemWidth(ImGui::GetFontSize() * 10.0f);
        InspectFields::Install(&backend);
        InspectObject(*selected);
        InspectFields::Install(nullptr);
        ImGui::PopItemWidth();
        ImGui::EndChild();
    } else {
        ImGui::TextUnformatted("Select an object.");
    }
    ImGui::End();
}
