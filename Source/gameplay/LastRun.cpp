/*
 * Reads the last level's name from the saved records and uses it as the prefix of the keys for its
 * two times, so "Dock" leads to "DockTotal" and "DockRecord".
 */
#include "gameplay/LastRun.h"

#include <string>

#include "engine/JsonRead.h"
#include "engine/Trace.h"
#include "scenes/SavedData.h"

namespace {

float ReadTime(const JsonValue& document, const std::string& key, const char* className) {
    float value = 0.0f;
    // A missing key is normal and stays silent; only a value of the wrong type is traced.
    if (!JsonMember(document, key.c_str())) return value;
    if (!ReadFloat(document, key.c_str(), value)) {
        TraceError(className, "Init", "\"" + key + "\" in the records is not a number");
    }
    return value;
}

}  // namespace

LastRun ReadLastRun(const char* className) {
    LastRun run;
    const JsonValue& document = SavedRecords();
    if (!document.IsObject()) return run;
    std::string level;
    if (!ReadString(document, "LastLevel", level)) {
        // Without a usable name no key can be built, so both times stay 0.
        if (JsonMember(document, "LastLevel")) TraceError(className, "Init", "\"LastLevel\" in the records is not a string");
        return run;
    }
    run.total = ReadTime(document, level + "Total", className);
    run.record = ReadTime(document, level + "Record", className);
    return run;
}
