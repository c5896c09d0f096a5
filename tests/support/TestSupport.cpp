/*
 * Gives a test a private working folder, fills it with the game's files, and records what
 * components and the trace log do meanwhile. MirrorGameFolder and WriteDocument work on paths
 * relative to the current folder, so a ScopedWorkingFolder has to be alive before they are called.
 * Files written here go through WriteWholeFile, which creates missing parent folders and keeps
 * links intact at their source. Probes append to a log the test reads back; those made through
 * ProbeRegistration share one static log, emptied when a registration begins and ends.
 */
#include "support/TestSupport.h"

#include <cstdlib>
#include <unistd.h>

#include "engine/Events.h"
#include "engine/Trace.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentRegistry.h"
#include "objects/GameObject.h"
#include "scenes/JsonDocuments.h"
#include "support/TestPlatform.h"

namespace {
// Keeps several folders of one process apart; the process id in the name does the same for test
// programs running side by side.
int folderCounter = 0;
}

ScopedWorkingFolder::ScopedWorkingFolder() {
    previous = std::filesystem::current_path();
    path = std::filesystem::temp_directory_path() /
           ("tarnwick_test_" + std::to_string(::getpid()) + "_" + std::to_string(folderCounter++));
    // A process id can come round again, so a folder left by an earlier run is emptied first.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    std::filesystem::current_path(path);
}

ScopedWorkingFolder::~ScopedWorkingFolder() {
    // Leaves the folder before deleting it, since Windows refuses to remove a current folder.
    // remove_all deletes links without following them, and the error code keeps a failed removal
    // from throwing out of the destructor.
    std::filesystem::current_path(previous);
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void MirrorTree(const std::filesystem::path& from, const std::filesystem::path& to, MirrorFiles files) {
    std::filesystem::create_directories(to);
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        const std::filesystem::path target = to / entry.path().filename();
        // Folders are always created for real and only files are linked, so a new file written
        // below `to` stays out of `from`. Both the link and the copy throw when the target file
        // already exists.
        if (entry.is_directory()) MirrorTree(entry.path(), target, files);
        else if (files == MirrorFiles::Links) testplatform::LinkFile(entry.path(), target);
        else std::filesystem::copy_file(entry.path(), target);
    }
}

void MirrorGameFolder(const std::filesystem::path& source, const std::filesystem::path& home, MirrorFiles documents,
                      bool withAudio) {
    namespace fs = std::filesystem;
    fs::create_directories("Logs/Trace");
    fs::create_directories("Source");
    fs::create_directories("Assets");
    testplatform::LinkFolder(source / "Source" / "Shaders", "Source/Shaders");
    testplatform::LinkFolder(source / "Assets" / "Art", "Assets/Art");
    if (withAudio) testplatform::LinkFolder(source / "Assets" / "Audio", "Assets/Audio");
    MirrorTree(source / "Assets" / "JSONs", "Assets/JSONs", documents);
    WriteWholeFile(home / "Documents/Quorvel/Tarnwick/Stats_Config.json",
                   R"({"Name": "Stats_Config", "Fullscreen": false})");
    testplatform::SetTestHome(home);
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    // A file that can't be opened reads as an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteWholeFile(const std::filesystem::path& path, const std::string& text) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    // Test folders mirror the game's files as links; writing through one would change the
    // committed file, so a link is replaced by a file of the test's own.
    std::error_code ignored;
    if (std::filesystem::is_symlink(path, ignored)) std::filesystem::remove(path, ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

void ProbeComponent::Note(const std::string& what) {
    // The line is logged before the callback runs, so `onCall` finds its own call as the last
    // entry. Without a log only the callback runs.
    if (log) log->push_back(tag + ":" + what);
    if (onCall) onCall(*this, what);
}

void ProbeComponent::Init() {
    Component::Init();
    Note("init");
}

void ProbeComponent::Update(float dt) {
    Component::Update(dt);
    Note("update");
}

void ProbeComponent::OnKey(int key, int event) { Note("key " + std::to_string(key) + " " + std::to_string(event)); }

void ProbeComponent::OnEvent(std::shared_ptr<event_base> event) { Note("event " + std::to_string(event->type)); }

void ProbeComponent::Draw() { Note("draw"); }

// `buffer` is declared before `previous`, so it already exists when the trace stream is switched
// to it. Nested captures must end in reverse order, as each puts back the stream buffer it found.
TraceCapture::TraceCapture() : previous(TraceLog().rdbuf(buffer.rdbuf())) {}

TraceCapture::~TraceCapture() { TraceLog().rdbuf(previous); }

void WriteDocument(const std::string& name, const std::string& json) { WriteWholeFile(ResolvePath(name), json); }

namespace {

// A probe made from an archetype logs as its object's name.
class RegisteredProbe : public ProbeComponent {
public:
    RegisteredProbe() : ProbeComponent(&ProbeRegistration::Log()) {}
    // Overridden so that a clone keeps the Init below; the inherited Clone would make a plain
    // ProbeComponent.
    Component* Clone() const override { return new RegisteredProbe(*this); }
    void Init() override {
        // Set before the base Init logs, so an owner named "Door" gives "Door:init" from the first
        // line on. Without an owner the tag stays "probe".
        if (owner) tag = owner->name;
        ProbeComponent::Init();
    }
};

}  // namespace

ProbeRegistration::ProbeRegistration() {
    Log().clear();
    ComponentRegistry::OverrideMaker(ProbeComponent::TypeName, &MakeManager<ComponentManager<RegisteredProbe>>);
}

ProbeRegistration::~ProbeRegistration() {
    ComponentRegistry::ClearOverrides();
    Log().clear();
}

std::vector<std::string>& ProbeRegistration::Log() {
    static std::vector<std::string> log;
    return log;
}

rapidjson::Document ParseJson(const char* text) {
    rapidjson::Document doc;
    doc.Parse(text);
    return doc;
}
