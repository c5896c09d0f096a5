/*
 * Gives the screens typed access to the saved records and to the current level's name. The readers
 * return false on failure, and a missing entry is silent while one of the wrong type is traced
 * under the caller's class name.
 */
#include "screens/Records.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "scenes/SavedData.h"
#include "scenes/SceneSystem.h"

const JsonValue& LoadRecords() { return SavedRecords(); }

bool RecordTime(const JsonValue& records, const std::string& key, const char* className, float& time) {
    // Returns before `time` is touched, so a caller can preset the value it wants for a missing
    // record.
    if (!records.IsObject() || !JsonMember(records, key.c_str())) return false;
    if (ReadFloat(records, key.c_str(), time)) return true;
    TraceError(className, "Init", "The record \"" + key + "\" is not a number");
    return false;
}

bool LastLevel(const JsonValue& records, const char* className, std::string& level) {
    if (!records.IsObject() || !JsonMember(records, "LastLevel")) return false;
    if (ReadString(records, "LastLevel", level)) return true;
    TraceError(className, "Init", "The record \"LastLevel\" is not a string");
    return false;
}

std::string CurrentLevelName() {
    const SceneSystem* scenes = GetEngine().Get<SceneSystem>();
    // Without a scene system the name is empty too, so callers need just one test.
    return scenes ? scenes->levels.Current() : std::string();
}
