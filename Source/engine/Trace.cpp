/*
 * Formats trace lines and appends them to one shared log stream. Both public helpers go through
 * TraceLine, which fetches the stream from TraceLog, so the first message opens the file if
 * nothing has done so before.
 */
#include "engine/Trace.h"

#include <fstream>
#include <iostream>

std::ostream& TraceLog() {
    static std::ofstream stream = [] {
        // An ofstream does not create directories, so Logs/Trace must already exist under the
        // working folder.
        std::ofstream file("Logs/Trace/Trace.log", std::ios::out | std::ios::trunc);
        if (!file.is_open()) std::cerr << "Unable to open Trace.log" << std::endl;
        return file;
    }();
    return stream;
}

namespace {

void TraceLine(std::string_view level, std::string_view className, std::string_view operation,
               std::string_view message) {
    std::ostream& out = TraceLog();
    out << className << " | " << level << " | " << operation << " | " << message << "\n";
    // Flushed per line so that the messages before a crash reach the file.
    out.flush();
}

}  // namespace

void TraceError(std::string_view className, std::string_view operation, std::string_view message) {
    TraceLine("ERROR", className, operation, message);
}

void TraceWarning(std::string_view className, std::string_view operation, std::string_view message) {
    TraceLine("WARNING", className, operation, message);
}
