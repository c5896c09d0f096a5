/*
 * Carries the player's options and level results between two JSON documents and the running game.
 * LoadSettings pushes values from Stats_Config into the audio volumes, options, bindings and
 * window, and SaveSettings gathers them from the same places and writes them back. SaveRecord
 * updates one level's results in Stats_Records and marks the cached copy stale, so the next
 * SavedRecords call reads the file again.
 */
#include "scenes/SavedData.h"

#include <cfloat>
#include <cmath>

#include "engine/Engine.h"
#include "engine/IAudioVolumes.h"
#include "engine/Input.h"
#include "engine/Trace.h"
#include "engine/Window.h"
#include "scenes/JsonDocuments.h"
#include "scenes/SceneSystem.h"

namespace {

constexpr int kEffectsGroup = 0;
constexpr int kMusicGroup = 2;

IAudioVolumes* Volumes() { return GetEngine().Get<IAudioVolumes>(); }
Window* GameWindow() { return GetEngine().Get<Window>(); }

struct RecordsCache {
    JsonDocument document;
    // Differs from the -1 that SceneChanges gives without a scene system and from a count of zero
    // or more, so the first comparison misses.
    static constexpr int stale = -2;
    int sceneChanges = stale;  // the scene system's count at the reading
    int reads = 0;
};

RecordsCache& Records() {
    static RecordsCache cache;
    return cache;
}

int SceneChanges() {
    const SceneSystem* scenes = GetEngine().Get<SceneSystem>();
    return scenes ? scenes->sceneChanges : -1;
}

void TraceIgnored(const char* key, const char* expected) {
    TraceError("SavedData", "LoadSettings",
               std::string("\"") + key + "\" in Stats_Config is not " + expected + "; the current value stays");
}

// Any JSON number is a volume: a hand-edited 0 or 1 means what it says.
bool ReadVolume(const JsonValue& document, const char* key, float& out) {
    const JsonValue* value = JsonMember(document, key);
    if (!value) return false;
    const double v = value->IsNumber() ? value->GetDouble() : 0.0;
    // Checked before the cast: 1e39 is a finite double but exceeds FLT_MAX, about 3.4e38, and
    // converting it to float would be undefined. Nothing is clamped to 0..1.
    if (!value->IsNumber() || !std::isfinite(v) || std::fabs(v) > FLT_MAX) {
        TraceIgnored(key, "a volume within the float range");
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

// Leaves `out` untouched unless the key holds a boolean; a missing key is passed over without a
// trace.
void ReadOption(const JsonValue& document, const char* key, bool& out) {
    const JsonValue* value = JsonMember(document, key);
    if (!value) return;
    if (value->IsBool()) out = value->GetBool();
    else TraceIgnored(key, "a boolean");
}

}  // namespace

GameOptions& Options() {
    static GameOptions options;
    return options;
}

bool LoadSettings() {
    JsonDocument document = LoadDocument("Stats_Config");
    if (!document.IsObject()) {
        TraceError("SavedData", "LoadSettings", "Stats_Config could not be read; the settings stay as they are");
        return false;
    }
    float volume = 0.0f;
    if (IAudioVolumes* volumes = Volumes()) {
        if (ReadVolume(document, "MusicVolume", volume)) volumes->SetGroupVolume(kMusicGroup, volume);
        if (ReadVolume(document, "SFXVolume", volume)) volumes->SetGroupVolume(kEffectsGroup, volume);
    }
    ReadOption(document, "MotionEnabled", Options().motion);
    ReadOption(document, "FlashingEnabled", Options().flashing);
    ReadOption(document, "CameraLead", Options().cameraLead);
    ReadOption(document, "ScreenShake", Options().screenShake);
    ReadOption(document, "Ghost", Options().ghost);
    if (Input* input = GetEngine().Get<Input>()) input->bindings.Read(document);
    bool vsync = true;
    // Starts from the window's own setting, so a missing or mistyped key just sets again what is
    // already in force.
    if (Window* window = GameWindow()) vsync = window->VSync();
    ReadOption(document, "VSync", vsync);
    if (Window* window = GameWindow()) window->SetVSync(vsync);
    const JsonValue* fullscreen = JsonMember(document, "Fullscreen");
    if (!fullscreen) return false;
    // A key of the wrong type still shows that settings were saved, so the result is true although
    // the display mode stays.
    if (!fullscreen->IsBool()) {
        TraceIgnored("Fullscreen", "a boolean");
        return true;
    }
    if (Window* window = GameWindow()) {
        // The call flips the mode, so it is made only when the saved and current modes differ.
        if (fullscreen->GetBool() != window->IsFullscreen()) window->ToggleFullscreen();
    }
    return true;
}

void SaveSettings() {
    IAudioVolumes* volumes = Volumes();
    // Without the audio or window service, fixed values are saved: full volume, windowed, VSync
    // on.
    const float effects = volumes ? volumes->GroupVolume(kEffectsGroup) : 1.0f;
    const float music = volumes ? volumes->GroupVolume(kMusicGroup) : 1.0f;
    Window* window = GameWindow();
    const bool fullscreen = window && window->IsFullscreen();
    const bool vsync = !window || window->VSync();

    // Starting from the stored document keeps keys that are not set here; one that is not an
    // object is replaced by an empty object.
    JsonDocument document = LoadDocument("Stats_Config");
    if (!document.IsObject()) document.SetObject();
    SetMember(document, "Name", "Stats_Config");
    SetMember(document, "MusicVolume", music);
    SetMember(document, "SFXVolume", effects);
    SetMember(document, "MotionEnabled", Options().motion);
    SetMember(document, "FlashingEnabled", Options().flashing);
    SetMember(document, "Fullscreen", fullscreen);
    SetMember(document, "VSync", vsync);
    SetMember(document, "CameraLead", Options().cameraLead);
    SetMember(document, "ScreenShake", Options().screenShake);
    SetMember(document, "Ghost", Options().ghost);
    if (Input* input = GetEngine().Get<Input>()) input->bindings.Write(document, document.GetAllocator());
    SaveDocument(document, "Stats_Config");
}

void SaveRecord(float runTime, float parTime, const std::string& sceneName) {
    JsonDocument document = LoadDocument("Stats_Records");
    ++Records().reads;
    if (!document.IsObject()) {
        document.SetObject();
        SetMember(document, "Name", "Stats_Records");
    }
    SetMember(document, (sceneName + "Total").c_str(), runTime);
    SetMember(document, (sceneName + "Par").c_str(), parTime);
    const std::string recordKey = sceneName + "Record";
    // The lower time wins: with 42.5 stored, a run of 45.0 saves Total 45.0 and Record 42.5, while
    // a run of 40.0 saves 40.0 as both. With no stored time the run sets the record.
    float record = runTime;
    float stored = 0.0f;
    if (ReadFloat(document, recordKey.c_str(), stored)) {
        if (stored < runTime) record = stored;
    } else if (JsonMember(document, recordKey.c_str())) {
        TraceError("SavedData", "SaveRecord", "\"" + recordKey + "\" is not a number; this run's time replaces it");
    }
    SetMember(document, recordKey.c_str(), record);
    SetMember(document, "LastLevel", sceneName);
    SaveDocument(document, "Stats_Records");
    // The next reading shows what the file now holds.
    Records().sceneChanges = RecordsCache::stale;
}

// Returns the cached document itself, whose contents a later call may replace, so don't hold on to
// values inside it across a scene change or SaveRecord.
const JsonValue& SavedRecords() {
    RecordsCache& cache = Records();
    const int changes = SceneChanges();
    if (changes < 0 || cache.sceneChanges != changes) {
        JsonDocument read = LoadDocument("Stats_Records");
        cache.document.Swap(read);
        // Kept even when the reading failed, so an unreadable file is not tried again on every
        // call.
        cache.sceneChanges = changes;
        ++cache.reads;
    }
    return cache.document;
}

int SavedRecordsReads() { return Records().reads; }
