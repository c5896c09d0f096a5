#pragma once
#include "InputScript.h"
#include "SimOptions.h"

// Starts the game's systems, plays `script` for the requested frames on the fixed step, writes
// the dump and screenshots, and shuts down. Returns the process exit code.
int RunSimulation(const SimOptions& options, InputScript script);
