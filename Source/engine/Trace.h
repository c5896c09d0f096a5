#pragma once
// The trace log "Logs/Trace/Trace.log" and the one helper that writes its error lines.
#include <ostream>
#include <string_view>

// The process-wide trace stream, opened on first use: the folder is made when missing, the file
// emptied and then appended to. When it cannot be opened the stream stays failed and writes are
// lost, as the game goes on without a trace.
std::ostream& TraceLog();

// "Class | ERROR | Operation | message\n"
void TraceError(std::string_view className, std::string_view operation, std::string_view message);
// "Class | WARNING | Operation | message\n"
void TraceWarning(std::string_view className, std::string_view operation, std::string_view message);
