#pragma once
// Small helpers shared by the game's tests.
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "objects/Component.h"

// A temporary working folder for the duration of a test; the previous one comes back after.
class ScopedWorkingFolder {
public:
    ScopedWorkingFolder();
    ~ScopedWorkingFolder();
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path previous;
    std::filesystem::path path;
};

// Rebuilds the folders under `from` below `to`, with links to its files or, for documents the
// game writes back in place, copies of them.
enum class MirrorFiles { Links, Copies };
void MirrorTree(const std::filesystem::path& from, const std::filesystem::path& to, MirrorFiles files);

// The game's own files in the current working folder, as the driver tests play them: the
// shaders and art linked from `source` (the audio too when asked), the documents mirrored, and
// HOME at `home`, whose settings keep the window windowed.
void MirrorGameFolder(const std::filesystem::path& source, const std::filesystem::path& home, MirrorFiles documents,
                      bool withAudio);

std::string ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, const std::string& text);

// A component that records what reached it, as "tag:what" lines in a shared log.
class ProbeComponent : public Component {
public:
    static constexpr int TypeNumber = 62;  // any registered number works for sibling lookups
    static constexpr const char* TypeName = "BehaviorLevelNameDisplay";

    explicit ProbeComponent(std::vector<std::string>* log = nullptr, std::string tag = "probe")
        : Component(TypeNumber), log(log), tag(std::move(tag)) {}
    Component* Clone() const override { return new ProbeComponent(*this); }
    void Read(const JsonValue&) {}
    void Init() override;
    void Update(float dt) override;
    void OnKey(int key, int event) override;
    void OnEvent(std::shared_ptr<event_base> event) override;
    void Draw() override;

    std::vector<std::string>* log;
    std::string tag;
    std::function<void(ProbeComponent&, const std::string&)> onCall;  // runs after logging

private:
    void Note(const std::string& what);
};

// Sends the trace log into a string for the life of the object.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    std::string Text() const { return buffer.str(); }

private:
    std::stringstream buffer;
    std::streambuf* previous;
};

// Writes a data file where the game looks for the document of that name (relative to the
// current working folder).
void WriteDocument(const std::string& name, const std::string& json);

// The probe as a registry type: while alive, every new registry makes its managers for the
// probe's type name, and probes log into `Log()`.
class ProbeRegistration {
public:
    ProbeRegistration();
    ~ProbeRegistration();
    static std::vector<std::string>& Log();
};

// A document parsed from literal text (null on a parse error).
rapidjson::Document ParseJson(const char* text);
