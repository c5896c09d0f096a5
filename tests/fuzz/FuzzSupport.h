#pragma once
// Shared by the fuzz targets: a game folder of their own and a silent trace log.
#include <cstddef>
#include <cstdint>
#include <string>

// Makes and enters a fresh working folder holding the game's asset folders, and sends the trace
// log nowhere (millions of runs would fill the disk). Call once, from LLVMFuzzerInitialize.
void EnterFuzzFolder(const char* targetName);

// Writes the bytes to a file relative to the working folder; the file is kept by the tidy-up.
void WriteInput(const std::string& path, const uint8_t* data, size_t size);

// Every few hundred calls, deletes the files the game created for names it did not find
// (a missing document is created), so long runs do not fill the folder.
void TidyFuzzFolder();
