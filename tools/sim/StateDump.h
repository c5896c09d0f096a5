#pragma once
#include <string>

// The engine driver's state dump: the window, camera, level and every scene's objects with the
// fields of their components, as one JSON document.
std::string DumpEngineState(int frame);
