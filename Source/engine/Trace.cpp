#include "engine/Trace.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "engine/SaveFolder.h"
#include "os/OsPaths.h"

std::ostream& TraceLog() {
    static std::ofstream stream = [] {
        // A fresh install may not have the folder yet; the log is the first place failures go.
        std::error_code ignored;
        std::filesystem::create_directories("Logs/Trace", ignored);
        const char* path = "Logs/Trace/Trace.log";
        { std::ofstream emptied(path, std::ios::out | std::ios::trunc); }
        // Appending: a second copy of the game writing the same log adds its lines at the end
        // instead of writing over the first one's (and leaving runs of NUL bytes between them).
        // Binary, so each line ends in "\n" on every system.
        std::ofstream file(path, std::ios::out | std::ios::app | std::ios::binary);
        // A game folder that cannot be written (an installed game) logs into the save folder
        // that start-up made.
        const std::filesystem::path save = tarn::os::PathFromUtf8(SaveFolderPath());
        if (!file.is_open() && save.is_absolute() && std::filesystem::is_directory(save, ignored)) {
            const std::filesystem::path logs = save / "Logs" / "Trace";
            std::filesystem::create_directories(logs, ignored);
            { std::ofstream emptied(logs / "Trace.log", std::ios::out | std::ios::trunc); }
            file.open(logs / "Trace.log", std::ios::out | std::ios::app | std::ios::binary);
        }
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
